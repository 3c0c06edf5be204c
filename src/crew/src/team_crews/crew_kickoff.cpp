/*
 * Puts the saved crews into the game's in-memory copies of the two teams at kickoff. The entry
 * point checks the active pack and each side's slot, then hands an all-star side to pro_side and
 * any other to crew_side. Both read slot-to-id picks through saved_crew, look each id up in the
 * rosters and share write_looks for what they have in common. A pick that cannot be resolved is
 * skipped, so its slot keeps what the copy already holds.
 */
#include "crew_enabled.hpp"
#include "crew_ram.hpp"
#include "crew_store.hpp"
#include "flow_state.hpp"
#include "probowl_art.hpp"
#include "probowl_crew.hpp"
#include "probowl_meta.hpp"

#include <crew/crew_kickoff.hpp>
#include <crew/team_services.hpp>

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>
#include <content/team_live.hpp>

#include <divederirid/context.hpp>

#include <algorithm>
#include <cstdio>
#include <set>

namespace quarn::crew {

namespace {

namespace live = teamdata::live;

// Linemen always play heavy and the quarterback never does; everyone else
// as the roster has him.
int heavy_for(int slot, const RosterPlayer& player) {
    if ((slot >= 0 && slot <= 2) || (slot >= 7 && slot <= 9))
        return 1;
    // Slot 14 comes only from pro_side, as crew_side stops at 13.
    if (slot == 3 || slot == 14)
        return 0;
    return player.heavy;
}

// Number, heavy flag and skin of the player in the slot; the name is each
// side's own rule.
void write_looks(uint8_t* rdram, int side, int slot, const RosterPlayer& player) {
    live::set_copy_number(rdram, side, slot, player.number);
    live::set_copy_heavy(rdram, side, slot, heavy_for(slot, player));
    // A negative skin leaves the one in the copy as it is.
    if (player.skin >= 0)
        live::set_copy_skin(rdram, side, slot, player.skin);
}

void crew_side(uint8_t* rdram, int side, int slot, const std::vector<std::string>& franchises) {
    if (!enabled())
        return;
    // The slot is not itself an index into franchises: team_of_slot translates it, and the result
    // is checked again before use.
    const int team = team_of_slot(slot);
    if (team < 0 || static_cast<size_t>(team) >= franchises.size())
        return;
    const std::string& franchise = franchises[static_cast<size_t>(team)];
    const std::map<int, std::string> picks = saved_crew(franchise);
    if (picks.empty())
        return;
    // Picks are tested against the team's present roster, so a saved player who has since left it
    // is passed over.
    std::set<std::string> on_roster;
    for (const RosterPlayer& player : roster_of(franchise))
        on_roster.insert(player.id);
    int count = 0;
    for (const auto& [at, id] : picks) {
        if (at < 0 || at > 13 || !on_roster.contains(id))
            continue;
        const std::optional<RosterPlayer> player = roster_player(id);
        if (!player || player->number < 0)
            continue;
        // An unchanged name keeps the announcer's call for it.
        if (live::copy_last(rdram, side, at) != player->last) {
            live::set_copy_last(rdram, side, at, player->last);
            live::clear_copy_call(rdram, side, at);
        }
        write_looks(rdram, side, at, *player);
        ++count;
    }
    std::fprintf(stderr, "[crew] kickoff: %s, %d picked slot(s)\n", franchise.c_str(), count);
}

void pro_side(uint8_t* rdram, int side, bool dark, const std::vector<std::string>& franchises) {
    const uint32_t humans = dideve::memory::word(rdram, ram::human_slots);
    // A human side has a key of its own; sides without a human share pro_cpu and so read the same
    // saved picks.
    const std::string key = ram::side_is_human(humans, side) ? human_key(side) : pro_cpu;
    std::map<int, std::string> picks = saved_crew(key);
    // With nothing saved, a crew is made under the key and read back. Should that be empty too,
    // the side still gets its name and art, but no players.
    if (picks.empty()) {
        make_pro(key, false);
        picks = saved_crew(key);
    }
    const ProMeta meta = load_meta(key);
    live::set_copy_abbr(rdram, side, meta.name);
    live::set_copy_names(rdram, side, meta.name);
    for (const ProArt& art : pro_art) {
        // A negative index means that this kind of art is left alone. Others are stored one
        // higher, so index 0 is written as 1.
        const int index = pro_art_index(art, side, rdram);
        if (index >= 0)
            live::set_copy_art(rdram, side, art.kind, static_cast<uint16_t>(index + 1));
    }
    int count = 0;
    for (const auto& [at, id] : picks) {
        if (at < 0 || at > 14)
            continue;
        const std::optional<RosterPlayer> player = roster_player(id);
        if (!player || player->number < 0)
            continue;
        // Unlike crew_side, this writes the name and clears the call without comparing them with
        // the copy first.
        live::set_copy_last(rdram, side, at, player->last);
        live::clear_copy_call(rdram, side, at);
        write_looks(rdram, side, at, *player);
        // Each player wears his own team's kit; one whose team is unknown
        // keeps the side's.
        const auto team = std::find(franchises.begin(), franchises.end(), player->team);
        if (team != franchises.end()) {
            // The position in franchises serves as the team's number. A fresh random value is
            // drawn for each player, so teammates need not get the same set.
            const int index = static_cast<int>(team - franchises.begin());
            const int set = uniform_set_pick(index, meta.uniforms, dark, static_cast<uint32_t>(rng()()));
            mixed_plan(side, at, index, set);
        }
        ++count;
    }
    // A stored mode below zero still names one of the three.
    const size_t mode = static_cast<size_t>(((meta.uniforms % 3) + 3) % 3);
    // The double remainder keeps mode within 0 to 2, as C++ keeps the sign: -1 % 3 is -1, plus 3
    // gives 2, and a stored 4 gives 1.
    std::fprintf(stderr, "[probowl] kickoff: side %d \"%s\" (%s uniforms, %s), %d players\n", side, meta.name.c_str(),
                 uniform_modes[mode], dark ? "dark" : "light", count);
}

} // namespace

} // namespace quarn::crew

using namespace quarn::crew;

extern "C" int32_t quarn_crew_kickoff(uint8_t* rdram, int32_t left_slot, int32_t right_slot, int32_t left_kit,
                                      int32_t right_kit) {
    // Both flags are cleared before the pack is checked, so no kickoff starts with values left
    // from an earlier one, whichever pack is active.
    names_pending = false;
    vs_wanted = false;
    if (quarn::active_pack_id() != "quarn2026")
        return 0;
    const std::vector<std::string> franchises = quarn::team_franchises();
    const int32_t slots[2] = {left_slot, right_slot};
    const int32_t kits[2] = {left_kit, right_kit};
    const bool both_pro = quarn::probowl_on(0) && quarn::probowl_on(1);
    for (int side = 0; side < 2; ++side) {
        const int32_t slot = slots[side];
        // A slot outside the franchise list, or a side without a copy, skips that side only; the
        // other is still handled.
        if (slot < 0 || static_cast<size_t>(slot) >= franchises.size() || !quarn::teamdata::live::has_copy(rdram, side))
            continue;
        if (!quarn::probowl_on(side)) {
            crew_side(rdram, side, slot, franchises);
            continue;
        }
        // Two all-star sides wear dark on the left and light on the right;
        // otherwise an all-star side takes the dark kit when the other side
        // is in its away kit.
        const bool dark = both_pro ? side == 0 : kits[1 - side] != 0;
        // For a lone all-star side on the left, a right_kit of 0 gives light and any other value
        // dark.
        pro_side(rdram, side, dark, franchises);
    }
    return 0;
}
