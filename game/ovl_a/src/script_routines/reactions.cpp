// Action-script routines that start a reaction script on the player: one
// picked at random from a table, the tackler's, the slot player's and the
// engaged player's reaction to the man he is engaged with.
#include "script_routines.hpp"

#include <ovl_a/script_routine_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t percent = 100;

constexpr uint32_t hot_short_below = 30;
constexpr uint32_t hot_middle_below = 70;

constexpr uint32_t quarterback_index[2] = {3, 10};
constexpr uint32_t draw_slot_bit = 0x1;

constexpr uint32_t flag_engaged_reactions = 0x400;
constexpr uint32_t flag_forward_pass_thrown = 0x80;
constexpr uint32_t first_down = 1;
constexpr uint32_t front_half_width = 0x100;
constexpr uint32_t holder_chance_hot = 70;
constexpr uint32_t holder_chance = 45;
constexpr uint32_t target_chance = 60;

bool defence_hot(uint8_t* rdram) { return team_word(rdram, team_hot, other_team(word(rdram, offense_team))) != 0; }

uint32_t tackle_reaction(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t roll = draw(rdram, ctx, percent);
    if (defence_hot(rdram)) {
        if (roll < hot_short_below)
            return hot_team_stand_script;
        return roll < hot_middle_below ? hot_middle_reaction : hot_long_reaction;
    }
    return human_controlled(rdram, record) ? human_stand_script : cpu_tackle_reaction;
}

// Whether the engaged player reacts to his partner Q: Q must be on the
// side with the ball, past no line to gain, on a down after the first,
// carrying the ball or about to catch a forward pass within the player's
// front; then a draw decides.
bool engaged_reaction_due(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t partner = field(rdram, record, player::partner);
    if (partner == 0 || word(rdram, reaction_done) != 0 || (word(rdram, play_flags) & flag_engaged_reactions) == 0 ||
        team_of(rdram, partner) != word(rdram, offense_team) || word(rdram, play_kind) == kind_kickoff ||
        call_with(rdram, ctx, ovl_a_func_802FAB28, partner) == 1 || word(rdram, down) == first_down)
        return false;
    const uint32_t q = index_of(rdram, partner);
    const bool targeted = q == word(rdram, ball_target);
    if (!ball_held(rdram) && !targeted)
        return false;
    const uint32_t j = ball_held(rdram) ? word(rdram, ball_carrier) : q;
    if (angle_gap(rdram, ctx, index_of(rdram, record), j) > front_half_width)
        return false;
    if (word(rdram, ball_carrier) == q)
        return draw(rdram, ctx, percent) < (defence_hot(rdram) ? holder_chance_hot : holder_chance);
    if (targeted && (word(rdram, play_flags) & flag_forward_pass_thrown) != 0 && !ball_held(rdram))
        return draw(rdram, ctx, percent) < target_chance;
    return false;
}

} // namespace

extern "C" {

void ovl_a_func_802F999C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F999C, 0x802F999C) {
        set_random_script(rdram, ctx, script_player(ctx), script_reactions_a, 4);
        QUARN_CALL(start, func_8027CB0C);
    }
}

void ovl_a_func_802F99DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F99DC, 0x802F99DC) {
        set_random_script(rdram, ctx, script_player(ctx), script_reactions_b, 4);
        QUARN_CALL(start, func_8027CB0C);
    }
}

void ovl_a_func_802F9A1C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9A1C, 0x802F9A1C) {
        set_random_script(rdram, ctx, script_player(ctx), script_reactions_c, 3);
        QUARN_CALL(start, func_8027CB0C);
    }
}

void ovl_a_func_802F9A5C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9A5C, 0x802F9A5C) {
        set_random_script(rdram, ctx, script_player(ctx), script_reactions_d, 7);
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The tackler's reaction: one of three by a draw when the defence is hot,
// else the computer's or the human's.
void ovl_a_func_802F98E4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F98E4, 0x802F98E4) {
        {
            const uint32_t record = script_player(ctx);
            const uint32_t script = tackle_reaction(rdram, ctx, record);
            set_arguments(ctx, record, script);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The slot reaction of a player without a slot script: the quarterback's
// own, else the other one, dropping the slot mark.
void ovl_a_func_802F9304(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9304, 0x802F9304) {
        {
            const uint32_t record = script_player(ctx);
            if (field(rdram, record, player::b7c) != no_player)
                return;
            const uint32_t quarterback = quarterback_index[word(rdram, offense_team) == 0 ? 0 : 1];
            const bool is_quarterback = index_of(rdram, record) == quarterback;
            if (!is_quarterback)
                field(rdram, record, player::draw_flags) &= ~draw_slot_bit;
            set_arguments(ctx, record, is_quarterback ? quarterback_reaction : slot_reaction);
        }
        QUARN_CALL(start, func_8027CB0C);
    }
}

// The engaged player's reaction to his partner, once until the play's
// set-up clears the mark; v0 1 when it started.
void ovl_a_func_802FA084(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FA084, 0x802FA084) {
        {
            const uint32_t record = script_player(ctx);
            if (!engaged_reaction_due(rdram, ctx, record))
                return answer(ctx, false);
            set_random_script(rdram, ctx, record, engaged_reactions, engaged_reactions_count);
        }
        QUARN_CALL(start, func_8027CB0C);
        word(rdram, reaction_done) = 1;
        answer(ctx, true);
    }
}
}
