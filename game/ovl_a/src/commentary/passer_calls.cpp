// The passer holding the ball: the announcer remarks once, by chance, on
// each of three kinds of action after a drawn number of ticks of it, and
// calls the passer's side every so often while he does anything else.
#include "commentary.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/play_call_names.hpp>

using namespace ovl_a;
using namespace ovl_a::commentary;

namespace {

// The frame: the passer, the three thresholds, their counters and the
// countdown of the side's call.
constexpr uint32_t passer_frame_size = outgoing_area + 0x20;
// The frame holds a player index here, not a record address, and passer() turns it into a record
// on each use.
constexpr uint32_t frame_passer = outgoing_area;
// Three words, one for each of rolling, move_21 and move_27, as are the counters after them. Both
// are indexed by the Watched value, so that enum's order is part of the frame layout and `other`
// must stay last.
constexpr uint32_t frame_thresholds = outgoing_area + 0x04;
constexpr uint32_t frame_counters = outgoing_area + 0x10;
constexpr uint32_t frame_countdown = outgoing_area + 0x1C;

constexpr uint32_t snap_holder_role = 5;
constexpr uint32_t no_passer_calls = 0x6;
constexpr uint32_t loose_ball_play = 0x8000;
constexpr int32_t first_countdown = 35;
constexpr int32_t next_countdown = 160;
constexpr uint32_t chance = 44;
constexpr Voice passer_voice{commentary_bank, 240, 0xE28F};
constexpr Voice side_voice{0, 240, 0xE294};
constexpr uint32_t side_call = 10;

// The three actions watched: moves above 34, and moves 21 and 27.
enum Watched : uint32_t { rolling, move_21, move_27, other };

uint32_t passer(uint8_t* rdram, dideve_context* ctx) { return player_at(frame_word(rdram, ctx, frame_passer)); }

bool calls_off(uint8_t* rdram) {
    const uint32_t play = team_word(rdram, side_play, word(rdram, offense_team));
    return (word(rdram, play + 4) & no_passer_calls) != 0;
}

// A carrier of -1 ends the watch only while the loose ball flag is clear; with the flag set the
// loop goes on although nobody has the ball.
bool passer_done(uint8_t* rdram) {
    return (signed_word(rdram, ball_carrier) == -1 && (word(rdram, play_flags) & loose_ball_play) == 0) ||
           word(rdram, play_state) == phase_over;
}

Watched watched(int32_t move) {
    // Move 34 itself is not rolling: 34 gives other, 35 gives rolling.
    if (move > 34)
        return rolling;
    if (move == 21)
        return move_21;
    if (move == 27)
        return move_27;
    return other;
}

// One tick's call, if any.
bool set_passer_call(uint8_t* rdram, dideve_context* ctx) {
    const Watched kind = watched(signed_word(rdram, passer(rdram, ctx) + player::stick_zone));
    if (kind == other) {
        uint32_t& countdown = frame_word(rdram, ctx, frame_countdown);
        // The countdown falls only on ticks spent in none of the watched moves. From 35 it reaches
        // 0 on the 35th such tick, which makes the first side call; each later one takes 160 more.
        countdown -= 1;
        if (as_signed(countdown) > 0)
            return false;
        countdown = next_countdown;
        // A copy, because the bank depends on which team has the ball and is filled in at the
        // moment of the call.
        Voice voice = side_voice;
        voice.bank = offense_speech_bank(rdram);
        set_call(rdram, ctx, voice, side_call);
        return true;
    }
    uint32_t& count = frame_word(rdram, ctx, frame_counters + 4 * kind);
    // The count is not cleared when the passer changes moves, so several short spells of one move
    // add up toward its threshold.
    count += 1;
    // Testing for equality lets each kind reach its draw on one tick only. A draw of 44 or less
    // speaks; a higher one loses that remark for the rest of the watch.
    if (count != frame_word(rdram, ctx, frame_thresholds + 4 * kind) || draw(rdram, ctx, percent) > chance)
        return false;
    if (kind == rolling)
        set_drawn_call(rdram, ctx, {0x80333EA8, 3}, passer_voice);
    else
        set_call(rdram, ctx, passer_voice, kind == move_21 ? 25 : 26);
    return true;
}

void draw_thresholds(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t rolling_ticks = draw(rdram, ctx, 80);
    // With a draw from 0 to 79, the threshold lies between 30 and 109 ticks; the two below lie
    // between 20 and 84.
    frame_word(rdram, ctx, frame_thresholds) = rolling_ticks + 30;
    const uint32_t ticks_21 = draw(rdram, ctx, 65);
    frame_word(rdram, ctx, frame_thresholds + 4) = ticks_21 + 20;
    const uint32_t ticks_27 = draw(rdram, ctx, 65);
    frame_word(rdram, ctx, frame_thresholds + 8) = ticks_27 + 20;
    for (uint32_t kind = rolling; kind < other; ++kind)
        frame_word(rdram, ctx, frame_counters + 4 * kind) = 0;
    frame_word(rdram, ctx, frame_countdown) = static_cast<uint32_t>(first_countdown);
}

bool still_holding(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, passer(rdram, ctx) + player::mode) == snap_holder_role;
}

} // namespace

// Argument word 0: the player given the snapped ball.
extern "C" void ovl_a_func_8030552C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030552C, 0x8030552C) {
        open_frame(ctx, passer_frame_size);
        frame_word(rdram, ctx, frame_passer) = word(rdram, low(ctx->r4));
        // This comes before the test of whether calls are wanted, so the three draws are used up
        // even on a play that stays silent.
        draw_thresholds(rdram, ctx);
        if (!calls_off(rdram) && still_holding(rdram, ctx)) {
            while (!passer_done(rdram)) {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                if (set_passer_call(rdram, ctx)) {
                    QUARN_CALL(call, func_8027BF6C);
                }
                // Tested after the sleep and the call, so a passer who leaves the holder's mode
                // ends the process without another sleep.
                if (!still_holding(rdram, ctx))
                    break;
            }
        }
        close_frame(ctx, passer_frame_size);
    }
}
