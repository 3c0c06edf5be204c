// What sits in a port's pak slot: initialising and repairing a Controller
// Pak, and probing a port again for a controller, a rumble pak or a pak.
#include "controller_calls.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// pak_init's frame: the port.
constexpr uint32_t init_frame_size = 0x20;
constexpr uint32_t init_port = 0x18;

// pak_probe's frame: the port, the flags found and the file-number word.
constexpr uint32_t probe_frame_size = 0x28;
constexpr uint32_t probe_port = 0x18;
constexpr uint32_t probe_flags = 0x1C;
constexpr uint32_t probe_file = 0x20;

// func_80003330's frame: the port.
constexpr uint32_t rumble_frame_size = 0x20;
constexpr uint32_t rumble_port = 0x18;

constexpr uint32_t flags_rumble = cont::flag_controller | cont::flag_rumble;
constexpr uint32_t flags_pak = cont::flag_controller | cont::flag_pak;

uint32_t probed_port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, probe_port); }

// The port's new flags, and v0 = 1 when a usable pak was found.
void end_probe(uint8_t* rdram, dideve_context* ctx, uint32_t flags, uint32_t found_pak = 0) {
    byte(rdram, port_flags + probed_port(rdram, ctx)) = static_cast<uint8_t>(flags);
    set_result(ctx, found_pak);
    close_frame(ctx, probe_frame_size);
}

} // namespace

// a0 port → result; the pak is usable after a clean initialisation.
extern "C" void pak_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pak_init, 0x8000412C) {
        open_frame(ctx, init_frame_size);
        frame_word(rdram, ctx, init_port) = low(ctx->r4);
        set_arguments(ctx, serial_queue, cont::pak_record(low(ctx->r4)), low(ctx->r4));
        QUARN_CALL(init, pfs_osPfsInitPak);
        byte(rdram, pak_usable + frame_word(rdram, ctx, init_port)) = low(ctx->r2) == 0 ? 1 : 0;
        close_frame(ctx, init_frame_size);
    }
}

// a0 port → result; a repaired pak is initialised again before use.
extern "C" void func_800040DC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t port = low(ctx->r4);
    set_arguments(ctx, cont::pak_record(port));
    pfs_osPfsRepairId(rdram, ctx);
    byte(rdram, pak_usable + port) = 0;
}

// a0 port → 1 when a usable Controller Pak is in, else 0; the port's flags
// are found again.
extern "C" void pak_probe(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pak_probe, 0x80004250) {
        open_frame(ctx, probe_frame_size);
        frame_word(rdram, ctx, probe_port) = low(ctx->r4);
        set_arguments(ctx, serial_queue);
        osContStartQuery_dideve(rdram, ctx);
        set_arguments(ctx, serial_queue, 0, mesg_block);
        QUARN_BLOCK(wait_query, osRecvMesg_dideve);
        set_arguments(ctx, controller_status);
        osContGetQuery_dideve(rdram, ctx);
        frame_word(rdram, ctx, probe_flags) =
            cont::standard_controller(rdram, probed_port(rdram, ctx)) ? cont::flag_controller : 0;
        if (!cont::pak_slot_occupied(rdram, probed_port(rdram, ctx)))
            return end_probe(rdram, ctx, frame_word(rdram, ctx, probe_flags));
        if (cont::rumble_pak_in(rdram, ctx, probed_port(rdram, ctx)))
            return end_probe(rdram, ctx, flags_rumble);
        set_arguments(ctx, serial_queue, cont::pak_record(probed_port(rdram, ctx)), probed_port(rdram, ctx));
        QUARN_CALL(init, pfs_osPfsInitPak);
        if (low(ctx->r2) == 0 || low(ctx->r2) == cont::pak_new_pak)
            return end_probe(rdram, ctx, flags_pak, 1);
        if (low(ctx->r2) == cont::pak_id_damaged) {
            cont::find_named_file(rdram, ctx, probed_port(rdram, ctx), pak_probe_name, low(ctx->r29) + probe_file);
            if (low(ctx->r2) == cont::pak_no_file)
                return end_probe(rdram, ctx, flags_pak, 1);
        }
        end_probe(rdram, ctx, frame_word(rdram, ctx, probe_flags));
    }
}

// a0 port → 1 when a rumble pak is in; otherwise the port is probed again
// and the result is 0.
extern "C" void func_80003330(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003330, 0x80003330) {
        open_frame(ctx, rumble_frame_size);
        frame_word(rdram, ctx, rumble_port) = low(ctx->r4);
        if (cont::rumble_pak_in(rdram, ctx, low(ctx->r4))) {
            set_result(ctx, 1);
            close_frame(ctx, rumble_frame_size);
            return;
        }
        set_arguments(ctx, frame_word(rdram, ctx, rumble_port));
        QUARN_CALL(probe, pak_probe);
        set_result(ctx, 0);
        close_frame(ctx, rumble_frame_size);
    }
}
