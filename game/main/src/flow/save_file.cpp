// The game's save file on a Controller Pak: its note descriptor, whether a
// port's pak holds it, the probe of ports without a pak, and the accessors
// that create the file or read or write one of its parts.
#include "flow_calls.hpp"
#include "save_file_access.hpp"

#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::save_file;

namespace {

// Bounds the probe loop in func_802649D4, which numbers the controller ports 0 to 3.
constexpr uint32_t port_count = 4;
// A mask, not a bit number: it picks bit 1 of a port's flag byte.
constexpr uint32_t pak_on_record = 2;

// Frame of the file check: the note number the find request writes.
constexpr uint32_t check_frame_size = 0x18;
// Offset from the stack pointer once the frame is open. It lies past the 16 bytes that the MIPS
// calling convention leaves to a callee for its four register arguments.
constexpr uint32_t check_note = 0x10;

// Frame of the probe loop: the port.
constexpr uint32_t probe_frame_size = 0x18;
// The loop counter is kept in the emulated stack frame and not in a C++ local, so it outlives each
// call made through QUARN_CALL.
constexpr uint32_t probe_port = 0x10;

uint32_t a0(dideve_context* ctx) { return low(ctx->r4); }
uint32_t a1(dideve_context* ctx) { return low(ctx->r5); }
uint32_t a2(dideve_context* ctx) { return low(ctx->r6); }
uint32_t a3(dideve_context* ctx) { return low(ctx->r7); }

// The accessors of a0 = port with the part's caller addresses in a1 and a2:
// opens the frame and describes the access for `save_file_access`.
void open_access(uint8_t* rdram, dideve_context* ctx, Access kind, Part first, Part second = {}) {
    // All three registers are read before anything else runs. a2 is read even for accessors with
    // one part; its address is then paired with the default Part. The frame stays open on return:
    // the caller runs save_file_access on it and then closes it with the same access_frame_size.
    const uint32_t port = a0(ctx);
    const uint32_t first_address = a1(ctx);
    const uint32_t second_address = a2(ctx);
    open_frame(ctx, access_frame_size);
    set_access(rdram, ctx, kind, port, {first, first_address}, {second, second_address});
}

} // namespace

// Fills the one shared descriptor that func_802649A8 later hands to its search. That function
// fills in nothing itself, so this has to have run first.
extern "C" void func_80263C20(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, descriptor + descriptor_size) = size;
    word(rdram, descriptor + descriptor_game) = word(rdram, note_game_code);
    half(rdram, descriptor + descriptor_company) = half(rdram, company_code);
    clear_bytes(rdram, descriptor + descriptor_extension, extension_size);
    // The name goes from note_name straight into the descriptor, with name_codes as the count. The
    // call is a plain one, without QUARN_CALL, as this function has no resumable body.
    set_arguments(ctx, note_name, descriptor + descriptor_name, name_codes);
    func_8000469C(rdram, ctx);
}

// a0 port; v0 1 when the search returns 0, otherwise 0. Every nonzero status gives the same 0, so
// a caller cannot tell one cause from another. The note number is dropped with the frame.
extern "C" void func_802649A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802649A8, 0x802649A8) {
        {
            const uint32_t port = a0(ctx);
            open_frame(ctx, check_frame_size);
            // The port moves from a0 to a1, so it is saved before the arguments are set. The stack
            // pointer must be read after open_frame: with S as its value on entry, the note word
            // is at S - 0x18 + 0x10 = S - 8, inside this frame and not the caller's.
            set_arguments(ctx, descriptor, port, low(ctx->r29) + check_note);
        }
        QUARN_CALL(find, func_80003BE0);
        set_result(ctx, low(ctx->r2) == 0 ? 1 : 0);
        close_frame(ctx, check_frame_size);
    }
}

extern "C" void func_802649D4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802649D4, 0x802649D4) {
        open_frame(ctx, probe_frame_size);
        for (frame_word(rdram, ctx, probe_port) = 0; frame_word(rdram, ctx, probe_port) < port_count;
             ++frame_word(rdram, ctx, probe_port)) {
            // There is one flag byte per port, read afresh on each pass. With flags 2, 0, 2, 0
            // only ports 1 and 3 are probed.
            if ((byte(rdram, boot::port_flags + frame_word(rdram, ctx, probe_port)) & pak_on_record) != 0)
                continue;
            set_arguments(ctx, frame_word(rdram, ctx, probe_port));
            // The probe's result is not looked at, so the loop goes on to the next port whatever
            // it returns.
            QUARN_CALL(probe, func_80003490);
        }
        close_frame(ctx, probe_frame_size);
    }
}

extern "C" void func_80263C90(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263C90, 0x80263C90) {
        // Creating the file moves no part, so both parts are empty and only the port in a0
        // matters. No result is set here or in the accessors below: v0 is what save_file_access
        // leaves.
        open_access(rdram, ctx, Access::create, {});
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80263D74(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263D74, 0x80263D74) {
        // a1 receives the head and a2 the slots. func_80263E40 names the same two parts in the
        // same order, and the pair must stay matched for a saved season to read back correctly.
        open_access(rdram, ctx, Access::read, season_head, season_slots);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80263E40(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263E40, 0x80263E40) {
        open_access(rdram, ctx, Access::write, season_head, season_slots);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80263F2C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263F2C, 0x80263F2C) {
        open_access(rdram, ctx, Access::read, first_table_head, first_table);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80263FF8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263FF8, 0x80263FF8) {
        open_access(rdram, ctx, Access::write, first_table_head, first_table);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_802640E4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802640E4, 0x802640E4) {
        // A single part, with its source address in a1.
        open_access(rdram, ctx, Access::write, halfword);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_8026417C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8026417C, 0x8026417C) {
        open_access(rdram, ctx, Access::read, halfword);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_802641F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802641F0, 0x802641F0) {
        open_access(rdram, ctx, Access::write, options);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_802642AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802642AC, 0x802642AC) {
        open_access(rdram, ctx, Access::read, options);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_802646B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802646B0, 0x802646B0) {
        // Reads the records alone into a1; func_80264750 also reads the companions, into a2.
        open_access(rdram, ctx, Access::read, record_slots);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80264750(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80264750, 0x80264750) {
        open_access(rdram, ctx, Access::read, record_slots, companion_slots);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80264490(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80264490, 0x80264490) {
        open_access(rdram, ctx, Access::read, second_table);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

extern "C" void func_80264590(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80264590, 0x80264590) {
        open_access(rdram, ctx, Access::write, second_table);
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

// a0 60-byte record, a1 36-byte companion, a2 port, a3 slot.
extern "C" void func_80264340(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80264340, 0x80264340) {
        {
            // The port comes third here, not first, so open_access does not fit and the access is
            // described by hand.
            const uint32_t record = a0(ctx);
            const uint32_t companion = a1(ctx);
            const uint32_t port = a2(ctx);
            const uint32_t slot = a3(ctx);
            open_frame(ctx, access_frame_size);
            // Record and companion share a zero-based slot number, which keeps the two arrays in
            // step. Slot 3 writes the record 180 bytes into its part and the companion 108 bytes
            // into its own. The caller must keep the slot within both parts.
            set_access(rdram, ctx, Access::write, port,
                       {{record_slots.offset + record_size * slot, record_size}, record},
                       {{companion_slots.offset + companion_size * slot, companion_size}, companion});
        }
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}

// a0 key, a1 port, a2 record destination, a3 companion destination.
extern "C" void func_80264834(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80264834, 0x80264834) {
        {
            const uint32_t key = a0(ctx);
            const uint32_t port = a1(ctx);
            const uint32_t record = a2(ctx);
            const uint32_t companion = a3(ctx);
            open_frame(ctx, access_frame_size);
            // The slot is not known yet, so both parts describe slot 0 at the size of one entry,
            // not the whole array, and the key goes along as the last argument.
            set_access(rdram, ctx, Access::find, port, {{record_slots.offset, record_size}, record},
                       {{companion_slots.offset, companion_size}, companion}, key);
        }
        QUARN_CALL(access, save_file_access);
        close_frame(ctx, access_frame_size);
    }
}
