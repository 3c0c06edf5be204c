// Processes for the resume test: each works, sleeps two calls deep inside
// process_sleep and works again when woken, on a state block whose address
// is its argument word 0.
#pragma once

#include <game_code.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

namespace resume_game {

// The processes' code lies at the console addresses their call sites name,
// so that a process's entry word is the function of its outermost site, as
// for the game's own processes. A console that runs them loads `section()`.
inline constexpr uint32_t worker_entry = 0x807F0000;
inline constexpr uint32_t step_function = 0x807F0040;
inline constexpr uint32_t call_entry = 0x807F0080;
inline constexpr uint32_t kill_later_entry = 0x807F00C0;
game_code::Section section();

inline constexpr uint32_t state_total = 0x0;
inline constexpr uint32_t state_mix = 0x4;
inline constexpr uint32_t state_steps = 0x8;
inline constexpr uint32_t state_size = 0x10;

} // namespace resume_game

extern "C" {
void resume_worker(uint8_t* rdram, dideve_context* ctx); // the process entry: steps for ever
void resume_step(uint8_t* rdram, dideve_context* ctx);   // work, sleep one tick, work
// The process entry that calls one game routine: argument word 0 is a
// block of its address, a0-a3 and the word at sp+0x10.
void resume_call(uint8_t* rdram, dideve_context* ctx);
// The process entry that sleeps, then kills and ends. Its argument word 0
// is a block: the ticks it sleeps and the id of the processes it kills.
void resume_kill_later(uint8_t* rdram, dideve_context* ctx);
}
