/*
 * Derives the console's clock from the host's steady clock, as ticks elapsed since start_time. The
 * settable time is that count less os_time_offset, so osSetTime moves what osGetTime returns but
 * leaves osGetCount alone. The register forms carry a 64-bit time as two words, the high one
 * first.
 */
#include <divederirid/console_time.hpp>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono;

const steady_clock::time_point start_time = steady_clock::now();
std::atomic<uint64_t> os_time_offset{0};

int32_t upper_word(uint64_t value) { return static_cast<int32_t>(value >> 32); }
int32_t lower_word(uint64_t value) { return static_cast<int32_t>(value); }

} // namespace

steady_clock::time_point divederirid::get_start() { return start_time; }

nanoseconds divederirid::time_since_start() { return steady_clock::now() - start_time; }

// Cut to whole microseconds first, then scaled, truncating at each step: the
// console's rate is 46,875 ticks per millisecond.
uint64_t divederirid::duration_to_ticks(nanoseconds duration) {
    // 1999 ns is cut to 1 microsecond, which gives 46 ticks.
    const uint64_t microseconds = static_cast<uint64_t>(duration.count()) / 1000;
    return microseconds * ticks_per_millisecond / 1000;
}

microseconds divederirid::ticks_to_duration(uint64_t ticks) {
    // Truncates as well, so a round trip can lose time: those 46 ticks come back as 0
    // microseconds.
    return microseconds(ticks * 1000 / ticks_per_millisecond);
}

steady_clock::time_point divederirid::ticks_to_time_point(uint64_t ticks) {
    return start_time + ticks_to_duration(ticks);
}

uint64_t divederirid::ticks_now() { return duration_to_ticks(time_since_start()); }

void divederirid::sleep_milliseconds(uint32_t milliseconds) {
    if (milliseconds == 0) {
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void divederirid::sleep_until(steady_clock::time_point time) { std::this_thread::sleep_until(time); }

uint32_t divederirid::get_speed_multiplier() { return 1; }

// Keeps the low 32 bits, which wrap about every 91 seconds.
uint32_t osGetCount() { return static_cast<uint32_t>(divederirid::ticks_now()); }

uint64_t osGetTime() { return divederirid::ticks_now() - os_time_offset.load(); }

// A time ahead of the tick count wraps the offset, and the subtraction in osGetTime wraps it back:
// 1000 set at tick 400 reads 1050 at tick 450.
void osSetTime(uint64_t time) { os_time_offset.store(divederirid::ticks_now() - time); }

extern "C" void osGetCount_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = osGetCount(); }

// The count register runs from the host clock and cannot be set.
extern "C" void osSetCount_dideve(uint8_t*, dideve_context*) {}

extern "C" void osGetTime_dideve(uint8_t*, dideve_context* ctx) {
    const uint64_t time = osGetTime();
    // Each half is sign-extended, the way a 64-bit register holds a 32-bit word.
    ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(upper_word(time)));
    ctx->r3 = static_cast<uint64_t>(static_cast<int64_t>(lower_word(time)));
}

extern "C" void osSetTime_dideve(uint8_t*, dideve_context* ctx) {
    // The mask strips the sign extension from r5, whose upper ones would otherwise overwrite the
    // high word.
    osSetTime((ctx->r4 << 32) | (ctx->r5 & 0xFFFFFFFFu));
}
