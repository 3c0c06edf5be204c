// The doubly linked lists of the synthesizers' voices: each member starts
// with its own link, a list is headed by a link whose next is its first;
// and the singly linked pools of parameter events.
#include "audio_code.hpp"
#include "records.hpp"

using namespace boot;
using namespace boot::audio;

void boot::audio::link_after(uint8_t* rdram, uint32_t member, uint32_t after) {
    const uint32_t following = word(rdram, after + link::next);
    word(rdram, member + link::next) = following;
    word(rdram, member + link::previous) = after;
    if (following != 0)
        word(rdram, following + link::previous) = member;
    word(rdram, after + link::next) = member;
}

// The member's own two words keep their old values.
void boot::audio::unlink(uint8_t* rdram, uint32_t member) {
    const uint32_t following = word(rdram, member + link::next);
    const uint32_t preceding = word(rdram, member + link::previous);
    if (following != 0)
        word(rdram, following + link::previous) = preceding;
    if (preceding != 0)
        word(rdram, preceding + link::next) = following;
}

uint32_t boot::audio::take_event(uint8_t* rdram, uint32_t pool) {
    const uint32_t e = word(rdram, pool);
    if (e == 0)
        return 0;
    word(rdram, pool) = word(rdram, e + event::next);
    word(rdram, e + event::next) = 0;
    return e;
}

void boot::audio::give_back_event(uint8_t* rdram, uint32_t pool, uint32_t event_record) {
    word(rdram, event_record + event::next) = word(rdram, pool);
    word(rdram, pool) = event_record;
}

// a0 link to insert, a1 link to insert after.
extern "C" void alLink(uint8_t* rdram, dideve_context* ctx) { link_after(rdram, low(ctx->r4), low(ctx->r5)); }

// a0 link.
extern "C" void alUnlink(uint8_t* rdram, dideve_context* ctx) { unlink(rdram, low(ctx->r4)); }
