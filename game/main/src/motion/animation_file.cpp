// The animation file: opened before a match and in the team selection, its
// header word checked and its directory loaded into a slot, then closed and
// its directory freed when the game leaves those modes. The file stays open
// between the two, for the animation cache to read from.
#include "motion.hpp"

#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the open: the slot's address, the file name, the expected header
// word, the header buffer and whether the header matched, kept across the
// opening, the allocations and the reads.
constexpr uint32_t open_frame_size = 0x30;
constexpr uint32_t open_slot = 0x18;
constexpr uint32_t open_name = 0x1C;
constexpr uint32_t open_expected = 0x20;
constexpr uint32_t open_header = 0x24;
constexpr uint32_t open_matched = 0x28;

constexpr uint32_t slot_size = 4;
// A missing file or an exhausted file heap ends the program here.

void free_to_file_heap_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t block) {
    set_arguments(ctx, block, file_heap(rdram));
}

} // namespace

// a0 slot, a1 file name, a2 the header word the file must carry; v0 = 0 when
// the directory is loaded, 1 when the header word did not match. A rejected
// file gives both of its buffers back, so a retry with the right word finds
// the heap as it was; the file stays open either way.
extern "C" void func_8027C9AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C9AC, 0x8027C9AC) {
        {
            const uint32_t slot = anim_directory + slot_size * low(ctx->r4);
            const uint32_t name = low(ctx->r5);
            const uint32_t expected = low(ctx->r6);
            open_frame(ctx, open_frame_size);
            frame_word(rdram, ctx, open_slot) = slot;
            frame_word(rdram, ctx, open_name) = name;
            frame_word(rdram, ctx, open_expected) = expected;
        }
        if (word(rdram, frame_word(rdram, ctx, open_slot)) != 0) {
            free_to_file_heap_arguments(rdram, ctx, word(rdram, frame_word(rdram, ctx, open_slot)));
            QUARN_CALL(free_old, func_800028F0);
        }
        set_arguments(ctx, frame_word(rdram, ctx, open_name), anim_open_mode);
        QUARN_CALL(open, func_80001C2C);
        if (low(ctx->r2) == 0) {
            set_arguments(ctx, 0, anim_missing_format, frame_word(rdram, ctx, open_name));
            func_800011F8(rdram, ctx);
            do_break(open_trap);
        }
        word(rdram, anim_file) = low(ctx->r2);

        set_arguments(ctx, anim_header_size, file_heap(rdram));
        QUARN_CALL(header_buffer, heap_alloc);
        frame_word(rdram, ctx, open_header) = low(ctx->r2);
        set_arguments(ctx, anim_directory_size, file_heap(rdram));
        QUARN_CALL(directory_buffer, heap_alloc);
        word(rdram, frame_word(rdram, ctx, open_slot)) = low(ctx->r2);
        if (frame_word(rdram, ctx, open_header) == 0 || low(ctx->r2) == 0) {
            print_debug(rdram, ctx, anim_no_memory_format, frame_word(rdram, ctx, open_name));
            do_break(open_trap);
        }

        set_arguments(ctx, frame_word(rdram, ctx, open_header), 1, anim_header_size, word(rdram, anim_file));
        QUARN_CALL(read_header, func_80001EE8);
        set_arguments(ctx, word(rdram, frame_word(rdram, ctx, open_slot)), 1, anim_directory_size,
                      word(rdram, anim_file));
        QUARN_CALL(read_directory, func_80001EE8);
        {
            const uint32_t found = word(rdram, frame_word(rdram, ctx, open_header));
            const uint32_t expected = frame_word(rdram, ctx, open_expected);
            frame_word(rdram, ctx, open_matched) = found == expected ? 1 : 0;
            if (found != expected)
                print_debug(rdram, ctx, anim_header_format, frame_word(rdram, ctx, open_name), expected, found);
            free_to_file_heap_arguments(rdram, ctx, frame_word(rdram, ctx, open_header));
        }
        QUARN_CALL(free_header, func_800028F0);
        if (frame_word(rdram, ctx, open_matched) != 0) {
            close_frame(ctx, open_frame_size);
            set_result(ctx, 0);
            return;
        }
        free_to_file_heap_arguments(rdram, ctx, word(rdram, frame_word(rdram, ctx, open_slot)));
        QUARN_CALL(free_rejected_directory, func_800028F0);
        word(rdram, frame_word(rdram, ctx, open_slot)) = 0;
        close_frame(ctx, open_frame_size);
        set_result(ctx, 1);
    }
}

// v0 = 1 when the file was open and is closed now, else 0.
extern "C" void func_8027C970(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C970, 0x8027C970) {
        if (word(rdram, anim_file) == 0) {
            set_result(ctx, 0);
            return;
        }
        set_arguments(ctx, word(rdram, anim_file));
        QUARN_CALL(release, func_80001D9C);
        word(rdram, anim_file) = 0;
        set_result(ctx, 1);
    }
}

// Gives slot 0's directory back to the file heap, then resets the cache.
extern "C" void func_8027C910(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C910, 0x8027C910) {
        if (word(rdram, anim_directory) != 0) {
            free_to_file_heap_arguments(rdram, ctx, word(rdram, anim_directory));
            QUARN_CALL(free_directory, func_800028F0);
            word(rdram, anim_directory) = 0;
        }
        func_8027DD2C(rdram, ctx);
    }
}

// Every cache slot free again, without giving their blocks back, and the
// cache's report callback on the file heap.
extern "C" void func_8027DD2C(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, anim_cache, 0, anim_cache_size);
    func_800268B0(rdram, ctx);
    set_arguments(ctx, anim_heap_report, file_heap(rdram));
    func_80002560(rdram, ctx);
}
