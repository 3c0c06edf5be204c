// The defence's set-up for a play: each defender's role routine runs on its
// AI record, the computer sides roll a player flag, and the defence's plan
// gets its cover depth, the yards to hold per down and a flag.
#include "ai_roll.hpp"

#include "../match/play_words.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

constexpr float shallow_cover = 62.4f;
constexpr float deep_cover = 93.6f;
constexpr int32_t deep_cover_from_yard = 21;
constexpr int32_t pursuit_start = -2;
constexpr int32_t last_down = 4;

// The frame: the argument slots, the defender whose routine runs and the
// index after the last defender.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_player = outgoing_area;
constexpr uint32_t frame_end = outgoing_area + 4;

void roll_player_flags(uint8_t* rdram, dideve_context* ctx) {
    const int32_t count = signed_word(rdram, player_count);
    for (uint32_t index = 0; static_cast<int32_t>(index) < count; ++index) {
        const uint32_t side = side_of(index);
        if (team_has_human(rdram, side))
            continue;
        if (roll(rdram, ctx, player_flag_chances, side))
            word(rdram, player_at(index) + player::draw_flags) |= player_flag_rolled;
    }
}

// A quarter of plays from the 21 on cover deep; nearer their own goal the
// defence always covers shallow.
void plan_the_defence(uint8_t* rdram, dideve_context* ctx) {
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    float depth = shallow_cover;
    if (draw(rdram, ctx, 4) == 0 && scrimmage >= deep_cover_from_yard)
        depth = deep_cover;
    write_float(rdram, defense_plan + plan::cover_depth, depth);
    draw(rdram, ctx, 3);
    word(rdram, defense_plan + plan::active) = 1;
    word(rdram, defense_plan + plan::pursuit_word) = static_cast<uint32_t>(pursuit_start);
    const int32_t downs_left = 5 - std::min(signed_word(rdram, down) + 1, last_down);
    const int32_t to_gain = signed_word(rdram, first_down_yard) - scrimmage;
    word(rdram, defense_plan + plan::yards_per_down) = static_cast<uint32_t>(to_gain / downs_left + 1);
    if (draw(rdram, ctx, 3) == 0)
        word(rdram, defense_plan + plan::flags) |= 1;
}

} // namespace

// The defence's set-up: no arguments.
extern "C" void ovl_a_func_8030F4B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030F4B0, 0x8030F4B0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_player) = players_per_team * side_without_ball(rdram);
        frame_word(rdram, ctx, frame_end) = frame_word(rdram, ctx, frame_player) + players_per_team;
        for (; frame_word(rdram, ctx, frame_player) < frame_word(rdram, ctx, frame_end);
             frame_word(rdram, ctx, frame_player) += 1) {
            {
                const uint32_t index = frame_word(rdram, ctx, frame_player);
                word(rdram, current_ai_record) = ai_record_at(index);
                set_arguments(ctx, player_at(index));
            }
            QUARN_CALL_INDIRECT(role, word(rdram, role_routines + 4 * word(rdram, low(ctx->r4) + player::mode)));
        }
        roll_player_flags(rdram, ctx);
        plan_the_defence(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
