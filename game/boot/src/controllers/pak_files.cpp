// The game's files on a Controller Pak, as the controller thread handles
// them: find, write, read, create and delete through the pak library, with
// transfers in whole pages and the pak-usable byte cleared on failures.
#include "controller_layout.hpp"
#include "../library_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Outgoing stack arguments and the file-number word of the routines that
// make no recorded call.
constexpr uint32_t scratch_size = 0x28;
constexpr uint32_t scratch_file = 0x20;

// pak_read_write_b's frame.
constexpr uint32_t read_frame_size = 0x38;
constexpr uint32_t read_descriptor = 0x18;
constexpr uint32_t read_port = 0x1C;
constexpr uint32_t read_destination = 0x20;
constexpr uint32_t read_buffer = 0x24;
constexpr uint32_t read_result = 0x28;
constexpr uint32_t read_file = 0x2C;

// pak_delete_file's frame: the file-state record the search fills.
constexpr uint32_t delete_frame_size = 0x40;
constexpr uint32_t delete_port = 0x18;
constexpr uint32_t delete_state = 0x1C;

constexpr uint32_t pak_write = 1;
constexpr uint32_t pak_read = 0;

void clear_usable(uint8_t* rdram, uint32_t port) { byte(rdram, pak_usable + port) = 0; }

// The pak library's transfer errors that end the pak's usable state.
bool transfer_failed(uint32_t result) { return result >= 1 && result <= 6; }

// pfs_osPfsFindFile for the descriptor's file, the number into `out`.
uint32_t find_file(uint8_t* rdram, dideve_context* ctx, uint32_t descriptor, uint32_t port, uint32_t out) {
    const FrameScope frame(ctx, scratch_size);
    set_arguments(ctx, cont::pak_record(port), half(rdram, descriptor + cont::file_company),
                  word(rdram, descriptor + cont::file_game_code), descriptor + cont::file_name);
    outgoing_argument(rdram, ctx, fifth_argument) = descriptor + cont::file_extension;
    outgoing_argument(rdram, ctx, sixth_argument) = out;
    pfs_osPfsFindFile(rdram, ctx);
    if (low(ctx->r2) != 0)
        clear_usable(rdram, port);
    return low(ctx->r2);
}

// pfs_osPfsReadWriteFile of the whole padded file from offset 0.
uint32_t transfer(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t file, uint32_t direction, uint32_t size,
                  uint32_t buffer) {
    const FrameScope frame(ctx, scratch_size);
    set_arguments(ctx, cont::pak_record(port), file, direction, 0);
    outgoing_argument(rdram, ctx, fifth_argument) = cont::padded_size(size);
    outgoing_argument(rdram, ctx, sixth_argument) = buffer;
    pfs_osPfsReadWriteFile(rdram, ctx);
    if (transfer_failed(low(ctx->r2)))
        clear_usable(rdram, port);
    return low(ctx->r2);
}

} // namespace

// a0 descriptor, a1 port, a2 address of the file-number word → result.
extern "C" void pak_find_file(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, find_file(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}

// a0 descriptor, a1 port, a2 source: writes the existing file.
extern "C" void pak_read_write_a(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t descriptor = low(ctx->r4);
    const uint32_t port = low(ctx->r5);
    const uint32_t source = low(ctx->r6);
    const FrameScope frame(ctx, scratch_size);
    const uint32_t found = find_file(rdram, ctx, descriptor, port, low(ctx->r29) + scratch_file);
    if (found != 0) {
        set_result(ctx, found);
        return;
    }
    set_result(ctx, transfer(rdram, ctx, port, frame_word(rdram, ctx, scratch_file), pak_write,
                             word(rdram, descriptor + cont::file_size), source));
}

// a0 descriptor, a1 port, a2 destination: reads the file through a zeroed
// buffer of whole pages and always copies the descriptor's size to the
// destination, so a failed read delivers zeros.
extern "C" void pak_read_write_b(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pak_read_write_b, 0x80003FCC) {
        open_frame(ctx, read_frame_size);
        frame_word(rdram, ctx, read_descriptor) = low(ctx->r4);
        frame_word(rdram, ctx, read_port) = low(ctx->r5);
        frame_word(rdram, ctx, read_destination) = low(ctx->r6);
        set_arguments(ctx, cont::padded_size(word(rdram, low(ctx->r4) + cont::file_size)));
        QUARN_CALL(buffer, malloc_dideve);
        {
            const uint32_t buffer = low(ctx->r2);
            const uint32_t descriptor = frame_word(rdram, ctx, read_descriptor);
            const uint32_t port = frame_word(rdram, ctx, read_port);
            const uint32_t size = word(rdram, descriptor + cont::file_size);
            frame_word(rdram, ctx, read_buffer) = buffer;
            set_arguments(ctx, buffer, cont::padded_size(size));
            _bzero(rdram, ctx);
            uint32_t result = find_file(rdram, ctx, descriptor, port, low(ctx->r29) + read_file);
            if (result == 0)
                result = transfer(rdram, ctx, port, frame_word(rdram, ctx, read_file), pak_read, size, buffer);
            frame_word(rdram, ctx, read_result) = result;
            set_arguments(ctx, frame_word(rdram, ctx, read_destination), buffer, size);
            memcpy_dideve(rdram, ctx);
            set_arguments(ctx, buffer);
        }
        QUARN_CALL(release, func_80002AB0);
        set_result(ctx, frame_word(rdram, ctx, read_result));
        close_frame(ctx, read_frame_size);
    }
}

// a0 descriptor, a1 port, a2 source: allocates the file and writes it whole.
// The directory-full, file-exists and pak-full refusals keep the pak usable.
extern "C" void pak_create_write(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t descriptor = low(ctx->r4);
    const uint32_t port = low(ctx->r5);
    const uint32_t source = low(ctx->r6);
    const uint32_t size = word(rdram, descriptor + cont::file_size);
    const FrameScope frame(ctx, scratch_size);
    set_arguments(ctx, cont::pak_record(port), half(rdram, descriptor + cont::file_company),
                  word(rdram, descriptor + cont::file_game_code), descriptor + cont::file_name);
    outgoing_argument(rdram, ctx, fifth_argument) = descriptor + cont::file_extension;
    outgoing_argument(rdram, ctx, sixth_argument) = cont::padded_size(size);
    outgoing_argument(rdram, ctx, seventh_argument) = low(ctx->r29) + scratch_file;
    pfs_osPfsAllocateFile(rdram, ctx);
    const uint32_t allocated = low(ctx->r2);
    if (allocated != 0) {
        if (allocated != cont::pak_directory_full && allocated != cont::pak_file_exists &&
            allocated != cont::pak_pak_full)
            clear_usable(rdram, port);
        set_result(ctx, allocated);
        return;
    }
    set_result(ctx, transfer(rdram, ctx, port, frame_word(rdram, ctx, scratch_file), pak_write, size, source));
}

// a0 port, a1 file number: deletes the file named by its state.
extern "C" void pak_delete_file(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pak_delete_file, 0x80003D08) {
        open_frame(ctx, delete_frame_size);
        frame_word(rdram, ctx, delete_port) = low(ctx->r4);
        set_arguments(ctx, low(ctx->r4), low(ctx->r5), low(ctx->r29) + delete_state);
        QUARN_CALL(state, pak_file_state);
        if (low(ctx->r2) == 0) {
            const uint32_t port = frame_word(rdram, ctx, delete_port);
            const uint32_t state = low(ctx->r29) + delete_state;
            set_arguments(ctx, cont::pak_record(port), half(rdram, state + cont::file_company),
                          word(rdram, state + cont::file_game_code), state + cont::file_name);
            outgoing_argument(rdram, ctx, fifth_argument) = state + cont::file_extension;
            pfs_osPfsDeleteFile(rdram, ctx);
            if (low(ctx->r2) != 0)
                clear_usable(rdram, port);
        }
        close_frame(ctx, delete_frame_size);
    }
}
