// A small game for the resume tests: tallies kept in console RAM by
// functions that call each other, block and park like game processes do.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

// A tally record: +0 count, +4 sum, +8 console address of a step function.
namespace test_game {
inline constexpr uint32_t tally_count = 0x0;
inline constexpr uint32_t tally_sum = 0x4;
inline constexpr uint32_t tally_step_function = 0x8;
// `nest` marks each level it returns through here.
inline constexpr uint32_t nest_marks = dideve::memory::console_base + 0x300000;
} // namespace test_game

extern "C" {
// One step: count + 1, park, count * 3; returns the count.
void func_80100100(uint8_t* rdram, dideve_context* ctx);
// Two steps, their results added to the sum.
void func_80100200(uint8_t* rdram, dideve_context* ctx);
// A step through the record's step function, then a blocking receive whose
// message is added to the sum.
void func_80100300(uint8_t* rdram, dideve_context* ctx);
// a0 levels of recursion, then a park.
void func_80100400(uint8_t* rdram, dideve_context* ctx);
// Two steps with the record kept in the frame between them.
void func_80100600(uint8_t* rdram, dideve_context* ctx);
// Step functions reached only through their console address.
void func_80100500(uint8_t* rdram, dideve_context* ctx);

// Runtime calls, provided by each test.
void test_recv(uint8_t* rdram, dideve_context* ctx);
void test_stop(uint8_t* rdram, dideve_context* ctx);
}
