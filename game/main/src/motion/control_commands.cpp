// Motion-script commands that steer the script: ending it, its flags, and
// jumps, plain or on a condition.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

void jump_to(uint8_t* rdram, uint32_t channel, uint32_t address) {
    channel_word(rdram, channel, motion_channel::cursor) = address;
}

// Reads the jump address and takes it when `taken`; otherwise the script
// goes on after it.
void jump_if(uint8_t* rdram, uint32_t channel, bool taken) {
    const uint32_t address = read_word(rdram, channel);
    if (taken)
        jump_to(rdram, channel, address);
}

// The list of animation numbers at the cursor, ended by the jump address
// (the first word with bit 31 set): jumps when the channel's animation is
// listed as often as `when_listed` asks. A list that console RAM ends first
// is bad script data: false, and the thread stops.
bool jump_on_list(uint8_t* rdram, uint32_t channel, bool when_listed) {
    const uint32_t end = list_end(rdram, channel_word(rdram, channel, motion_channel::cursor));
    if (end == 0)
        return false;
    const uint32_t anim = channel_word(rdram, channel, motion_channel::anim_id);
    bool listed = false;
    while (channel_word(rdram, channel, motion_channel::cursor) != end)
        listed = read_word(rdram, channel) == anim || listed;
    jump_if(rdram, channel, listed == when_listed);
    return true;
}

} // namespace

extern "C" {

void func_8027DC7C(uint8_t*, dideve_context*) {}

// The script has ended: the channel halts.
void func_8027DC84(uint8_t* rdram, dideve_context* ctx) { set_flags(rdram, low(ctx->r5), seq_flag::halted); }

// u32 W: the low half of the flags becomes W's; the modes of the upper half
// can only be added.
void func_8027E39C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    const uint32_t flags = read_word(rdram, channel);
    uint32_t& current = channel_word(rdram, channel, motion_channel::seq_flags);
    current = flags | (current & seq_flag::modes);
}

// u32 A: jump.
void func_8027E3F4(uint8_t* rdram, dideve_context* ctx) { jump_if(rdram, low(ctx->r5), true); }

// u32 A: jump if the last tested call returned 0.
void func_8027F840(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    jump_if(rdram, channel, has_flags(rdram, channel, seq_flag::call_returned_zero));
}

// u32 A: jump unless the last tested call returned 0.
void func_8027F898(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    jump_if(rdram, channel, !has_flags(rdram, channel, seq_flag::call_returned_zero));
}

// u32 M, u32 A: jump if any flag of M is set.
void func_8027F9DC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    const uint32_t mask = read_word(rdram, channel);
    jump_if(rdram, channel, has_flags(rdram, channel, mask));
}

} // extern "C"

// u32 n, ..., u32 A: jump if the animation is listed.
extern "C" void func_8027F8F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027F8F0, 0x8027F8F0) {
        if (!jump_on_list(rdram, low(ctx->r5), true)) {
            QUARN_BLOCK(halt, halt_for_good);
        }
    }
}

// u32 n, ..., u32 A: jump unless the animation is listed.
extern "C" void func_8027F960(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027F960, 0x8027F960) {
        if (!jump_on_list(rdram, low(ctx->r5), false)) {
            QUARN_BLOCK(halt, halt_for_good);
        }
    }
}
