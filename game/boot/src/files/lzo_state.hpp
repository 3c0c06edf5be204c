// The compressed-file decoder's state machine. Its whole state lives in a
// block of console RAM (the decoder's frame), so decoding can stop at any
// input byte, wait for the refill, and go on from console RAM alone.
#pragma once

#include <cstdint>

namespace boot::lzo {

// Words of the state block.
inline constexpr uint32_t read_position = 0x00;
inline constexpr uint32_t read_end = 0x04;
inline constexpr uint32_t buffer_start = 0x08;
inline constexpr uint32_t buffer_limit = 0x0C; // the input buffer's capacity ends here
inline constexpr uint32_t write_position = 0x10;
inline constexpr uint32_t output_start = 0x14;
inline constexpr uint32_t output_limit = 0x18;
inline constexpr uint32_t saved_p1 = 0x1C;
inline constexpr uint32_t saved_p2 = 0x20;
inline constexpr uint32_t state = 0x24;
inline constexpr uint32_t instruction = 0x28; // t
inline constexpr uint32_t count = 0x2C;       // bytes still to copy, or the run's length
inline constexpr uint32_t source = 0x30;
inline constexpr uint32_t distance_low = 0x34;
inline constexpr uint32_t run_base = 0x38;
inline constexpr uint32_t after_run = 0x3C; // the state that takes the run's length
inline constexpr uint32_t block_size = 0x40;

enum class Outcome {
    ended,       // the end marker was decoded
    needs_input, // the read position is at the end of the valid bytes
    damaged,     // the stream would read or write outside its bounds
};

// Fresh state for input [input, input + valid) and output from `output` up
// to `output_end`.
void start(uint8_t* rdram, uint32_t block, uint32_t input, uint32_t valid, uint32_t input_capacity, uint32_t output,
           uint32_t output_end);

// Decodes until the stream ends, is damaged or needs input. On needs_input
// the last two bytes of the buffer are saved; call refilled() with the new
// count before running again.
Outcome run(uint8_t* rdram, uint32_t block);
void refilled(uint8_t* rdram, uint32_t block, uint32_t count);

// Bytes written so far.
uint32_t written(uint8_t* rdram, uint32_t block);

} // namespace boot::lzo
