// The tick of a player of the side with the ball around the snap, reached
// through the mode routines (a0 his record; v0 0): once the play is live
// he plays on in the loose-ball mode. On a regular kickoff the kicker's
// slot counts the wait down and kicks when it runs out or when he asks
// for it. Otherwise he is turned, steered where his play lets him, and his
// team's streak player shows his streak: a blink at two, a burst of effects
// beyond, and one while his team is hot.
#include "control_rules.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the process starts and the cue, and
// the player's record.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t turn_rate_per_tick = 0x40;
constexpr uint32_t turn_rate2_per_tick = 0x30;
constexpr uint32_t live_mode = 7;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t event_kick_asked = 0x10 | 0x20;
constexpr uint32_t entry_steered = 0x100;
constexpr uint32_t ball_flag_waiting = 0x80;

// The kicker's slot and the wait below which he may ask for the kick.
constexpr uint32_t kicker_slot = 3;
constexpr int32_t longest_asked_wait = 239;

constexpr int32_t blink_streak = 2;
constexpr uint32_t streak_blinks = 10;
constexpr uint32_t streak_blink_period = 3;
constexpr uint32_t streak_bursts = 5;
constexpr uint32_t streak_burst_ticks = 25;
constexpr uint32_t streak_cue = 0xC1;
constexpr uint32_t streak_cue_volume = 0xFF;
constexpr uint32_t streak_cue_pan = 0x7F;
constexpr uint32_t streak_cue_control = 2;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

void finish(dideve_context* ctx) {
    close_frame(ctx, frame_size);
    set_result(ctx, 0);
}

bool counts_kickoff_down(uint8_t* rdram, uint32_t record) {
    return word(rdram, play_kind) == kind_kickoff && (word(rdram, play_flags) & flag_regular_kickoff) != 0 &&
           index_of(rdram, record) % players_per_team == kicker_slot;
}

// The wait has run out, or he asks for the kick once it is short enough.
bool kick_starts(uint8_t* rdram, uint32_t record) {
    const int32_t wait = signed_word(rdram, kickoff_wait_ticks);
    return wait == 0 || (wait <= longest_asked_wait && has(rdram, record, player::event_flags, event_kick_asked));
}

void start_kick(uint8_t* rdram, uint32_t record) {
    word(rdram, catch_yard) = no_player;
    word(rdram, clock_word_b9cc) = word(rdram, play_kind);
    word(rdram, catch_reset_count) = 0;
    word(rdram, play_state) = phase_live;
    word(rdram, ball_flags) &= ~ball_flag_waiting;
    field(rdram, record, player::mode) = live_mode;
}

// A kickoff's players are steered; on other plays those whose entry of
// the play says so.
bool steered(uint8_t* rdram, uint32_t record) {
    if (has(rdram, record, player::anim_flags, anim_special))
        return false;
    if (word(rdram, play_kind) == kind_kickoff)
        return true;
    const uint32_t entries = word(rdram, play_record_of(rdram, team_of(rdram, record)) + play_record::entries);
    const uint32_t entry = entries + play_record::entry_size * (index_of(rdram, record) % players_per_team);
    return (word(rdram, entry + play_record::entry_flags) & entry_steered) != 0;
}

bool streak_shown(uint8_t* rdram, uint32_t record) {
    return team_stat(rdram, team_of(rdram, record), stats::streak_player) == index_of(rdram, record) &&
           word(rdram, play_kind) != kind_kickoff && (word(rdram, play_flags) & flag_onside_kickoff) == 0;
}

int32_t streak_count(uint8_t* rdram, uint32_t record) {
    return as_signed(team_stat(rdram, team_of(rdram, record), stats::player_streak_count));
}

void set_burst(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    set_process_arguments(rdram, ctx, effect_burst_process, effect_burst_id, effect_burst_entry,
                          {index_of(rdram, record), streak_bursts, streak_burst_ticks, 0});
}

} // namespace

extern "C" void ovl_a_func_802F25E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F25E8, 0x802F25E8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        field(rdram, record_of(rdram, ctx), player::turn_rate) = turn_rate_per_tick;
        field(rdram, record_of(rdram, ctx), player::turn_rate2) = turn_rate2_per_tick;
        if (word(rdram, play_state) == phase_live)
            field(rdram, record_of(rdram, ctx), player::mode) = live_mode;

        if (counts_kickoff_down(rdram, record_of(rdram, ctx))) {
            count_down(rdram, kickoff_wait_ticks);
            if (kick_starts(rdram, record_of(rdram, ctx)))
                start_kick(rdram, record_of(rdram, ctx));
            finish(ctx);
            return;
        }

        call_with(rdram, ctx, ovl_a_func_802FADE0, record_of(rdram, ctx));
        if (steered(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
        }

        if (streak_shown(rdram, record_of(rdram, ctx))) {
            if (streak_count(rdram, record_of(rdram, ctx)) == blink_streak && word(rdram, streak_blink_started) == 0) {
                set_process_arguments(rdram, ctx, blink_process, blink_id, blink_entry,
                                      {index_of(rdram, record_of(rdram, ctx)), streak_blinks, streak_blink_period, 0});
                QUARN_CALL(streak_blink, func_802740D4);
                set_cue_arguments(rdram, ctx, effects_bank, streak_cue, streak_cue_volume, streak_cue_pan,
                                  streak_cue_control);
                QUARN_CALL(streak_cue, func_8027BF6C);
                word(rdram, streak_blink_started) = 1;
            }
            if (streak_count(rdram, record_of(rdram, ctx)) > blink_streak && word(rdram, streak_burst_started) == 0) {
                set_burst(rdram, ctx, record_of(rdram, ctx));
                QUARN_CALL(streak_burst, func_80274118);
                word(rdram, streak_burst_started) = 1;
            }
            // A hot team's streak player shows the burst too; one a play,
            // as above.
            if (team_word(rdram, team_hot, team_of(rdram, record_of(rdram, ctx))) != 0 &&
                word(rdram, streak_burst_started) == 0) {
                set_burst(rdram, ctx, record_of(rdram, ctx));
                QUARN_CALL(hot_burst, func_80274118);
                word(rdram, streak_burst_started) = 1;
            }
        }
        finish(ctx);
    }
}
