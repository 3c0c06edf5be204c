// The chance routines of the players' behaviour tables: reactions the ball
// holder or the receiver thrown to may play after a play, started only when
// every condition holds and the percentage draw succeeds; two chance tests,
// a bounded random number and two routines that do nothing.
#include "script_routines.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t percent = 100;
constexpr uint32_t holder_chance = 30;
constexpr uint32_t after_play_chance = 40;
constexpr uint32_t missed_pass_chance = 50;
constexpr uint32_t marked_chance = 70;
constexpr uint32_t react_scripts_count = 3;
constexpr uint32_t missed_pass_scripts_count = 2;
constexpr uint32_t running_mode = 5;

bool rolled_below(uint8_t* rdram, dideve_context* ctx, uint32_t chance) { return draw(rdram, ctx, percent) < chance; }

bool holder_after_play(uint8_t* rdram, uint32_t record) {
    return word(rdram, play_state) != phase_live && field(rdram, record, player::mode) == running_mode &&
           is_holder(rdram, record) && word(rdram, play_state) == phase_over && word(rdram, reaction_done) == 0;
}

bool missed_receiver(uint8_t* rdram, uint32_t record) {
    return index_of(rdram, record) == word(rdram, ball_target) && word(rdram, play_state) == phase_over &&
           word(rdram, ball_mode) == ball_pass && !ball_held(rdram) && word(rdram, reaction_done) == 0;
}

} // namespace

extern "C" {

// The ball holder, three times in ten.
void ovl_a_func_802FD1F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD1F8, 0x802FD1F8) {
        {
            const uint32_t record = script_player(ctx);
            if (!is_holder(rdram, record) || !rolled_below(rdram, ctx, holder_chance))
                return;
            set_random_script(rdram, ctx, record, react_scripts_a, react_scripts_count);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The ball holder outside a live play, three times in ten.
void ovl_a_func_802FD260(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD260, 0x802FD260) {
        {
            const uint32_t record = script_player(ctx);
            if (word(rdram, play_state) == phase_live || !is_holder(rdram, record) ||
                !rolled_below(rdram, ctx, holder_chance))
                return;
            set_random_script(rdram, ctx, record, react_scripts_b, react_scripts_count);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The running ball holder once the play is over, once a play.
void ovl_a_func_802FD2D8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD2D8, 0x802FD2D8) {
        {
            const uint32_t record = script_player(ctx);
            if (!holder_after_play(rdram, record) || !rolled_below(rdram, ctx, after_play_chance))
                return;
            word(rdram, reaction_done) = 1;
            set_random_script(rdram, ctx, record, react_scripts_c, react_scripts_count);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The receiver of a pass nobody caught once the play is over, once a play.
void ovl_a_func_802FD380(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD380, 0x802FD380) {
        {
            const uint32_t record = script_player(ctx);
            if (!missed_receiver(rdram, record) || !rolled_below(rdram, ctx, missed_pass_chance))
                return;
            word(rdram, reaction_done) = 1;
            set_random_script(rdram, ctx, record, react_scripts_d, missed_pass_scripts_count);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// Outside a live play: yes for a player whose item was knocked off; for the
// ball holder seven times in ten; else no.
void ovl_a_func_802FD430(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    if (word(rdram, play_state) == phase_live)
        return answer(ctx, false);
    if (has(rdram, record, player::draw_flags, draw_item_knocked_off))
        return answer(ctx, true);
    if (!is_holder(rdram, record))
        return answer(ctx, false);
    answer(ctx, rolled_below(rdram, ctx, marked_chance));
}

// a1 percent: yes that often.
void ovl_a_func_802FD1CC(uint8_t* rdram, dideve_context* ctx) {
    const int32_t chance = as_signed(low(ctx->r5));
    answer(ctx, as_signed(draw(rdram, ctx, percent)) < chance);
}

// a1 n: a random number modulo n, with the sign of the number. A modulus
// of 0 would trap: the only value every range holds, 0, is the answer.
void ovl_a_func_802FD17C(uint8_t* rdram, dideve_context* ctx) {
    const int32_t n = as_signed(low(ctx->r5));
    const int32_t number = as_signed(call_with(rdram, ctx, rand_dideve));
    // The generator's numbers are never the smallest integer, so n = -1
    // cannot overflow the division: its remainder is 0.
    set_result(ctx, static_cast<uint32_t>(n == 0 ? 0 : number % n));
}

void ovl_a_func_802FCF34(uint8_t*, dideve_context*) {}
void ovl_a_func_802FD174(uint8_t*, dideve_context*) {}
}
