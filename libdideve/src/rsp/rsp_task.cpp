// Running a signal-processor task natively: data memory is prepared as the
// console's OS would leave it before the microcode starts, then the
// application's native microcode for the task runs on it.
#include "data_memory.hpp"

#include <cstdio>

namespace dideve::rsp {

uint8_t dmem[dmem_size];

namespace {

callbacks_t application_callbacks{};

// The task record sits in the last 64 bytes of data memory, where the
// microcode finds its command list.
inline constexpr uint32_t task_record_address = 0xFC0;
// The data segment fills data memory up to the microcode's scratch area.
inline constexpr uint32_t data_segment_bytes = 0xF80;

} // namespace

void set_callbacks(const callbacks_t& callbacks) { application_callbacks = callbacks; }

bool run_task(uint8_t* rdram, const OSTask* task) {
    microcode_func_t* microcode = application_callbacks.get_rsp_microcode(task);
    if (microcode == nullptr) {
        std::fprintf(stderr, "No registered RSP ucode for %u (returned `nullptr`)\n", task->type);
        return false;
    }
    const auto* task_words = reinterpret_cast<const uint32_t*>(task);
    for (uint32_t i = 0; i < sizeof(OSTask) / 4; ++i) {
        write_dmem_word(task_record_address + 4 * i, task_words[i]);
    }
    dma_read(rdram, 0, task->microcode_data, static_cast<int32_t>(data_segment_bytes) - 1);

    const int32_t exit_code = microcode(rdram, task->microcode);
    if (exit_code == 1) {
        return true;
    }
    std::fprintf(stderr, "RSP ucode %u exited unexpectedly. exit_reason: %i\n", task->type, exit_code);
    return false;
}

} // namespace dideve::rsp
