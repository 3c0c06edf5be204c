// Calls that depend on the game's state: the ball coming loose or being
// secured, the kind of ball in the air, the play's state, a player's streak
// and a side trailing late in a half.
#include "voices.hpp"

#include <ovl_a/commentary_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr Voice action_voice{effects_bank, 180, effect_first};
constexpr Voice whistle_voice{second_bank, 240, announcer_chatter};
constexpr uint32_t loose_ball_effect = 143;
constexpr uint32_t secured_ball_effect = 148;
constexpr uint32_t whistle = 25;
constexpr uint32_t still_going_call = 178;
constexpr uint32_t two_in_a_row_call = 180;
constexpr uint32_t three_in_a_row_call = 181;
constexpr uint32_t deflected_ball = 5;

// The clock word's minutes and seconds: 0:12 and less is late.
constexpr uint32_t clock_minutes_seconds = 0xFFFF00;
constexpr uint32_t late_clock = 0xC01;
constexpr uint32_t second_quarter = 1;
constexpr uint32_t third_quarter = 2;
constexpr int32_t one_score = 8;

uint32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    return call_with(rdram, ctx, func_8024D508, team);
}

// Sets the whistle or the announcer's word on a held ball; false when
// neither sounds because the play has not started.
bool set_reaction_call(uint8_t* rdram, dideve_context* ctx) {
    if (draw(rdram, ctx, percent) >= 30 || signed_word(rdram, ball_carrier) == -1) {
        set_call(rdram, ctx, whistle_voice, whistle);
        return true;
    }
    if (word(rdram, play_state) < phase_live)
        return false;
    set_call(rdram, ctx, {third_bank, 225, announcer_call}, still_going_call);
    return true;
}

// Draws a pre-play word and sets its call; false for a silent entry.
bool set_pre_play_call(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cue = word(rdram, pre_play_calls + 4 * draw(rdram, ctx, 5));
    if (cue == 0)
        return false;
    set_call(rdram, ctx, aside_voice, cue);
    return true;
}

} // namespace

extern "C" void ovl_a_func_80304A3C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304A3C, 0x80304A3C) {
        open_frame(ctx, cue_frame_size);
        set_call(rdram, ctx, action_voice, loose_ball_effect);
        QUARN_CALL(effect, func_8027BF6C);
        set_drawn_call(rdram, ctx, {0x80334240, 3}, urgent_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_80304AA4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304AA4, 0x80304AA4) {
        open_frame(ctx, cue_frame_size);
        set_call(rdram, ctx, action_voice, secured_ball_effect);
        QUARN_CALL(effect, func_8027BF6C);
        set_drawn_call(rdram, ctx, {0x80334234, 3}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// A deflected ball has its own seven calls; any other ball the ten after them.
extern "C" void ovl_a_func_8030496C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030496C, 0x8030496C) {
        open_frame(ctx, cue_frame_size);
        if (word(rdram, ball + ball_field::kind) == deflected_ball)
            set_drawn_call(rdram, ctx, {0x8033424C, 7}, call_voice);
        else
            set_drawn_call(rdram, ctx, {0x80334268, 10}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_80303A00(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303A00, 0x80303A00) {
        open_frame(ctx, cue_frame_size);
        if (word(rdram, play_state) >= phase_live) {
            set_call(rdram, ctx, whistle_voice, whistle);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

// Mostly the whistle; otherwise, with the ball held, the announcer's word
// during a live or finished play, while before the play the process that
// asked ends without a sound.
extern "C" void ovl_a_func_80303A44(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303A44, 0x80303A44) {
        open_frame(ctx, cue_frame_size);
        if (!set_reaction_call(rdram, ctx)) {
            QUARN_CALL(end, func_80273D04);
            close_frame(ctx, cue_frame_size);
            return;
        }
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// a0: a player. The announcer notes a side whose same player made two,
// three or more plays in a row; v0 = 1 when a call was made.
extern "C" void ovl_a_func_803041C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803041C4, 0x803041C4) {
        open_frame(ctx, cue_frame_size);
        {
            const uint32_t side = word(rdram, player_at(low(ctx->r4)) + player::team);
            const int32_t streak = as_signed(team_stat(rdram, side, stats::player_streak_count));
            if (streak < 2) {
                close_frame(ctx, cue_frame_size);
                set_result(ctx, 0);
                return;
            }
            if (streak == 2)
                set_call(rdram, ctx, call_voice, two_in_a_row_call);
            else if (streak == 3)
                set_call(rdram, ctx, call_voice, three_in_a_row_call);
            else
                set_drawn_call(rdram, ctx, {0x80333FD0, 3}, loud_aside_voice);
        }
        QUARN_CALL(call, func_8027BF6C);
        set_result(ctx, 1);
        close_frame(ctx, cue_frame_size);
    }
}

// In the last twelve seconds of the second and fourth quarters (and of
// overtime) the announcer notes an offence less than one score behind;
// v0 = 1 when it did.
extern "C" void ovl_a_func_80304848(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304848, 0x80304848) {
        open_frame(ctx, cue_frame_size);
        {
            const uint32_t quarter = word(rdram, period_index);
            bool trailing = (word(rdram, game_clock) & clock_minutes_seconds) < late_clock &&
                            (quarter == second_quarter || as_signed(quarter) > as_signed(third_quarter));
            if (trailing) {
                const uint32_t offence = word(rdram, offense_team);
                const int32_t own = as_signed(score_of(rdram, ctx, offence));
                const int32_t other = as_signed(score_of(rdram, ctx, offence == 0 ? 1 : 0));
                trailing = own < other && other - own < one_score;
            }
            if (!trailing) {
                close_frame(ctx, cue_frame_size);
                set_result(ctx, 0);
                return;
            }
            set_drawn_call(rdram, ctx, {0x803342D4, 3}, aside_voice);
        }
        QUARN_CALL(call, func_8027BF6C);
        set_result(ctx, 1);
        close_frame(ctx, cue_frame_size);
    }
}

// Before a play: the trailing-late call, or else now and then a word from a
// table whose empty entries are silence.
extern "C" void ovl_a_func_803047EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803047EC, 0x803047EC) {
        open_frame(ctx, cue_frame_size);
        QUARN_CALL(trailing, ovl_a_func_80304848);
        if (low(ctx->r2) == 0 && set_pre_play_call(rdram, ctx)) {
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}
