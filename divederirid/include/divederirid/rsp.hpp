// The console OS layer's side of the signal processor: the table through
// which it runs non-graphics tasks, and the game's task calls.
#pragma once

#include <divederirid/context.hpp>
#include <divederirid/os_task.hpp>

#include <cstdint>

namespace divederirid::rsp {

struct callbacks_t {
    void (*init)();
    bool (*run_task)(uint8_t* rdram, const OSTask* task);
};

void set_callbacks(const callbacks_t& callbacks);
// Runs the table's `init` when there is one; the graphics thread calls it
// once before any task can arrive.
void init();
bool run_task(uint8_t* rdram, const OSTask* task);

} // namespace divederirid::rsp

extern "C" {
void osSpTaskLoad_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskStartGo_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskYield_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskYielded_dideve(uint8_t* rdram, dideve_context* ctx);
void __osSpSetPc_dideve(uint8_t* rdram, dideve_context* ctx);
}
