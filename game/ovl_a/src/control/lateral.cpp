// The holder's lateral: on his action button, the first team-mate level
// with or behind him within ten yards gets the ball pitched to him, to the
// side the team-mate will be on.
#include "pitch.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_record = 0x20;

constexpr uint32_t event_action = 0x20;
constexpr uint32_t ctl_alternative = 0x40;
constexpr uint32_t anim_special = 0x2;
constexpr float lateral_reach = 10.0f;

// Scans the team in index order and stops at the first match, so a nearer team-mate with a higher
// index is passed over. Returns no_player when nobody qualifies.
uint32_t lateral_target(uint8_t* rdram, uint32_t holder) {
    const uint32_t index = index_of(rdram, holder);
    const int32_t holder_yard = yard_line(rdram, real(rdram, holder, player::pos_x));
    const uint32_t first = first_of_team(team_of(rdram, holder));
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        const uint32_t mate = player_at(j);
        // The holder has to be skipped, as he is level with himself at no distance. Yards are
        // compared as integers: with the holder on 30, a team-mate on 30 qualifies and one on 31
        // does not.
        if (j != index && yard_line(rdram, real(rdram, mate, player::pos_x)) <= holder_yard &&
            !has(rdram, mate, player::anim_flags, anim_special) && yards_between(rdram, index, j) <= lateral_reach)
            return j;
    }
    return no_player;
}

} // namespace

extern "C" void ovl_a_func_802F4D24(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F4D24, 0x802F4D24) {
        {
            const uint32_t holder = low(ctx->r4);
            if (!has(rdram, holder, player::event_flags, event_action) ||
                has(rdram, holder, player::ctl_flags, ctl_alternative) || word(rdram, play_state) == phase_over)
                return;
            // Stored before the test, so a failed search leaves no_player in the field. On success
            // pitch_script gets the target from this same field.
            field(rdram, holder, player::target_index) = lateral_target(rdram, holder);
            if (field(rdram, holder, player::target_index) == no_player)
                return;
            // Opened after the last early return, so those exits have no frame to close.
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_record) = holder;
            set_arguments(ctx, holder, pitch_script(rdram, holder, field(rdram, holder, player::target_index)));
        }
        QUARN_CALL(pitch, func_8027CB0C);
        QUARN_CALL(pitch_cue, ovl_a_func_80304B9C);
        close_frame(ctx, frame_size);
    }
}
