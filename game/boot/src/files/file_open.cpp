// Opening files by index, identifier and name, and closing them.
#include "file_layout.hpp"
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Frame of the opens by index and identifier: the index, kept across the
// allocation.
constexpr uint32_t index_frame_size = 0x20;
constexpr uint32_t frame_opened_index = 0x18;

// Frame of the open by name.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_name = 0x10; // the product's scan reads the upper-case name here
constexpr uint32_t frame_index = 0x30;
constexpr uint32_t frame_saved_s0 = 0x34;
constexpr uint32_t frame_saved_s3 = 0x38;

bool in_range(uint8_t* rdram, int32_t index) {
    const uint32_t header = word(rdram, fs_header);
    return header != 0 && index >= 0 && static_cast<uint32_t>(index) < word(rdram, header + fs::header_count);
}

// v0 is the fresh open-file record, or 0 when the heap had no room.
void fill_open_file(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    const uint32_t file = low(ctx->r2);
    if (file == 0) {
        print_debug(rdram, ctx, message_fs_open_memory);
        set_result(ctx, 0);
        return;
    }
    const uint32_t entry = word(rdram, fs_table) + index * fs::entry_bytes;
    const uint32_t start = word(rdram, fs_header_rom) + word(rdram, entry + fs::entry_offset);
    word(rdram, file + fs::file_position) = start;
    word(rdram, file + fs::file_start) = start;
    word(rdram, file + fs::file_kind) = word(rdram, entry + fs::entry_kind);
    word(rdram, file + fs::file_size) = word(rdram, entry + fs::entry_size);
    word(rdram, file + fs::file_compressed) = word(rdram, entry + fs::entry_compressed);
    word(rdram, file + fs::file_entry) = entry;
    set_result(ctx, file);
}

// The name, cut to the longest a table name can be, into the stack buffer.
// The console copied it whole and ran past the buffer with a longer one.
void copy_name(uint8_t* rdram, uint32_t buffer, uint32_t name) {
    uint32_t length = 0;
    for (; length + 1 < fs::entry_name_size && byte(rdram, name + length) != 0; ++length)
        byte(rdram, buffer + length) = byte(rdram, name + length);
    byte(rdram, buffer + length) = 0;
}

uint32_t file_count(uint8_t* rdram) {
    const uint32_t header = word(rdram, fs_header);
    return header == 0 ? 0 : word(rdram, header + fs::header_count);
}

} // namespace

// a0 index → open file, or 0.
extern "C" void func_80001AAC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001AAC, 0x80001AAC) {
        if (!in_range(rdram, static_cast<int32_t>(low(ctx->r4)))) {
            set_result(ctx, 0);
            return;
        }
        open_frame(ctx, index_frame_size);
        frame_word(rdram, ctx, frame_opened_index) = low(ctx->r4);
        set_arguments(ctx, fs::file_bytes);
        QUARN_CALL(file_memory, malloc_dideve);
        fill_open_file(rdram, ctx, frame_word(rdram, ctx, frame_opened_index));
        close_frame(ctx, index_frame_size);
    }
}

// a0 identifier (0x0A000001 + index) → open file, or 0.
extern "C" void func_80001B64(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001B64, 0x80001B64) {
        ctx->r4 = sign_extend(low(ctx->r4) - fs::first_identifier);
        if (!in_range(rdram, static_cast<int32_t>(low(ctx->r4)))) {
            set_result(ctx, 0);
            return;
        }
        open_frame(ctx, index_frame_size);
        frame_word(rdram, ctx, frame_opened_index) = low(ctx->r4);
        set_arguments(ctx, fs::file_bytes);
        QUARN_CALL(file_memory, malloc_dideve);
        fill_open_file(rdram, ctx, frame_word(rdram, ctx, frame_opened_index));
        close_frame(ctx, index_frame_size);
    }
}

// a0 name → open file, or 0. The found flag and index are kept in s3 and s0,
// where the product's linear scan completes the binary search.
extern "C" void func_80001C2C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001C2C, 0x80001C2C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low(ctx->r16);
        frame_word(rdram, ctx, frame_saved_s3) = low(ctx->r19);
        {
            const uint32_t buffer = low(ctx->r29) + frame_name;
            copy_name(rdram, buffer, low(ctx->r4));
            set_arguments(ctx, buffer);
            func_80027090(rdram, ctx);
            ctx->r19 = 0;
            ctx->r16 = 0;
            int32_t lo = 0;
            int32_t hi = static_cast<int32_t>(file_count(rdram)) - 1;
            while (lo <= hi) {
                const int32_t mid = (lo + hi) / 2;
                set_arguments(ctx, buffer, word(rdram, fs_table) + static_cast<uint32_t>(mid) * fs::entry_bytes);
                func_80026E20(rdram, ctx);
                const auto order = static_cast<int32_t>(low(ctx->r2));
                if (order == 0) {
                    ctx->r19 = 1;
                    ctx->r16 = sign_extend(static_cast<uint32_t>(mid));
                    break;
                }
                if (order < 0)
                    hi = mid - 1;
                else
                    lo = mid + 1;
            }
            quarn_fs_scan(rdram, ctx);
            frame_word(rdram, ctx, frame_index) = low(ctx->r16);
            if (low(ctx->r19) == 0 || !in_range(rdram, static_cast<int32_t>(low(ctx->r16)))) {
                ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
                ctx->r19 = sign_extend(frame_word(rdram, ctx, frame_saved_s3));
                set_result(ctx, 0);
                close_frame(ctx, frame_size);
                return;
            }
        }
        set_arguments(ctx, fs::file_bytes);
        QUARN_CALL(file_memory, malloc_dideve);
        fill_open_file(rdram, ctx, frame_word(rdram, ctx, frame_index));
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        ctx->r19 = sign_extend(frame_word(rdram, ctx, frame_saved_s3));
        close_frame(ctx, frame_size);
    }
}

// a0 open file: frees it; 0 is ignored.
extern "C" void func_80001D9C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001D9C, 0x80001D9C) {
        if (low(ctx->r4) == 0)
            return;
        QUARN_CALL(release, func_80002AB0);
    }
}
