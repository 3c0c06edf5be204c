// The compressed-file decoder: LZO1X streams expanded from the ROM through
// an 8 KiB staging buffer, and the plain in-memory form beside it.
#include "../boot_code.hpp"
#include "lzo_state.hpp"

#include <boot/names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Frame of the streaming decoder: the state block, then its arguments.
constexpr uint32_t stream_frame_size = 0x70;
constexpr uint32_t stream_state = 0x18;
constexpr uint32_t stream_length_word = 0x58;
constexpr uint32_t stream_refill = 0x5C;

// Frame of func_8000EFC4.
constexpr uint32_t file_frame_size = 0x28;
constexpr uint32_t file_destination = 0x18;
constexpr uint32_t file_output_length = 0x1C;

// Frame of func_8000EFA4: the output-length word.
constexpr uint32_t memory_frame_size = 0x20;
constexpr uint32_t memory_output_length = 0x18;

// Frame of the refill: the chunk's size, kept across the read.
constexpr uint32_t refill_frame_size = 0x20;
constexpr uint32_t refill_chunk = 0x18;

constexpr uint32_t open_file_position = 0x00;

// Writes stay between the destination and the end of console RAM: a file's
// size field is what its reader sees, not a bound on the stream it holds.
constexpr uint32_t console_end = 0x80800000;

// Takes the next chunk's size off the remaining count: min(remaining, 8 KiB).
uint32_t next_chunk(uint8_t* rdram) {
    const uint32_t remaining = word(rdram, decoder_remaining);
    const uint32_t chunk = remaining < decoder_staging_size ? remaining : decoder_staging_size;
    word(rdram, decoder_remaining) = remaining - chunk;
    return chunk;
}

// Arguments of the file system's ROM read of a chunk into the staging buffer.
void set_chunk_read(uint8_t* rdram, dideve_context* ctx, uint32_t chunk) {
    set_arguments(ctx, word(rdram, word(rdram, decoder_file) + open_file_position), decoder_staging, chunk);
}

} // namespace

// a0 input, a1 bytes valid, a2 output, a3 address of the output-length word,
// stack +0x10 the refill function.
extern "C" void func_8000E970(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000E970, 0x8000E970) {
        open_frame(ctx, stream_frame_size);
        {
            const uint32_t state = low(ctx->r29) + stream_state;
            const uint32_t output = low(ctx->r6);
            frame_word(rdram, ctx, stream_length_word) = low(ctx->r7);
            frame_word(rdram, ctx, stream_refill) = incoming_argument(rdram, ctx, fifth_argument, stream_frame_size);
            lzo::start(rdram, state, low(ctx->r4), low(ctx->r5), decoder_staging_size, output, console_end);
        }
        for (;;) {
            if (lzo::run(rdram, low(ctx->r29) + stream_state) != lzo::Outcome::needs_input)
                break;
            QUARN_CALL_INDIRECT(refill, frame_word(rdram, ctx, stream_refill));
            // A file that runs out before its end marker is damaged: stop.
            if (low(ctx->r2) == 0)
                break;
            lzo::refilled(rdram, low(ctx->r29) + stream_state, low(ctx->r2));
        }
        word(rdram, frame_word(rdram, ctx, stream_length_word)) = lzo::written(rdram, low(ctx->r29) + stream_state);
        set_result(ctx, 0);
        close_frame(ctx, stream_frame_size);
    }
}

// a0 compressed data, a1 its length (not used), a2 output, a3 address of
// the output-length word. Only the stream's end marker ends it; reads stay
// inside console RAM.
extern "C" void func_8000E580(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t length_word = low(ctx->r7);
    word(rdram, length_word) = 0;
    open_frame(ctx, stream_frame_size);
    const uint32_t state = low(ctx->r29) + stream_state;
    const uint32_t input = low(ctx->r4);
    const uint32_t input_left = input < console_end ? console_end - input : 0;
    lzo::start(rdram, state, input, input_left, input_left, low(ctx->r6), console_end);
    lzo::run(rdram, state);
    word(rdram, length_word) = lzo::written(rdram, state);
    close_frame(ctx, stream_frame_size);
    set_result(ctx, 0);
}

extern "C" void func_8000EFA4(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, memory_frame_size);
    ctx->r7 = sign_extend(low(ctx->r29) + memory_output_length);
    func_8000E580(rdram, ctx);
    set_result(ctx, frame_word(rdram, ctx, memory_output_length));
    close_frame(ctx, memory_frame_size);
}

// a0 open file, a1 destination, a2 compressed length → v0 bytes written.
extern "C" void func_8000EFC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000EFC4, 0x8000EFC4) {
        open_frame(ctx, file_frame_size);
        frame_word(rdram, ctx, file_destination) = low(ctx->r5);
        word(rdram, decoder_file) = low(ctx->r4);
        word(rdram, decoder_remaining) = low(ctx->r6);
        {
            const uint32_t chunk = next_chunk(rdram);
            frame_word(rdram, ctx, file_output_length) = chunk;
            set_chunk_read(rdram, ctx, chunk);
        }
        if (low(ctx->r6) != 0) {
            QUARN_CALL(read_chunk, func_80001F80);
            word(rdram, word(rdram, decoder_file) + open_file_position) += frame_word(rdram, ctx, file_output_length);
        }
        set_arguments(ctx, decoder_staging, frame_word(rdram, ctx, file_output_length),
                      frame_word(rdram, ctx, file_destination), low(ctx->r29) + file_output_length);
        outgoing_argument(rdram, ctx, fifth_argument) = refill_function;
        QUARN_CALL(decode, func_8000E970);
        set_result(ctx, frame_word(rdram, ctx, file_output_length));
        close_frame(ctx, file_frame_size);
    }
}

// Refill: the next chunk of the current file into the staging buffer.
extern "C" void func_8000F088(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000F088, 0x8000F088) {
        if (word(rdram, decoder_remaining) == 0) {
            set_result(ctx, 0);
            return;
        }
        open_frame(ctx, refill_frame_size);
        {
            const uint32_t chunk = next_chunk(rdram);
            frame_word(rdram, ctx, refill_chunk) = chunk;
            set_chunk_read(rdram, ctx, chunk);
        }
        QUARN_CALL(read_chunk, func_80001F80);
        word(rdram, word(rdram, decoder_file) + open_file_position) += frame_word(rdram, ctx, refill_chunk);
        set_result(ctx, frame_word(rdram, ctx, refill_chunk));
        close_frame(ctx, refill_frame_size);
    }
}
