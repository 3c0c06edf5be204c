// A small game for the end-to-end resume test: a dispatcher thread that runs
// one frame per pass by waking each game process in turn, and processes
// that work, sleep two calls deep and work again when woken.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace threads_game {

inline constexpr uint32_t globals = 0x80380000;
inline constexpr uint32_t frame = globals + 0x0;         // passes the dispatcher began
inline constexpr uint32_t process_count = globals + 0x4;
inline constexpr uint32_t process_list = globals + 0x8; // console addresses of the process records

// Process record: the game's layout where the save states read it, then this
// game's own words.
inline constexpr uint32_t process_arg = 0x10;
inline constexpr uint32_t process_entry = 0x24;
inline constexpr uint32_t process_thread = 0x30;
inline constexpr uint32_t process_total = 0x60;
inline constexpr uint32_t process_mix = 0x64;
inline constexpr uint32_t process_steps = 0x68;
inline constexpr uint32_t process_size = 0x80;

inline constexpr int32_t process_priority = 20;

} // namespace threads_game

extern "C" {
void func_80000400(uint8_t* rdram, dideve_context* ctx); // the dispatcher's entry
void func_80000420(uint8_t* rdram, dideve_context* ctx); // a process's entry: steps forever
void func_80000440(uint8_t* rdram, dideve_context* ctx); // one step: work, sleep, work
void process_sleep(uint8_t* rdram, dideve_context* ctx); // parks the calling process until woken

// Runtime and product calls, provided by the test: the save-state tick at the
// top of every dispatcher pass, and the product's thread start and stop.
void test_frame_tick(uint8_t* rdram, dideve_context* ctx);
void test_start_thread(uint8_t* rdram, dideve_context* ctx);
void test_stop_self(uint8_t* rdram, dideve_context* ctx);
}
