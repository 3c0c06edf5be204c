// The file system's set-up: header and table copied from the ROM into the
// main heap.
#include "file_layout.hpp"
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frame_size = 0x20;
// The header's ROM address must outlast both allocations and the header read, because the table's
// address is worked out from it.
constexpr uint32_t frame_rom = 0x18;

// A table too large to have a size in 32 bits cannot be copied.
constexpr uint32_t most_files = 0xFFFFFFFFu / fs::entry_bytes;

} // namespace

// a0 ROM address of the header → v0 0, or 1 when out of memory.
extern "C" void fs_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(fs_init, 0x800018E0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_rom) = low(ctx->r4);
        // func_80001F80 polls this queue for its transfer messages, so it must exist before the
        // first plain file is read.
        set_arguments(ctx, file_queue, file_queue_messages, 4);
        osCreateMesgQueue_dideve(rdram, ctx);
        set_arguments(ctx, fs::header_size);
        QUARN_CALL(header_memory, malloc_dideve);
        if (low(ctx->r2) == 0) {
            print_debug(rdram, ctx, message_fs_header_memory);
            set_result(ctx, 1);
            close_frame(ctx, frame_size);
            return;
        }
        word(rdram, fs_header) = low(ctx->r2);
        word(rdram, fs_header_rom) = frame_word(rdram, ctx, frame_rom);
        set_arguments(ctx, frame_word(rdram, ctx, frame_rom), low(ctx->r2), fs::header_size);
        QUARN_CALL(read_header, dma_read);
        // The low three bytes of the word are compared and the top byte is ignored.
        if ((word(rdram, word(rdram, fs_header) + fs::header_magic) & 0xFFFFFF) != fs::magic_value)
            print_debug(rdram, ctx, message_fs_magic);
        // Tested before the multiplication below: a larger count would wrap the size in 32 bits
        // and ask for a block smaller than the table.
        if (word(rdram, word(rdram, fs_header) + fs::header_count) > most_files) {
            print_debug(rdram, ctx, message_fs_table_memory);
            set_result(ctx, 1);
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, word(rdram, word(rdram, fs_header) + fs::header_count) * fs::entry_bytes);
        QUARN_CALL(table_memory, malloc_dideve);
        if (low(ctx->r2) == 0) {
            print_debug(rdram, ctx, message_fs_table_memory);
            set_result(ctx, 1);
            close_frame(ctx, frame_size);
            return;
        }
        word(rdram, fs_table) = low(ctx->r2);
        {
            // The table's offset counts from the header's ROM address, not from the start of the
            // ROM: a header at 0x1000 with an offset of 0x40 puts the table at 0x1040.
            const uint32_t header = word(rdram, fs_header);
            set_arguments(ctx, frame_word(rdram, ctx, frame_rom) + word(rdram, header + fs::header_table_offset),
                          low(ctx->r2), word(rdram, header + fs::header_count) * fs::entry_bytes);
        }
        QUARN_CALL(read_table, dma_read);
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}

// → number of files, or -1 before fs_init.
extern "C" void func_80001A04(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t header = word(rdram, fs_header);
    set_result(ctx, header == 0 ? 0xFFFFFFFFu : word(rdram, header + fs::header_count));
}

// Passes the header and then the table, the two blocks fs_init allocated, to func_80002AB0.
extern "C" void func_80001A28(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001A28, 0x80001A28) {
        set_arguments(ctx, word(rdram, fs_header));
        QUARN_CALL(free_header, func_80002AB0);
        set_arguments(ctx, word(rdram, fs_table));
        QUARN_CALL(free_table, func_80002AB0);
    }
}

// a0 index → its table entry, or 0 when out of range.
extern "C" void func_80001A68(uint8_t* rdram, dideve_context* ctx) {
    const auto index = static_cast<int32_t>(low(ctx->r4));
    const uint32_t header = word(rdram, fs_header);
    // The header is tested first because the count is read through it. Negative indexes are
    // refused before the cast to unsigned; with a count of 3 only 0, 1 and 2 pass.
    if (header == 0 || index < 0 || static_cast<uint32_t>(index) >= word(rdram, header + fs::header_count)) {
        set_result(ctx, 0);
        return;
    }
    set_result(ctx, word(rdram, fs_table) + static_cast<uint32_t>(index) * fs::entry_bytes);
}

// Gives 0 whatever its arguments.
extern "C" void func_800020F4(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
