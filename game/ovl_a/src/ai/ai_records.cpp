// The AI records' reset at the start of each play: the computer's players
// start centred with no input, on their slot's route script, and roll how
// long they wait before they react and the flags that colour their play.
#include "ai_roll.hpp"

#include "../match/play_words.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t kickoff_delay_floor = 20;

void reset_record(uint8_t* rdram, uint32_t record, uint32_t script) {
    word(rdram, record + ai::wanted_stick) = stick_centre;
    word(rdram, record + ai::stick) = stick_centre;
    word(rdram, record + ai::stick_ticks) = long_held;
    word(rdram, record + ai::button_ticks) = long_held;
    word(rdram, record + ai::wanted_buttons) = 0;
    word(rdram, record + ai::buttons) = 0;
    word(rdram, record + ai::partner) = 0xFFFFFFFF;
    word(rdram, record + ai::timer) = 0;
    word(rdram, record + ai::hold_ticks) = 0;
    word(rdram, record + ai::script) = script;
    word(rdram, record + ai::flags) = 0;
    for (uint32_t cleared : ai::cleared_words)
        word(rdram, record + cleared) = 0;
}

// Players of the side with the ball, and on a kickoff every player, react
// at once when their team has a human; the others wait three to six times
// the skill's delay, or on a kick play a delay of their own.
uint32_t reaction_delay(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t delay, bool kick_play) {
    const uint32_t side = side_of(index);
    const bool at_once = side == word(rdram, offense_team) || word(rdram, play_kind) == kind_kickoff;
    if (at_once && team_has_human(rdram, word(rdram, player_at(index) + player::team)))
        return 0;
    const uint32_t usual = 3 * delay + draw(rdram, ctx, 3 * delay);
    if (!kick_play)
        return usual;
    if (word(rdram, period_index) != 0)
        return 1 + draw(rdram, ctx, delay);
    return kickoff_delay_floor + draw(rdram, ctx, delay + kickoff_delay_floor);
}

uint32_t rolled_flags(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t play) {
    const uint32_t side = side_of(index);
    const bool kick_play = (word(rdram, play + play_record::kick_flags) & play_record::kick_play) != 0;
    uint32_t flags = 0;
    const uint32_t entry = word(rdram, play + play_record::entries) + play_record::entry_size * slot_of(index);
    if ((word(rdram, entry + play_record::entry_flags) & ai::flag_slot_marked) != 0)
        flags |= ai::flag_slot_marked;
    if (draw(rdram, ctx, 2) != 0)
        flags |= ai::flag_coin;
    if (kick_play && roll(rdram, ctx, kick_keen_chances, side))
        flags |= ai::flag_keen;
    if (team_has_human(rdram, side)) {
        if (roll(rdram, ctx, human_side_alert_chances, side))
            flags |= ai::flag_alert;
        return flags;
    }
    if (side == word(rdram, offense_team))
        return flags;
    if (roll(rdram, ctx, defence_alert_chances, side))
        flags |= ai::flag_alert;
    if (!kick_play && roll(rdram, ctx, defence_keen_chances, side))
        flags |= ai::flag_keen;
    return flags;
}

} // namespace

// The per-play reset: no arguments.
extern "C" void ovl_a_func_8030EE90(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t delay = static_cast<uint32_t>(skill_entry(rdram, base_reaction_delays, side_without_ball(rdram)));
    word(rdram, defense_plan + plan::flags) = 0;
    const int32_t count = signed_word(rdram, player_count);
    for (uint32_t index = 0; static_cast<int32_t>(index) < count; ++index) {
        const uint32_t play = side_play_record(rdram, side_of(index));
        const uint32_t record = ai_record_at(index);
        reset_record(rdram, record, word(rdram, play + play_record::scripts + 4 * slot_of(index)));
        const bool kick_play = (word(rdram, play + play_record::kick_flags) & play_record::kick_play) != 0;
        word(rdram, record + ai::reaction_delay) = reaction_delay(rdram, ctx, index, delay, kick_play);
        word(rdram, record + ai::flags) |= rolled_flags(rdram, ctx, index, play);
    }
}
