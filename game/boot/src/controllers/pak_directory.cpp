// The Controller Pak directory snapshot: file count and free space, and per
// file its number, size and display name, rebuilt by each scan.
#include "controller_layout.hpp"
#include "../library_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// pak_file_state's frame: its arguments, the result and the name buffer.
constexpr uint32_t state_frame_size = 0x40;
constexpr uint32_t state_port = 0x18;
constexpr uint32_t state_file = 0x1C;
constexpr uint32_t state_record = 0x20;
constexpr uint32_t state_result = 0x24;
constexpr uint32_t state_name = 0x28;
constexpr uint32_t name_buffer_bytes = 22;

// The scan's frame: the port, the file number and a file-state record.
constexpr uint32_t scan_frame_size = 0x40;
constexpr uint32_t scan_port = 0x18;
constexpr uint32_t scan_file = 0x1C;
constexpr uint32_t scan_state = 0x20;

constexpr uint32_t free_space_scratch = 0x18;
constexpr uint32_t free_space_word = 0x10;
constexpr uint32_t unknown_free_space = 0xFFFFFFFFu;

void clear_snapshot(uint8_t* rdram) {
    for (uint32_t offset = 0; offset < pak_directory_bytes; ++offset)
        byte(rdram, pak_directory + offset) = 0;
}

uint32_t entry_of(uint32_t file) { return pak_directory + cont::entry_bytes * file; }

// Appends the name's pak codes as text after the formatted name, and
// "." and the extension's first character when it has one.
void write_display_name(uint8_t* rdram, dideve_context* ctx, uint32_t entry, uint32_t name, uint32_t extension) {
    uint32_t length = 0;
    while (length < name_buffer_bytes && byte(rdram, name + length) != 0)
        ++length;
    uint32_t text = entry + cont::entry_text;
    set_arguments(ctx, name, text, length);
    func_800047B4(rdram, ctx);
    text += length;
    byte(rdram, text) = 0;
    if (byte(rdram, extension) == 0)
        return;
    byte(rdram, text) = '.';
    set_arguments(ctx, extension, text + 1, 1);
    func_800047B4(rdram, ctx);
    byte(rdram, text + 2) = 0;
}

} // namespace

// a0 port → result; the counts go to the snapshot, which a missing
// directory clears.
extern "C" void pak_num_files(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, cont::pak_record(low(ctx->r4)), pak_max_files, pak_files_in_use);
    pfs_osPfsNumFiles(rdram, ctx);
    if (low(ctx->r2) == cont::pak_no_directory)
        clear_snapshot(rdram);
}

// a0 port → result; the free bytes go to the snapshot, -1 after a failure.
extern "C" void pak_free_blocks(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t port = low(ctx->r4);
    const FrameScope frame(ctx, free_space_scratch);
    set_arguments(ctx, cont::pak_record(port), low(ctx->r29) + free_space_word);
    pfs_osPfsFreeBlocks(rdram, ctx);
    if (low(ctx->r2) != 0) {
        byte(rdram, pak_usable + port) = 0;
        word(rdram, pak_free_bytes) = unknown_free_space;
        return;
    }
    word(rdram, pak_free_bytes) = frame_word(rdram, ctx, free_space_word);
}

// a0 port, a1 file number, a2 file-state record → result; a file that is
// there gets its snapshot entry.
extern "C" void pak_file_state(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pak_file_state, 0x800044B4) {
        open_frame(ctx, state_frame_size);
        frame_word(rdram, ctx, state_port) = low(ctx->r4);
        frame_word(rdram, ctx, state_file) = low(ctx->r5);
        frame_word(rdram, ctx, state_record) = low(ctx->r6);
        for (uint32_t i = 0; i < name_buffer_bytes; ++i)
            byte(rdram, low(ctx->r29) + state_name + i) = 0;
        set_arguments(ctx, cont::pak_record(low(ctx->r4)), low(ctx->r5), low(ctx->r6));
        pfs_osPfsFileState(rdram, ctx);
        frame_word(rdram, ctx, state_result) = low(ctx->r2);
        if (low(ctx->r2) == 0) {
            {
                const uint32_t file = frame_word(rdram, ctx, state_file);
                const uint32_t state = frame_word(rdram, ctx, state_record);
                const uint32_t name = low(ctx->r29) + state_name;
                word(rdram, entry_of(file) + cont::entry_file) = file;
                word(rdram, entry_of(file) + cont::entry_size) = word(rdram, state + cont::file_size);
                for (uint32_t i = 0; i < cont::file_name_bytes; ++i)
                    byte(rdram, name + i) = byte(rdram, state + cont::file_name + i);
                set_arguments(ctx, entry_of(file), pak_entry_format, name);
            }
            QUARN_CALL(format, sprintf_dideve);
            write_display_name(rdram, ctx, entry_of(frame_word(rdram, ctx, state_file)), low(ctx->r29) + state_name,
                               frame_word(rdram, ctx, state_record) + cont::file_extension);
        } else if (low(ctx->r2) == cont::pak_inconsistent) {
            set_arguments(ctx, cont::pak_record(frame_word(rdram, ctx, state_port)));
            pfs_osPfsChecker(rdram, ctx);
        } else {
            byte(rdram, pak_usable + frame_word(rdram, ctx, state_port)) = 0;
        }
        set_result(ctx, frame_word(rdram, ctx, state_result));
        close_frame(ctx, state_frame_size);
    }
}

// a0 port → result: the snapshot rebuilt from the pak.
extern "C" void func_80003D80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003D80, 0x80003D80) {
        open_frame(ctx, scan_frame_size);
        frame_word(rdram, ctx, scan_port) = low(ctx->r4);
        clear_snapshot(rdram);
        pak_num_files(rdram, ctx);
        if (low(ctx->r2) != 0) {
            close_frame(ctx, scan_frame_size);
            return;
        }
        if (static_cast<int32_t>(word(rdram, pak_files_in_use)) >= 1) {
            for (frame_word(rdram, ctx, scan_file) = 0; frame_word(rdram, ctx, scan_file) < cont::directory_entries;
                 frame_word(rdram, ctx, scan_file) += 1) {
                set_arguments(ctx, frame_word(rdram, ctx, scan_port), frame_word(rdram, ctx, scan_file),
                              low(ctx->r29) + scan_state);
                QUARN_CALL(state, pak_file_state);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, scan_port));
        pak_free_blocks(rdram, ctx);
        close_frame(ctx, scan_frame_size);
    }
}
