// The console's signal-processor task record as game code lays it out in
// console RAM: sixteen words, each one host-order word, so a host pointer to
// the first word reads every field directly.
#pragma once

#include <cstdint>

struct OSTask {
    uint32_t type;
    uint32_t flags;
    uint32_t boot_microcode;
    uint32_t boot_microcode_size;
    uint32_t microcode;
    uint32_t microcode_size;
    uint32_t microcode_data;
    uint32_t microcode_data_size;
    uint32_t stack_buffer;
    uint32_t stack_buffer_size;
    uint32_t output_buffer;
    uint32_t output_buffer_size;
    uint32_t command_data;
    uint32_t command_data_size;
    uint32_t yield_buffer;
    uint32_t yield_buffer_size;
};

static_assert(sizeof(OSTask) == 64, "the task record is copied word for word into data memory");

namespace divederirid {

inline constexpr uint32_t graphics_task_type = 1;
inline constexpr uint32_t audio_task_type = 2;

} // namespace divederirid
