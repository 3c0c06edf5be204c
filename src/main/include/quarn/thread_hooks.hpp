// The game's thread management, patched to native calls that add what the
// plain console calls lack; the overlay bookkeeping of code loads; and the
// game entry's start-up callback.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osSetThreadPri(uint8_t* rdram, dideve_context* ctx);
void quarn_osYieldThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osDestroyThread(uint8_t* rdram, dideve_context* ctx);
void osViGetCurrentLine_dideve(uint8_t* rdram, dideve_context* ctx);

// 1 stopped, 2 runnable, 4 running, 8 waiting.
int32_t quarn_libultra_thread_state(uint8_t* rdram, int32_t thread);
// The return address of the stop call, 0 when the thread was never stopped.
uint32_t quarn_thread_stopped_by(int32_t thread, int32_t* stopper);
void quarn_on_code_dma(uint8_t* rdram, uint32_t rom_address, uint32_t load_address, uint32_t size);
void quarn_overlay_current(int32_t* overlay, int32_t* stadium);
void quarn_overlay_load(int32_t overlay, int32_t stadium);
int32_t quarn_cop0_count();
}

namespace quarn {

void on_init(uint8_t* rdram, dideve_context* ctx);
// The VI line for a steady-clock time in nanoseconds: 0 to 524, once per
// 16,683 microseconds.
uint32_t vi_line_at(uint64_t steady_ns);

} // namespace quarn
