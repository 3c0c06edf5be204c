// The pool of timed parameter events: a free list linked through each
// record's first word.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

uint32_t boot::audio::allocate_event(uint8_t* rdram) {
    return take_event(rdram, synth_driver(rdram) + driver::free_events);
}

void boot::audio::free_event(uint8_t* rdram, uint32_t event_record) {
    give_back_event(rdram, synth_driver(rdram) + driver::free_events, event_record);
}

// v0 = an event with next = 0, or 0 when none is free.
extern "C" void n_allocParam(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, allocate_event(rdram)); }

// a0 event.
extern "C" void n_freeParam(uint8_t* rdram, dideve_context* ctx) { free_event(rdram, low(ctx->r4)); }
