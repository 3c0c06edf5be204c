// After each play the match learns how the offence play and the defence play
// that were run fared against each other: a net result in the defence's
// favour counts up, one in the offence's favour counts down, and two in a row
// move the pair's level a step. Stock plays learn in shared tables, a human's
// custom play in tables of his controller slot.
#include "matchup_tables.hpp"

#include <optional>

using namespace ovl_a;

namespace {

constexpr int32_t short_gain = 10; // below: the defence held
constexpr int32_t long_gain = 21;  // and above: the offence got away
constexpr uint32_t last_end_reason = 15;

enum class Mode { stock, own_offense, own_defense };

// The human who called a side's custom play.
int32_t human_slot_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return side_slot(rdram, side, lead_of(rdram, ctx, side), no_slot);
}

// The first list position of a team's list whose play record is `play`.
std::optional<uint32_t> list_position(uint8_t* rdram, uint32_t list, uint32_t count, uint32_t records, uint32_t play) {
    for (uint32_t position = 0; position < count; ++position)
        if (word(rdram, records + 4 * byte(rdram, list + position)) == play)
            return position;
    return std::nullopt;
}

// How the play counts for the defence (+1) or the offence (-1); none when
// it teaches nothing.
std::optional<int32_t> change_of(uint8_t* rdram, uint32_t side) {
    const uint32_t reason = word(rdram, end_reason);
    switch (reason) {
    case 0:
    case 6: {
        if (word(rdram, first_down_made) != 0)
            return -1;
        const int32_t gain = signed_word(rdram, scrimmage_yard) - signed_word(rdram, snap_yard);
        if (gain < short_gain)
            return 1;
        if (gain >= long_gain)
            return -1;
        return std::nullopt;
    }
    case 1:
    case 11:
        return -1;
    case 2:
    case 3:
    case 5:
    case 10:
        return 1;
    case 4:
        if (word(rdram, offense_team) != side)
            return 1;
        return std::nullopt;
    case 8:
        return 0;
    default:
        break;
    }
    if (reason > last_end_reason)
        return 0;
    return std::nullopt;
}

// Two net results in one direction move the level a step and start the
// score afresh; a level at its end keeps the score where it was.
void learn(uint8_t* rdram, uint32_t score_address, LevelField level_field, int32_t value) {
    const uint32_t level = read_level(rdram, level_field);
    if (value >= 2) {
        if (level == 3)
            return;
        write_level(rdram, level_field, level + 1);
        byte(rdram, score_address) = 0;
    } else if (value <= -2) {
        if (level == 0)
            return;
        write_level(rdram, level_field, level - 1);
        byte(rdram, score_address) = 0;
    } else {
        byte(rdram, score_address) = static_cast<uint8_t>(value);
    }
}

bool valid_cell(int32_t cell) { return cell >= 0 && static_cast<uint32_t>(cell) < own_cells; }

void learn_play(uint8_t* rdram, dideve_context* ctx) {
    if (word(rdram, human_slots) == 0)
        return;
    const uint32_t side = word(rdram, snap_offense_team) & 1;
    const uint32_t defence = other_team(side);
    const uint32_t team = team_word(rdram, team_id, side);
    Mode mode = Mode::stock;
    int32_t slot = no_slot;
    int32_t o = 0;
    int32_t d = 0;

    const uint32_t offence_play = team_word(rdram, side_play, side);
    if (offence_play == own_play_records) {
        mode = Mode::own_offense;
        o = signed_half(rdram, last_own_play_cell);
        slot = human_slot_of(rdram, ctx, side);
    } else {
        const auto position = list_position(rdram, offense_lists + offense_list_size * team, offense_list_size,
                                            match_formation_table, offence_play);
        if (!position)
            return;
        o = static_cast<int32_t>(*position);
        half(rdram, offense_play_uses + 2 * *position) += 1;
    }

    const uint32_t defence_play = team_word(rdram, side_play, defence);
    if (defence_play == own_defense_play) {
        if (mode == Mode::own_offense)
            return;
        mode = Mode::own_defense;
        d = signed_half(rdram, last_own_play_cell + 2);
        slot = human_slot_of(rdram, ctx, defence);
    } else {
        // The defence's play is looked up in the offence side's team row.
        const auto position = list_position(rdram, defense_lists + defense_list_stride * team, defense_list_size,
                                            match_play_table, defence_play);
        if (!position)
            return;
        d = static_cast<int32_t>(*position);
        half(rdram, defense_play_uses + 2 * *position) += 1;
    }

    const auto change = change_of(rdram, side);
    if (!change)
        return;
    const uint32_t offence = static_cast<uint32_t>(o);
    const uint32_t defence_index = static_cast<uint32_t>(d);
    if (mode == Mode::stock) {
        const uint32_t score = stock_score(offence, defence_index);
        learn(rdram, score, stock_level(offence, defence_index), score_at(rdram, score) + *change);
        return;
    }
    // A custom play learns only in the tables of the human who called it,
    // and only for a cell his profile has; a custom defence's score runs
    // the other way.
    const int32_t cell = mode == Mode::own_offense ? o : d;
    if (slot == no_slot || !valid_cell(cell))
        return;
    const uint32_t at = static_cast<uint32_t>(slot);
    const uint32_t score = mode == Mode::own_offense ? own_offense_score(at, offence, defence_index)
                                                     : own_defense_score(at, defence_index, offence);
    const LevelField level = mode == Mode::own_offense ? own_offense_level(rdram, at, offence, defence_index)
                                                       : own_defense_level(rdram, at, defence_index, offence);
    learn(rdram, score, level, score_at(rdram, score) + (mode == Mode::own_offense ? *change : -*change));
}

} // namespace

// No arguments and no result; changes only the learning tables.
extern "C" void ovl_a_func_80331A4C(uint8_t* rdram, dideve_context* ctx) { learn_play(rdram, ctx); }
