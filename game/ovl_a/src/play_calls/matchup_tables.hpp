// Where the matchup learning keeps a pair's two-bit level and running score,
// shared by the learning and by the computer's choices that read it.
#pragma once

#include <ovl_a/play_call_names.hpp>

#include "../ovl_a_code.hpp"

namespace ovl_a {

// A two-bit level field: the byte (or the low byte of a u16 read as a
// whole) and the field's shift.
struct LevelField {
    uint32_t address;
    uint32_t shift;
    bool whole_half; // the field lies in a u16 rather than a byte
};

inline uint32_t read_level(uint8_t* rdram, LevelField field) {
    const uint32_t bits = field.whole_half ? half(rdram, field.address) : byte(rdram, field.address);
    return (bits >> field.shift) & 3;
}

inline void write_level(uint8_t* rdram, LevelField field, uint32_t level) {
    const uint32_t mask = 3u << field.shift;
    const uint32_t value = (level & 3) << field.shift;
    if (field.whole_half)
        half(rdram, field.address) = static_cast<uint16_t>((half(rdram, field.address) & ~mask) | value);
    else
        byte(rdram, field.address) = static_cast<uint8_t>((byte(rdram, field.address) & ~mask) | value);
}

// Stock offence index o against stock defence index d.
inline LevelField stock_level(uint32_t o, uint32_t d) {
    if (o < placed_level_indexes)
        return {matchup_levels + matchup_level_row * (d / 4) + 2 * o, 2 * (d % 4), true};
    return {further_matchup_levels + further_matchup_level_row * (d / 4) + 2 * (o - placed_level_indexes), 2 * (d % 4),
            true};
}
inline uint32_t stock_score(uint32_t o, uint32_t d) { return matchup_scores + 8 * o + d; }

// A slot's custom offence cell against stock defence index d.
inline LevelField own_offense_level(uint8_t* rdram, uint32_t slot, uint32_t cell, uint32_t d) {
    const uint32_t record = word(rdram, slot_play_stats + 4 * slot);
    return {record + play_stats::own_offense_levels + 2 * cell + d / 4, 2 * (d % 4), false};
}
inline uint32_t own_offense_score(uint32_t slot, uint32_t cell, uint32_t d) {
    return own_offense_scores + own_offense_slot_stride * slot + 8 * cell + d;
}

// A slot's custom defence cell against stock offence index o.
inline LevelField own_defense_level(uint8_t* rdram, uint32_t slot, uint32_t cell, uint32_t o) {
    if (o >= recorded_offense_indexes)
        return {own_defense_high_levels + own_cells * slot + cell, 2 * (o % 4), false};
    const uint32_t record = word(rdram, slot_play_stats + 4 * slot);
    return {record + play_stats::own_defense_levels + play_stats::own_defense_level_stride * cell + o / 4, 2 * (o % 4),
            false};
}
inline uint32_t own_defense_score(uint32_t slot, uint32_t cell, uint32_t o) {
    return own_defense_scores + own_defense_slot_stride * slot + 27 * cell + o;
}

inline constexpr int32_t no_slot = -1;

// One of a side's two slots: both human gives the lead's, one human his,
// none `none`.
inline int32_t side_slot(uint8_t* rdram, uint32_t side, uint32_t lead, int32_t none) {
    const uint32_t humans = (word(rdram, human_slots) >> (2 * side)) & 3;
    if (humans == 3)
        return static_cast<int32_t>(2 * side + lead);
    if (humans != 0)
        return static_cast<int32_t>(2 * side + (humans == 1 ? 0 : 1));
    return none;
}

// The lead of side `side`: the offence asks the pause-menu requests, the
// defence takes the default.
inline uint32_t lead_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return word(rdram, offense_team) == side ? call_with(rdram, ctx, ovl_a_func_803268EC)
                                             : word(rdram, default_lead_teammate);
}

inline int32_t score_at(uint8_t* rdram, uint32_t address) { return static_cast<int8_t>(byte(rdram, address)); }

} // namespace ovl_a
