// The announcer before a snap: at most one call about the situation, taken
// in a fixed order from the kickoff, a fake, a fourth down, the try, goal
// to go, the yard line of a new spot, a fresh series, the down and last the
// score. A yard line is called once until the ball moves.
#include "team_call_wait.hpp"
#include "voices.hpp"

#include <ovl_a/commentary_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// Cue tables of the overlay's data: the fourth-down calls, the goal-to-go
// and the plain calls by down, the calls of a blowout and, by the margin,
// those of a side that leads and of a side that trails (0 silence).
constexpr CallTable fourth_down_calls{0x80333E44, 7};
constexpr CallTable blowout_calls{0x803342A4, 3};

constexpr uint32_t speech_volume = 240;
constexpr Voice kickoff_voice{commentary_bank, full_volume, announcer_aside};
constexpr Voice kickoff_team_voice{third_bank, full_volume, announcer_call};
constexpr Voice fake_voice{commentary_bank, speech_volume, announcer_chatter};
constexpr Voice fourth_down_voice{commentary_bank, speech_volume, announcer_call};
constexpr Voice own_end_voice{third_bank, speech_volume, announcer_chatter};
constexpr uint32_t announcer_filler = 0xE28F;
constexpr Voice try_voice{commentary_bank, speech_volume, announcer_filler};
constexpr Voice second_filler_voice{third_bank, speech_volume, announcer_filler};
constexpr Voice yard_line_voice{third_bank, speech_volume, announcer_chatter};
constexpr Voice series_voice{second_bank, speech_volume, announcer_chatter};
constexpr Voice down_voice{second_bank, speech_volume, announcer_filler};
constexpr Voice score_voice{third_bank, speech_volume, announcer_aside};

constexpr uint32_t kickoff_quiet_odds = 39;
constexpr uint32_t kickoff_call_odds = 70;
constexpr uint32_t kickoff_call = 86;
constexpr uint32_t kickoff_team_call = 184;
constexpr uint32_t fake_flag = 0x4;
constexpr uint32_t kick_plays = 0x36;
constexpr uint32_t fake_call = 111;
constexpr int32_t own_end_zone = 20;
constexpr uint32_t own_end_call = 38;
constexpr uint32_t try_call_odds = 55;
constexpr uint32_t try_calls[2] = {103, 219};
constexpr int32_t goal_to_go = 99;
constexpr int32_t near_the_goal = 86;
constexpr uint32_t second_and_goal_odds = 34;
constexpr uint32_t second_and_goal_call = 132;
constexpr int32_t yard_line_step = 5;
constexpr int32_t last_called_yard_line = 50;
constexpr uint32_t first_yard_line_call = 190;
constexpr int32_t series_length = 30;
constexpr uint32_t series_call_odds = 60;
constexpr uint32_t series_calls[2] = {29, 25};
constexpr uint32_t down_call_odds = 60;
constexpr uint32_t score_call_odds = 90;
constexpr uint32_t tied_call = 135;
constexpr int32_t blowout = 29;
constexpr uint32_t play_ended_flags = 0x4400;
constexpr uint32_t first_wait = 3;

// The frame: the call's arguments, the draw kept from the start, the
// margin and what comes next.
constexpr uint32_t frame_size = cue_frame_size + 0x0C;
constexpr uint32_t frame_draw = cue_frame_size;
constexpr uint32_t frame_margin = cue_frame_size + 0x04;
constexpr uint32_t frame_next = cue_frame_size + 0x08;

uint32_t offence(uint8_t* rdram) { return word(rdram, offense_team); }

int32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

void set_team_name(uint8_t* rdram, dideve_context* ctx, uint32_t volume, uint32_t flags) {
    set_call(rdram, ctx, {team_word(rdram, team_speech_bank, offence(rdram)), volume, flags}, team_name_cue);
}

enum class Next { call, end, score };

// The situation's call (its arguments set), the end, or on to the score.
Next situation_call(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t kept = frame_word(rdram, ctx, frame_draw);
    const uint32_t record = team_word(rdram, side_play, offence(rdram));
    const uint32_t kick_flags = word(rdram, record + 4);
    const int32_t spot = signed_word(rdram, scrimmage_yard);
    const int32_t to_gain = signed_word(rdram, first_down_yard);
    const uint32_t the_down = word(rdram, down);
    if ((kick_flags & fake_flag) != 0) {
        set_call(rdram, ctx, fake_voice, fake_call);
        return Next::call;
    }
    if (the_down == 4 && (kick_flags & kick_plays) == 0) {
        if (spot < own_end_zone)
            set_call(rdram, ctx, own_end_voice, own_end_call);
        else
            set_drawn_call(rdram, ctx, fourth_down_calls, fourth_down_voice);
        return Next::call;
    }
    if (word(rdram, play_kind) == kind_try) {
        set_call(rdram, ctx, try_voice, try_calls[kept < try_call_odds ? 0 : 1]);
        return Next::call;
    }
    if (to_gain >= goal_to_go && spot >= near_the_goal) {
        if (kept <= second_and_goal_odds && the_down == 2)
            set_call(rdram, ctx, own_end_voice, second_and_goal_call);
        else
            set_call(rdram, ctx, second_filler_voice, word(rdram, goal_to_go_calls + 4 * the_down));
        return Next::call;
    }
    if (word(rdram, play_kind) != kind_scrimmage || signed_word(rdram, last_called_scrimmage) == spot)
        return Next::end;
    word(rdram, last_called_scrimmage) = static_cast<uint32_t>(spot);
    if (spot >= yard_line_step && spot <= last_called_yard_line && spot % yard_line_step == 0) {
        set_call(rdram, ctx, yard_line_voice, first_yard_line_call + static_cast<uint32_t>(spot / yard_line_step - 1));
        return Next::call;
    }
    if (to_gain - series_length == spot && the_down == 1) {
        const uint32_t roll = draw(rdram, ctx, percent);
        set_call(rdram, ctx, series_voice, series_calls[roll < series_call_odds ? 0 : 1]);
        return Next::call;
    }
    if (kept < down_call_odds) {
        set_call(rdram, ctx, down_voice, word(rdram, down_calls + 4 * the_down));
        return Next::call;
    }
    return kept < score_call_odds ? Next::end : Next::score;
}

// The score's call (its arguments set), the end, or the side's name (its
// arguments set) with a call about the margin after it.
enum class ScoreCall { call, end, named };
ScoreCall score_call(uint8_t* rdram, dideve_context* ctx) {
    const int32_t own = score_of(rdram, ctx, offence(rdram));
    const int32_t other = score_of(rdram, ctx, other_team(offence(rdram)));
    const int32_t margin = own > other ? own - other : other - own;
    frame_word(rdram, ctx, frame_margin) = static_cast<uint32_t>(margin);
    if (margin == 0) {
        if (own == 0)
            return ScoreCall::end;
        set_call(rdram, ctx, second_filler_voice, tied_call);
        return ScoreCall::call;
    }
    if (margin >= blowout) {
        set_drawn_call(rdram, ctx, blowout_calls, aside_voice);
        return ScoreCall::call;
    }
    set_team_name(rdram, ctx, speech_volume, announcer_aside);
    return ScoreCall::named;
}

// After the side's name: the margin's call for a side that leads or
// trails now; false for silence or a play that has moved on.
bool set_margin_call(uint8_t* rdram, dideve_context* ctx) {
    if ((word(rdram, play_flags) & play_ended_flags) != 0)
        return false;
    const int32_t own = score_of(rdram, ctx, offence(rdram));
    const int32_t other = score_of(rdram, ctx, other_team(offence(rdram)));
    const uint32_t table = own > other ? leading_calls : trailing_calls;
    const uint32_t cue = word(rdram, table + 4 * frame_word(rdram, ctx, frame_margin));
    if (cue == 0)
        return false;
    set_call(rdram, ctx, score_voice, cue);
    return true;
}

} // namespace

extern "C" void ovl_a_func_803057A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803057A4, 0x803057A4) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_draw) = draw(rdram, ctx, percent);
        set_arguments(ctx, first_wait);
        QUARN_CALL(settle, process_sleep);

        if ((word(rdram, play_flags) & flag_regular_kickoff) != 0) {
            if (draw(rdram, ctx, percent) <= kickoff_quiet_odds) {
                close_frame(ctx, frame_size);
                return;
            }
            if (draw(rdram, ctx, percent) < kickoff_call_odds) {
                set_call(rdram, ctx, kickoff_voice, kickoff_call);
                QUARN_CALL(kickoff_call, func_8027BF6C);
                close_frame(ctx, frame_size);
                return;
            }
            set_team_name(rdram, ctx, full_volume, announcer_call);
            QUARN_CALL(kickoff_name, func_8027BF6C);
            set_arguments(ctx, team_call_wait(rdram, name_call_lengths, offence(rdram)));
            QUARN_CALL(kickoff_name_wait, process_sleep);
            set_call(rdram, ctx, kickoff_team_voice, kickoff_team_call);
            QUARN_CALL(kickoff_team_call, func_8027BF6C);
            close_frame(ctx, frame_size);
            return;
        }

        // What comes next is kept in the frame, so that the case labels of
        // the calls below cross no host local.
        frame_word(rdram, ctx, frame_next) = static_cast<uint32_t>(situation_call(rdram, ctx));
        if (frame_word(rdram, ctx, frame_next) == static_cast<uint32_t>(Next::call)) {
            QUARN_CALL(situation_call, func_8027BF6C);
        } else if (frame_word(rdram, ctx, frame_next) == static_cast<uint32_t>(Next::score)) {
            frame_word(rdram, ctx, frame_next) = static_cast<uint32_t>(score_call(rdram, ctx));
            if (frame_word(rdram, ctx, frame_next) == static_cast<uint32_t>(ScoreCall::call)) {
                QUARN_CALL(score_call, func_8027BF6C);
            } else if (frame_word(rdram, ctx, frame_next) == static_cast<uint32_t>(ScoreCall::named)) {
                QUARN_CALL(side_name, func_8027BF6C);
                set_arguments(ctx, team_call_wait(rdram, short_name_call_lengths, offence(rdram)));
                QUARN_CALL(side_name_wait, process_sleep);
                if (set_margin_call(rdram, ctx)) {
                    QUARN_CALL(margin_call, func_8027BF6C);
                }
            }
        }
        close_frame(ctx, frame_size);
    }
}
