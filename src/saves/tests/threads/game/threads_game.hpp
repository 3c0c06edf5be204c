// A small game for the save-state tests on the real runtime. Its dispatcher
// stands in for the game's process dispatcher: at the top of every pass it
// lets the test look at the frame, then calls the save-state tick with an
// empty call-site stack; then it hands a frame message to a receiver thread
// and wakes the processes of the game's process list in turn whose sleep is
// over. Processes park two and three calls deep (one through a function
// address read from its record, and only every other frame), and a third
// process is created mid-game. A poller, outranked by the dispatcher, which
// never blocks, runs only in the steps a test gives it.
#pragma once

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <cstdint>

namespace threads_game {

// The game's process list head, where the save states walk it.
using main_segment::process_list;

inline constexpr uint32_t globals = dideve::memory::console_base + 0x380100;
inline constexpr uint32_t frame = globals + 0x0;          // passes the dispatcher began
inline constexpr uint32_t receiver_queue = globals + 0x4; // the receiver's message queue
inline constexpr uint32_t receiver_mix = globals + 0x8;   // what the receiver made of its messages
inline constexpr uint32_t spawn_frame = globals + 0xC;    // the frame that creates the spawned process
inline constexpr uint32_t spawn_record = globals + 0x10;  // its process record
inline constexpr uint32_t spawn_stack = globals + 0x14;   // the top of its stack
inline constexpr uint32_t seed = globals + 0x18;          // mixed into every process's work
inline constexpr uint32_t poller_queue = globals + 0x1C;  // the queue the poller polls

// Process record: the game's layout where the save states read it, then this
// game's own words.
inline constexpr uint32_t process_next = 0x00;
inline constexpr uint32_t process_arg = 0x10;
inline constexpr uint32_t process_entry = 0x24;
inline constexpr uint32_t process_thread = 0x30;
inline constexpr uint32_t process_total = 0x60;
inline constexpr uint32_t process_mix = 0x64;
inline constexpr uint32_t process_steps = 0x68;
inline constexpr uint32_t process_step_function = 0x6C; // console address of the step
inline constexpr uint32_t process_sleep_frames = 0x70;  // frames it sleeps between steps
inline constexpr uint32_t process_countdown = 0x74;     // frames of its sleep still to go
inline constexpr uint32_t process_size = 0x80;

inline constexpr int32_t dispatcher_priority = 10;
inline constexpr int32_t receiver_priority = 15;
inline constexpr int32_t poller_priority = 5;
inline constexpr int32_t process_priority = 20;
inline constexpr int32_t spawned_thread_id = 40;

} // namespace threads_game

extern "C" {
// Registered in this order, so each runs at the console address its name gives.
void func_80000400(uint8_t* rdram, dideve_context* ctx); // the dispatcher's entry
void func_80000420(uint8_t* rdram, dideve_context* ctx); // a process: steps forever
void func_80000440(uint8_t* rdram, dideve_context* ctx); // one step: work, sleep, work
void process_sleep(uint8_t* rdram, dideve_context* ctx); // parks the calling process until woken
void func_80000480(uint8_t* rdram, dideve_context* ctx); // a process: steps one call deeper
void func_800004A0(uint8_t* rdram, dideve_context* ctx); // work, then the record's step function
void func_800004C0(uint8_t* rdram, dideve_context* ctx); // the receiver: waits for frame messages
void func_800004E0(uint8_t* rdram, dideve_context* ctx); // the poller: polls at two points, never blocks

// Provided by the test: its look at every pass before the tick, and the
// product's thread start and stop.
void test_pass(uint8_t* rdram, dideve_context* ctx);
void test_start_thread(uint8_t* rdram, dideve_context* ctx);
void test_stop_self(uint8_t* rdram, dideve_context* ctx);
}
