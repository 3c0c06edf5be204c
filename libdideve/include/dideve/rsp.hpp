// The signal processor as the runtime provides it: its data memory, the
// tables of its vector unit, and the native functions that stand for the
// console's microcode.
#pragma once

#include <divederirid/os_task.hpp>

#include <cstdint>

namespace dideve::rsp {

// Runs a whole task on the console RAM base; 1 means the work is done,
// anything else is a failure.
using microcode_func_t = int32_t(uint8_t* rdram, uint32_t microcode_address);

struct callbacks_t {
    microcode_func_t* (*get_rsp_microcode)(const OSTask* task);
};

// The 4 KB data memory, stored like console RAM: byte A at index A ^ 3.
inline constexpr uint32_t dmem_size = 0x1000;
extern uint8_t dmem[dmem_size];

extern uint16_t rspReciprocals[512];
extern uint16_t rspInverseSquareRoots[512];

void set_callbacks(const callbacks_t& callbacks);
void constants_init();
bool run_task(uint8_t* rdram, const OSTask* task);

} // namespace dideve::rsp

// The audio microcode, run natively on the data memory the task run prepared.
extern "C" int32_t n_aspMain(uint8_t* rdram, uint32_t microcode_address);
