// The play lists each controller slot picks from: a profile with custom
// plays keeps its own; any other takes its team's order or the plain one,
// and the six change-play values.
#include "pre_play.hpp"

namespace ovl_a::pre_play {

namespace {

constexpr uint32_t slots = 4;
constexpr uint32_t team_playbook_mode = 3;
constexpr uint32_t change_groups = 2;
constexpr uint32_t change_values = 3;
constexpr uint32_t menu_offense_entries = 27;
constexpr uint32_t menu_defense_entries = 9;

bool keeps_own_plays(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t profile_record) {
    if (byte(rdram, profile_record) == 0)
        return false;
    return call_with(rdram, ctx, ovl_a_func_8032DABC, slot, 0) == 1 ||
           call_with(rdram, ctx, ovl_a_func_8032DABC, slot, 1) == 1;
}

void set_lists(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t profile_record) {
    const uint32_t offense_list_at = profile_record + profile::offense_list;
    const uint32_t defense_list_at = profile_record + profile::defense_list;
    if (call_with(rdram, ctx, func_8025A26C) == team_playbook_mode || word(rdram, flag_words) != 0) {
        const uint32_t team = team_word(rdram, team_id, slot / 2);
        copy_bytes(rdram, offense_list_at, offense_lists + menu_offense_entries * team, menu_offense_entries);
        copy_bytes(rdram, defense_list_at, defense_lists + defense_list_stride * team, menu_defense_entries);
    } else {
        for (uint32_t n = 0; n < menu_offense_entries; ++n)
            byte(rdram, offense_list_at + n) = static_cast<uint8_t>(n);
        for (uint32_t n = 0; n < menu_defense_entries; ++n)
            byte(rdram, defense_list_at + n) = static_cast<uint8_t>(n);
    }
    for (uint32_t g = 0; g < change_groups; ++g)
        for (uint32_t k = 0; k < change_values; ++k)
            byte(rdram, profile_record + profile::change_plays + change_values * g + k) =
                static_cast<uint8_t>(word(rdram, main_segment::playbook_defaults + 12 * g + 4 * k));
}

} // namespace

bool side_has_human(uint8_t* rdram, uint32_t side) {
    const uint32_t humans = word(rdram, human_slots);
    if (word(rdram, four_player_mode) == 0)
        return (humans & (1u << side)) != 0;
    return (humans & (3u << (2 * side))) != 0;
}

// A slot that no port plays has profile -1, the address before the first
// profile: its lists would be written over the named players' records that
// lie there, so such a slot keeps no plays of its own and gets no lists.
void set_play_lists(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot = 0; slot < slots; ++slot) {
        const uint32_t profile_index = call_with(rdram, ctx, func_80000D20, slot);
        word(rdram, slot_profile + 4 * slot) = call_with(rdram, ctx, func_80250ED0, profile_index);
    }
    for (uint32_t slot = 0; slot < slots; ++slot) {
        const uint32_t profile_record = word(rdram, slot_profile + 4 * slot);
        const bool played = as_signed(call_with(rdram, ctx, func_80000D20, slot)) >= 0;
        const bool own = played && keeps_own_plays(rdram, ctx, slot, profile_record);
        word(rdram, slot_own_plays + 4 * slot) = own ? 1 : 0;
        if (played && !own)
            set_lists(rdram, ctx, slot, profile_record);
    }
}

bool interactive(uint8_t* rdram, uint32_t side) {
    const uint32_t mask = word(rdram, four_player_mode) != 0 ? 3u << (2 * side) : 1u << side;
    return (word(rdram, human_slots) & mask) != 0 && (word(rdram, no_select_slots) & mask) == 0;
}

} // namespace ovl_a::pre_play
