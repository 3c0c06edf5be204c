#include <divederirid/events.hpp>
#include <divederirid/rsp.hpp>

namespace divederirid::rsp {

namespace {
callbacks_t rsp_callbacks{};
}

void set_callbacks(const callbacks_t& callbacks) { rsp_callbacks = callbacks; }

void init() {
    if (rsp_callbacks.init != nullptr) {
        rsp_callbacks.init();
    }
}

bool run_task(uint8_t* rdram, const OSTask* task) { return rsp_callbacks.run_task(rdram, task); }

} // namespace divederirid::rsp

// Loading is part of running a task, and tasks are never interrupted, so
// only the start does anything: it hands the task on and returns at once.
extern "C" void osSpTaskLoad_dideve(uint8_t*, dideve_context*) {}

extern "C" void osSpTaskStartGo_dideve(uint8_t* rdram, dideve_context* ctx) {
    divederirid::submit_rsp_task(rdram, static_cast<uint32_t>(ctx->r4));
}

extern "C" void osSpTaskYield_dideve(uint8_t*, dideve_context*) {}

extern "C" void osSpTaskYielded_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }

extern "C" void __osSpSetPc_dideve(uint8_t*, dideve_context*) {}
