// The screen-fade state that screens set before they fade in and out. It
// only keeps state: screens time their fades with their own sleeps.
#include "main_code.hpp"

using namespace main_segment;

namespace {

void start_fade(uint8_t* rdram, float target, float step, uint32_t frames, uint32_t done) {
    single(rdram, fade_step) = step;
    single(rdram, fade_target) = target;
    word(rdram, fade_frames) = frames;
    word(rdram, fade_done) = done;
}

} // namespace

// f12 target, a1 frames, a2 done function; a fade to the target already set
// changes nothing, not even the done function.
extern "C" void func_8027BAB8(uint8_t* rdram, dideve_context* ctx) {
    const float target = ctx->f12.fl;
    if (target == single(rdram, fade_target))
        return;
    const float frames = static_cast<float>(as_signed(low(ctx->r5)));
    start_fade(rdram, target, (target - single(rdram, fade_level)) / frames, low(ctx->r5), low(ctx->r6));
}

extern "C" void func_8027BB48(uint8_t* rdram, dideve_context* ctx) {
    if (single(rdram, fade_target) != 1.0f)
        start_fade(rdram, 1.0f, 1.0f - single(rdram, fade_level), 1, 0);
    set_result(ctx, 1);
}

// A target of 0.0 of either sign counts as black already.
extern "C" void fade_set_a8000228(uint8_t* rdram, dideve_context* ctx) {
    if (single(rdram, fade_target) != 0.0f)
        start_fade(rdram, 0.0f, -single(rdram, fade_level), 1, 0);
    set_result(ctx, 1);
}
