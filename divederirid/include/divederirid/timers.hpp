// One-shot and periodic console timers, run by one host thread that posts
// each expiry as a must-deliver external message.
#pragma once

#include <divederirid/console_records.hpp>

#include <cstdint>

namespace divederirid {

// Starts the detached "Timer Thread", which runs for the life of the process;
// later calls find it running.
void init_timers(uint8_t* rdram);

} // namespace divederirid

int32_t osSetTimer(uint8_t* rdram, int32_t t, uint64_t countdown, uint64_t interval, int32_t mq, uint32_t msg);
int32_t osStopTimer(uint8_t* rdram, int32_t t);

extern "C" {
void osSetTimer_dideve(uint8_t* rdram, dideve_context* ctx);
void osStopTimer_dideve(uint8_t* rdram, dideve_context* ctx);
}
