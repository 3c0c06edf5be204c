// Console time: the count register and the OS time, both derived from the
// host's steady clock counted from program start at the console's rate of
// 46,875,000 ticks per second.
#pragma once

#include <divederirid/context.hpp>

#include <chrono>
#include <cstdint>

namespace divederirid {

inline constexpr uint64_t ticks_per_millisecond = 46875;

std::chrono::steady_clock::time_point get_start();
std::chrono::nanoseconds time_since_start();

uint64_t duration_to_ticks(std::chrono::nanoseconds duration);
std::chrono::microseconds ticks_to_duration(uint64_t ticks);
std::chrono::steady_clock::time_point ticks_to_time_point(uint64_t ticks);
uint64_t ticks_now();

void sleep_milliseconds(uint32_t milliseconds);
void sleep_until(std::chrono::steady_clock::time_point time);

// Game pacing runs at real speed in this build.
uint32_t get_speed_multiplier();

} // namespace divederirid

uint32_t osGetCount();
uint64_t osGetTime();
void osSetTime(uint64_t time);

extern "C" {
void osGetCount_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetCount_dideve(uint8_t* rdram, dideve_context* ctx);
void osGetTime_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetTime_dideve(uint8_t* rdram, dideve_context* ctx);
}
