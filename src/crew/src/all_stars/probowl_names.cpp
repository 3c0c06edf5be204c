/*
 * Copies each all-star side's code and art from the crew store and the game's file table into the
 * record of the team slot that the side chose.
 */
#include "crew_ram.hpp"
#include "probowl_art.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"
#include <crew/team_services.hpp>

#include <crew/probowl.hpp>

#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>

#include <divederirid/context.hpp>

namespace quarn {

void probowl_names(uint8_t* rdram) {
    // The flag is only read here, so the records are written again on every call while it stays
    // set.
    if (!crew::names_pending)
        return;
    const std::vector<std::string> franchises = team_franchises();
    const uint32_t humans = dideve::memory::word(rdram, crew::ram::human_slots);
    for (int side = 0; side < 2; ++side) {
        if (!probowl_on(side))
            continue;
        const auto slot = static_cast<int32_t>(dideve::memory::word(rdram, crew::ram::chosen_slot[side]));
        // The slot comes from game memory and may name no franchise, in which case the side is
        // skipped.
        if (slot < 0 || static_cast<size_t>(slot) >= franchises.size())
            continue;
        const char* key = crew::ram::side_is_human(humans, side) ? crew::human_key(side) : crew::pro_cpu;
        teamdata::live::set_abbr(rdram, slot, crew::load_meta(key).name);
        for (const crew::ProArt& art : crew::pro_art) {
            const int index = crew::pro_art_index(art, side, rdram);
            // The record takes the index plus one, so file 0 is written as 1.
            if (index >= 0)
                teamdata::live::set_art(rdram, slot, art.kind, static_cast<uint16_t>(index + 1));
        }
    }
}

} // namespace quarn
