// The tick of a player of the side without the ball before the snap,
// reached through the mode routines (a0 his record; v0 0): a human asking
// to switch hands his pad to the next free team-mate, and may use the
// receiver-switch buttons and change the play. Once the play is live he
// defends. Until then he stays a yard beyond the line of scrimmage, faces
// the side with the ball when his stick is centred, is turned and
// steered, and while his team is hot a few bursts of effects show on him.
#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the process start and his record.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t event_switch = 0x20;
constexpr uint32_t ctl_switched = 0x20;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t defence_mode = 9;
constexpr uint32_t waiting_mode = 8;
constexpr uint32_t turn_rate_per_tick = 64;
constexpr uint32_t turn_rate2_per_tick = 48;
constexpr uint32_t facing_offence[2] = {768, 256};
constexpr uint32_t other_side = 1;
constexpr uint32_t play_changed = 0;

// The longest kickoff wait in which the human may still switch.
constexpr int32_t longest_switch_wait = 284;
// Team-mates the switch tests; when none is free it ends on the next one.
constexpr uint32_t switch_tests = 9;
constexpr uint32_t switch_draw = 10;

constexpr int32_t most_hot_bursts = 3;
constexpr uint32_t hot_bursts = 2;
constexpr uint32_t hot_burst_ticks = 4;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

void finish(dideve_context* ctx) {
    close_frame(ctx, frame_size);
    set_result(ctx, 0);
}

// The human's pad may act before a kickoff's last stretch.
bool pad_acts(uint8_t* rdram, uint32_t record) {
    return (word(rdram, play_flags) & flag_onside_kickoff) == 0 &&
           signed_word(rdram, kickoff_wait_ticks) <= longest_switch_wait && human_controlled(rdram, record);
}

bool free_teammate(uint8_t* rdram, uint32_t index) {
    const uint32_t record = player_at(index);
    const uint32_t mode = field(rdram, record, player::mode);
    return !human_controlled(rdram, record) && (mode == waiting_mode || mode == defence_mode);
}

// The team-mates after him in turn, wrapping within his team of seven.
uint32_t next_free_teammate(uint8_t* rdram, uint32_t record) {
    uint32_t index = index_of(rdram, record) + 1;
    for (uint32_t tested = 0;; ++tested, ++index) {
        if (index % players_per_team == 0)
            index -= players_per_team;
        if (tested == switch_tests || free_teammate(rdram, index))
            return index;
    }
}

// A player short of a yard beyond the line is put on it.
void keep_beyond_line(uint8_t* rdram, uint32_t record) {
    const int32_t line = signed_word(rdram, scrimmage_yard);
    if (yard_line(rdram, real(rdram, record, player::pos_x)) >= line + 1)
        return;
    const int32_t yard = word(rdram, offense_team) == 0 ? line + 1 : 99 - line;
    real(rdram, record, player::pos_x) = static_cast<float>(yard) * units_per_yard - half_field;
}

} // namespace

extern "C" void ovl_a_func_802F3D04(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F3D04, 0x802F3D04) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        if (has(rdram, record_of(rdram, ctx), player::event_flags, event_switch) &&
            pad_acts(rdram, record_of(rdram, ctx))) {
            {
                const uint32_t record = record_of(rdram, ctx);
                const uint32_t mate = next_free_teammate(rdram, record);
                word(rdram, controlled_player + 4 * field(rdram, record, player::controller)) = mate;
                call_with(rdram, ctx, ovl_a_func_803266E4);
                field(rdram, player_at(mate), player::ctl_flags) |= ctl_switched;
                // The game draws here for a choice of two scripts, which a
                // draw below ten always settles on this one.
                [[maybe_unused]] const uint32_t script_choice = draw(rdram, ctx, switch_draw);
                set_arguments(ctx, player_at(mate), switch_script);
            }
            QUARN_CALL(switch_script, func_8027CB0C);
        }
        if (pad_acts(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(switch_buttons, ovl_a_func_802FE8D8);
        }
        set_arguments(ctx, record_of(rdram, ctx), other_side);
        QUARN_CALL(play_change, ovl_a_func_802FEA94);
        if (low(ctx->r2) == play_changed) {
            finish(ctx);
            return;
        }

        if (word(rdram, play_state) == phase_live)
            field(rdram, record_of(rdram, ctx), player::mode) = defence_mode;
        keep_beyond_line(rdram, record_of(rdram, ctx));
        if (field(rdram, record_of(rdram, ctx), player::stick_zone) == zone_centred)
            field(rdram, record_of(rdram, ctx), player::facing_target) =
                facing_offence[word(rdram, offense_team) == 0 ? 0 : 1];
        field(rdram, record_of(rdram, ctx), player::turn_rate) = turn_rate_per_tick;
        field(rdram, record_of(rdram, ctx), player::turn_rate2) = turn_rate2_per_tick;
        call_with(rdram, ctx, ovl_a_func_802FADE0, record_of(rdram, ctx));
        if (!has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special)) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
        }

        if (team_word(rdram, team_hot, team_of(rdram, record_of(rdram, ctx))) != 0 &&
            signed_word(rdram, hot_bursts_started) <= most_hot_bursts) {
            set_process_arguments(rdram, ctx, effect_burst_process, effect_burst_id, effect_burst_entry,
                                  {index_of(rdram, record_of(rdram, ctx)), hot_bursts, hot_burst_ticks, 0});
            QUARN_CALL(hot_burst, func_80274118);
            word(rdram, hot_bursts_started) += 1;
        }
        finish(ctx);
    }
}
