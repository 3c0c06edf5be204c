// Reading open files: whole reads, seeks, characters and lines.
#include "file_layout.hpp"
#include "../boot_code.hpp"

#include <dideve/contract.hpp>
#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Frame of the whole read: the file and the byte count, kept across the read.
constexpr uint32_t read_frame_size = 0x28;
constexpr uint32_t read_file = 0x18;
constexpr uint32_t read_count = 0x1C;

// Frame of the character read: the four bytes read, and the file.
constexpr uint32_t character_frame_size = 0x28;
constexpr uint32_t character_bytes = 0x18;
constexpr uint32_t character_file = 0x1C;

// Frame of the line read.
constexpr uint32_t line_frame_size = 0x28;
constexpr uint32_t line_buffer = 0x10;
constexpr uint32_t line_capacity = 0x14;
constexpr uint32_t line_file = 0x18;
constexpr uint32_t line_stored = 0x1C;
// Set when func_800020FC returns -1. It tells a call that found nothing left to read from one
// whose capacity of 1 or less left no room.
constexpr uint32_t line_end_hit = 0x20;

// The first address past the file's data. For a plain file the start and position are absolute ROM
// addresses, since func_80001EE8 passes the position straight to the ROM read, so positions
// compare with this sum and not with the size.
uint32_t file_end(uint8_t* rdram, uint32_t file) {
    return word(rdram, file + fs::file_start) + word(rdram, file + fs::file_size);
}

} // namespace

// a0 open file → 1 when the position is past the end, else 0.
extern "C" void func_80001DBC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t file = low(ctx->r4);
    // The comparison is strict, so a position equal to the end gives 0, as does a file of 0, whose
    // fields are not read.
    set_result(ctx, file != 0 && file_end(rdram, file) < word(rdram, file + fs::file_position) ? 1 : 0);
}

// a0 open file, a1 offset, a2 origin (0 start, 1 current, 2 end) → 0, or -1
// when the position was clamped.
extern "C" void func_80001DE0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t file = low(ctx->r4);
    if (file == 0) {
        set_result(ctx, 0xFFFFFFFFu);
        return;
    }
    if (word(rdram, file + fs::file_kind) != fs::kind_plain) {
        print_debug(rdram, ctx, message_fs_seek_kind);
        do_break(0x80001DE0);
    }
    const uint32_t offset = low(ctx->r5);
    const uint32_t start = word(rdram, file + fs::file_start);
    const uint32_t end = file_end(rdram, file);
    // An origin other than 0, 1 or 2 keeps this position and ignores the offset.
    uint32_t position = word(rdram, file + fs::file_position);
    switch (low(ctx->r6)) {
    case 0:
        position = start + offset;
        break;
    case 1:
        position += offset;
        break;
    case 2:
        // The offset counts backwards from the end: 4 gives the address of the last four bytes,
        // and a negative offset lands past the end and is clamped.
        position = end - offset;
        break;
    default:
        break;
    }
    uint32_t result = 0;
    // The signed difference catches a position before the start. With start 0x1000, position
    // 0x1002 and offset -4 from the current position, 0xFFE - 0x1000 is -2, so the position
    // becomes 0x1000 and the result -1.
    if (static_cast<int32_t>(position - start) < 0) {
        position = start;
        result = 0xFFFFFFFFu;
    } else if (position > end) {
        position = end;
        result = 0xFFFFFFFFu;
    }
    word(rdram, file + fs::file_position) = position;
    set_result(ctx, result);
}

// a0 destination, a1 element size, a2 count, a3 open file → bytes read.
extern "C" void func_80001EE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001EE8, 0x80001EE8) {
        open_frame(ctx, read_frame_size);
        {
            const uint32_t file = low(ctx->r7);
            const uint32_t position = word(rdram, file + fs::file_position);
            const uint32_t end = file_end(rdram, file);
            uint32_t count = low(ctx->r5) * low(ctx->r6);
            // A read that would pass the end is shortened to what is left. With the position at
            // 0x10F0, the end at 0x1100 and 8 elements of 4 bytes, 32 bytes become 16.
            if (position + count > end)
                count = end - position;
            frame_word(rdram, ctx, read_file) = file;
            frame_word(rdram, ctx, read_count) = count;
            // A plain file is read from its ROM position; any other kind hands func_8000EFC4 the
            // file itself, with the compressed size in place of the count.
            if (word(rdram, file + fs::file_kind) == fs::kind_plain)
                set_arguments(ctx, position, low(ctx->r4), count);
            else
                set_arguments(ctx, file, low(ctx->r4), word(rdram, file + fs::file_compressed));
        }
        if (word(rdram, frame_word(rdram, ctx, read_file) + fs::file_kind) == fs::kind_plain) {
            QUARN_CALL(read_plain, func_80001F80);
        } else {
            QUARN_CALL(decode, func_8000EFC4);
        }
        // Moving by the shortened count leaves the position exactly at the end after a short read,
        // so the next call gets a count of 0.
        word(rdram, frame_word(rdram, ctx, read_file) + fs::file_position) += frame_word(rdram, ctx, read_count);
        set_result(ctx, frame_word(rdram, ctx, read_count));
        close_frame(ctx, read_frame_size);
    }
}

// a0 open file → the next byte, or -1 at the end.
extern "C" void func_800020FC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800020FC, 0x800020FC) {
        {
            const uint32_t file = low(ctx->r4);
            // This test comes before open_frame, so the early return has no frame to close.
            if (word(rdram, file + fs::file_position) + 1 > file_end(rdram, file)) {
                set_result(ctx, 0xFFFFFFFFu);
                return;
            }
        }
        open_frame(ctx, character_frame_size);
        frame_word(rdram, ctx, character_file) = low(ctx->r4);
        if (word(rdram, low(ctx->r4) + fs::file_kind) == fs::kind_plain) {
            // The four bytes of the word that holds the position.
            set_arguments(ctx, word(rdram, low(ctx->r4) + fs::file_position) & ~3u, low(ctx->r29) + character_bytes, 4);
            QUARN_CALL(read_plain, func_80001F80);
        } else {
            set_arguments(ctx, low(ctx->r4), low(ctx->r29) + character_bytes, 4);
            QUARN_CALL(decode, func_8000EFC4);
        }
        {
            const uint32_t file = frame_word(rdram, ctx, character_file);
            const uint32_t position = word(rdram, file + fs::file_position);
            // The plain read fetched an aligned word, so the low two bits of the position pick the
            // byte: position 0x1003 reads from 0x1000 and takes byte 3.
            set_result(ctx, byte(rdram, low(ctx->r29) + character_bytes + (position & 3)));
            word(rdram, file + fs::file_position) = position + 1;
        }
        close_frame(ctx, character_frame_size);
    }
}

// a0 buffer, a1 capacity, a2 open file → the buffer, or 0 at the end. A
// capacity of 1 or less stores only the NUL.
extern "C" void func_800022CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800022CC, 0x800022CC) {
        open_frame(ctx, line_frame_size);
        frame_word(rdram, ctx, line_buffer) = low(ctx->r4);
        frame_word(rdram, ctx, line_capacity) = low(ctx->r5);
        frame_word(rdram, ctx, line_file) = low(ctx->r6);
        frame_word(rdram, ctx, line_stored) = 0;
        frame_word(rdram, ctx, line_end_hit) = 0;
        // One byte is kept back for the NUL, so a capacity of 4 stores at most 3 characters. The
        // signed comparison makes a capacity of 0 skip the loop, where an unsigned one would wrap
        // to a huge limit.
        while (static_cast<int32_t>(frame_word(rdram, ctx, line_stored)) <
               static_cast<int32_t>(frame_word(rdram, ctx, line_capacity)) - 1) {
            set_arguments(ctx, frame_word(rdram, ctx, line_file));
            QUARN_CALL(next_character, func_800020FC);
            {
                const uint32_t character = low(ctx->r2);
                // The whole word is compared, so a data byte of 0xFF, which arrives as 0x000000FF,
                // is not mistaken for the end.
                if (character == 0xFFFFFFFFu) {
                    frame_word(rdram, ctx, line_end_hit) = 1;
                    break;
                }
                byte(rdram, frame_word(rdram, ctx, line_buffer) + frame_word(rdram, ctx, line_stored)) =
                    static_cast<uint8_t>(character);
                frame_word(rdram, ctx, line_stored) += 1;
                if (character == '\n')
                    break;
            }
        }
        {
            const uint32_t buffer = frame_word(rdram, ctx, line_buffer);
            const uint32_t stored = frame_word(rdram, ctx, line_stored);
            // Only an end met before any character gives 0, and the buffer is then left untouched.
            // A last line without a newline is returned as usual, and the following call gives 0.
            if (stored == 0 && frame_word(rdram, ctx, line_end_hit) != 0) {
                set_result(ctx, 0);
            } else {
                byte(rdram, buffer + stored) = 0;
                set_result(ctx, buffer);
            }
        }
        close_frame(ctx, line_frame_size);
    }
}
