// The team-mate best placed to reach the ball (a0 the player record, a1 0
// to ask only, else to switch to him): the nearest to the holder, to the
// receiver a ball flies to or to where it will come down, a team-mate off
// the side of the attack counting farther. v0 -1 for a computer's player
// or when the player himself is best placed, else 0.
#include "switching.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::switching;

namespace {

// The frame: the chosen team-mate.
constexpr uint32_t frame_best = outgoing_area;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t on_screen = 0x2;
// A bearing within this of the attack counts plain; beyond it a distance
// grows by twice the excess over 512.
constexpr uint32_t plain_bearing = 0x80;
constexpr float weight_scale = 0.001953125f;

struct Aim {
    bool found;
    float x;
    float z;
    bool weighted;
};

Aim holder_aim(uint8_t* rdram) {
    const uint32_t holder = holder_record(rdram);
    return {true, real(rdram, holder, player::pos_x), real(rdram, holder, player::pos_z), true};
}

// Where the search aims. A ball flying to a receiver has no holder whose
// bearings could weigh the team-mates, so it is not weighted; a kick flies
// to nobody, so the search aims where it comes down.
Aim aim(uint8_t* rdram, uint32_t record) {
    if (word(rdram, play_state) == phase_over && has(rdram, record, player::draw_flags, on_screen)) {
        if (!ball_held(rdram))
            return {false, 0.0f, 0.0f, false};
        return holder_aim(rdram);
    }
    if (ball_held(rdram))
        return holder_aim(rdram);
    const uint32_t mode = word(rdram, ball_mode);
    const bool to_receiver = mode == ball_pass || mode == ball_kickoff || mode == ball_place_kick;
    if (to_receiver && word(rdram, ball_target) != no_player) {
        const uint32_t target = player_at(word(rdram, ball_target));
        return {true, real(rdram, target, player::pos_x), real(rdram, target, player::pos_z), false};
    }
    return {true, read_float(rdram, ball + ball_field::land_x), read_float(rdram, ball + ball_field::land_z), false};
}

uint32_t attack_direction(uint8_t* rdram) { return word(rdram, offense_team) == 0 ? 0x100 : 0x300; }

uint32_t best_placed(uint8_t* rdram, uint32_t record, const Aim& to) {
    const uint32_t self = index_of(rdram, record);
    uint32_t best = self;
    float best_distance = far_away;
    const uint32_t first = first_of_team(team_of(rdram, record));
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        if (!free_for(rdram, record, player_at(j), engaged_bound))
            continue;
        float distance = planar_distance(rdram, player_at(j), to.x, to.z);
        if (to.weighted) {
            const uint32_t off =
                folded_difference(bearing(rdram, word(rdram, ball_carrier), j), attack_direction(rdram));
            const uint32_t excess = off > plain_bearing ? off - plain_bearing : 0;
            distance += distance * static_cast<float>(2 * excess) * weight_scale;
        }
        if (distance < best_distance) {
            best = j;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace

extern "C" void ovl_a_func_802FB0E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FB0E0, 0x802FB0E0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_best) = none;
        if (field(rdram, low(ctx->r4), player::controller) != cpu_controller) {
            const Aim to = aim(rdram, low(ctx->r4));
            if (to.found) {
                const uint32_t best = best_placed(rdram, low(ctx->r4), to);
                if (best != index_of(rdram, low(ctx->r4)))
                    frame_word(rdram, ctx, frame_best) = best;
            }
        }
        if (frame_word(rdram, ctx, frame_best) != none && low(ctx->r5) != 0) {
            set_arguments(ctx, low(ctx->r4), frame_word(rdram, ctx, frame_best));
            QUARN_CALL(switch_player, ovl_a_func_802FAF88);
        }
        set_result(ctx, frame_word(rdram, ctx, frame_best) == none ? none : 0);
        close_frame(ctx, frame_size);
    }
}
