// What the picker, the kickoff, mixed uniforms and the ROM export ask of the
// uniform sets. Every answer has a fallback for a team or choice without a
// set: the team's own home or away uniform.
#include "uniform_table.hpp"

#include <content/active_pack.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>

namespace quarn {

// The pointer leads into the table behind extra_sets(); callers must not free it. Null means no
// sets, whether from an active league, a team out of range or a team without an entry.
const std::vector<ExtraSet>* sets_of_team(int team) {
    if (league_active() || team < 0)
        return nullptr;
    const std::vector<std::string> codes = team_franchises();
    if (static_cast<std::size_t>(team) >= codes.size())
        return nullptr;
    const auto found = extra_sets().find(codes[static_cast<std::size_t>(team)]);
    return found == extra_sets().end() ? nullptr : &found->second;
}

// A negative slot is passed on unmapped, and sets_of_team answers it with null.
const std::vector<ExtraSet>* sets_of(int slot) { return sets_of_team(slot >= 0 ? team_of_slot(slot) : slot); }

namespace {

// Checks both ends of the range, so callers can pass a choice minus 2 as it is.
const ExtraSet* set_at(const std::vector<ExtraSet>* sets, int index) {
    if (sets == nullptr || index < 0 || static_cast<std::size_t>(index) >= sets->size())
        return nullptr;
    return &(*sets)[static_cast<std::size_t>(index)];
}

// The position of the team's set with that id, or -1.
int find_set(const std::vector<ExtraSet>* sets, const std::string& id) {
    for (std::size_t i = 0; sets != nullptr && i < sets->size(); ++i) {
        if ((*sets)[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int uniform_set_count(int team) {
    const std::vector<ExtraSet>* sets = sets_of_team(team);
    // Home and away are choices 0 and 1, so a team without sets still has two and the highest
    // choice is this count minus 1.
    return 2 + (sets == nullptr ? 0 : static_cast<int>(sets->size()));
}

void uniform_set_parts(uint8_t* rdram, int team, int choice, const uint16_t* base, uint16_t* out) {
    // `base` holds home and away side by side for each part: part 3 is read from entry 6 for home
    // and 7 for away. Filling `out` first means that a part the set cannot supply stays the team's
    // own away part.
    for (std::size_t p = 0; p < part_names.size(); ++p)
        out[p] = base[2 * p + (choice == 0 ? 0 : 1)];
    const ExtraSet* set = choice >= 2 ? set_at(sets_of_team(team), choice - 2) : nullptr;
    if (set == nullptr)
        return;
    const uint32_t in_ram = fs_ram_count(rdram);
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        const int index = set->parts[p].empty() ? -1 : fs_file_index(set->parts[p]);
        if (index >= 0 && static_cast<uint32_t>(index) < in_ram)
            out[p] = static_cast<uint16_t>(index + 1);
    }
}

std::string set_name(int slot, int choice) {
    if (choice < 0)
        return "game default";
    const std::vector<ExtraSet>* sets = sets_of(slot);
    if (choice <= 1) {
        // In 2026 mode the current sets stand in for plain home and away, so their labels are
        // shown under choices 0 and 1 where the team has them.
        const int current =
            unpicked_mode() == unpicked_2026 ? find_set(sets, choice == 0 ? "home_2026" : "away_2026") : -1;
        if (current >= 0)
            return set_at(sets, current)->label;
        return choice == 0 ? "home uniform" : "away uniform";
    }
    const ExtraSet* set = set_at(sets, choice - 2);
    return set == nullptr ? "away uniform" : set->label;
}

std::vector<std::pair<int, std::string>> uniform_choices(int slot) {
    std::vector<std::pair<int, std::string>> choices{
        {-1, "Game decides"}, {0, set_name(slot, 0)}, {1, set_name(slot, 1)}};
    const std::vector<ExtraSet>* sets = sets_of(slot);
    const bool current = unpicked_mode() == unpicked_2026;
    for (std::size_t i = 0; sets != nullptr && i < sets->size(); ++i) {
        // The number offered is the set's position plus 2, not its place in this list. If the
        // first two of three sets are the current ones, the third is still choice 4, and the
        // numbers go -1, 0, 1, 4.
        if (!(current && is_2026_set((*sets)[i])))
            choices.emplace_back(2 + static_cast<int>(i), (*sets)[i].label);
    }
    return choices;
}

int uniform_set_pick(int team, int mode, bool dark, unsigned r) {
    // Home counts as the dark uniform and away as the light one.
    const int plain = dark ? 0 : 1;
    const std::vector<ExtraSet>* sets = sets_of_team(team);
    if (mode == 0) {
        const int current = find_set(sets, dark ? "home_2026" : "away_2026");
        return current >= 0 ? 2 + current : plain;
    }
    if (mode != 2 || sets == nullptr)
        return plain;
    // The plain uniform is always a candidate, so the remainder below never divides by zero. With
    // dark sets at positions 0 and 3 the candidates are 0, 2 and 5, and `r` = 7 picks entry 1,
    // choice 2.
    std::vector<int> candidates{plain};
    for (std::size_t i = 0; i < sets->size(); ++i) {
        if ((*sets)[i].dark == dark)
            candidates.push_back(2 + static_cast<int>(i));
    }
    return candidates[r % candidates.size()];
}

} // namespace quarn
