// The two play-end routines that the play table names: a play simply over,
// or a kick or a loose ball that died on or behind the goal line.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t reason_in_end_zone = 3;
constexpr uint32_t reason_play_over = 10;

void end_play(dideve_context* ctx, uint8_t* rdram, uint32_t reason) {
    word(rdram, end_reason) = reason;
    set_result(ctx, reason);
}

} // namespace

// No arguments; v0 the reason written.
extern "C" void ovl_a_func_80325EE4(uint8_t* rdram, dideve_context* ctx) { end_play(ctx, rdram, reason_play_over); }

// A popped-up ball or a snap or pitch that leaves the ball on or behind the
// goal line ends in the end zone; anything else simply ends the play.
extern "C" void ovl_a_func_80325EF4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t kind = word(rdram, ball_mode);
    const bool in_end_zone = signed_word(rdram, ball_spot) <= 0 && (kind == ball_pop_up || kind == ball_snap_or_pitch);
    end_play(ctx, rdram, in_end_zone ? reason_in_end_zone : reason_play_over);
}

// The play table's routine for a step with nothing to do.
extern "C" void ovl_a_func_80326530(uint8_t*, dideve_context*) {}
