// The filter header and the calls through it: every filter of the chain is
// pulled and set through the routine addresses its header holds.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

// The record belongs to the caller and is only filled in here. Both handlers are routine
// addresses, called later by pull_filter and set_parameter, and the zero source marks the head of
// a chain until one is set.
void boot::audio::classic::init_filter(uint8_t* rdram, uint32_t filter, uint32_t pull, uint32_t parameter,
                                       FilterType type) {
    word(rdram, filter + filter::source) = 0;
    word(rdram, filter + filter::pull) = pull;
    word(rdram, filter + filter::parameter) = parameter;
    write_s16(rdram, filter + filter::spare_1, 0);
    write_s16(rdram, filter + filter::spare_2, 0);
    word(rdram, filter + filter::type) = type;
}

// The handler leaves the advanced command pointer in r2, so pulls chain by handing each result on
// as the next cmd. The call reuses the argument registers, so a caller reads its own beforehand.
uint32_t boot::audio::classic::pull_filter(uint8_t* rdram, dideve_context* ctx, uint32_t filter, uint32_t position,
                                           int32_t samples, uint32_t offset, uint32_t cmd) {
    // Four arguments travel in registers and the fifth on the stack, so the frame has to be open
    // before cmd is stored.
    const FrameScope frame(ctx, scratch_records);
    outgoing_argument(rdram, ctx, fifth_argument) = cmd;
    set_arguments(ctx, filter, position, static_cast<uint32_t>(samples), offset);
    call_routine(rdram, ctx, word(rdram, filter + filter::pull));
    return low(ctx->r2);
}

void boot::audio::classic::set_parameter(uint8_t* rdram, dideve_context* ctx, uint32_t filter, int32_t code,
                                         uint32_t value) {
    set_arguments(ctx, filter, static_cast<uint32_t>(code), value);
    call_routine(rdram, ctx, word(rdram, filter + filter::parameter));
}

void boot::audio::classic::forward_to_source(uint8_t* rdram, dideve_context* ctx, uint32_t filter, int32_t code,
                                             uint32_t value) {
    // A zero source ends the chain: the parameter is dropped instead of a handler being fetched
    // from address zero.
    const uint32_t source = word(rdram, filter + filter::source);
    if (source != 0)
        set_parameter(rdram, ctx, source, code, value);
}

// a0 filter, a1 pull handler, a2 parameter handler, a3 type.
extern "C" void alFilterNew(uint8_t* rdram, dideve_context* ctx) {
    init_filter(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6), static_cast<FilterType>(low(ctx->r7)));
}
