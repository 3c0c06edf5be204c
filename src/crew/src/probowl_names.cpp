/*
 * Puts the Pro Bowl sides' short names and art into the team records in console RAM while names
 * are pending.
 */
#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"
#include <crew/team_services.hpp>

#include <crew/probowl.hpp>

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>

#include <divederirid/context.hpp>

namespace quarn::crew {

namespace {

struct ProArt {
    int kind;
    const char* part;
};

// The team record's logo, its small logo and its win image.
constexpr ProArt pro_art[] = {{1, "lg"}, {0, "ls"}, {2, "win"}};

} // namespace

} // namespace quarn::crew

namespace quarn {

// Each side is handled alone, so one that is off or has no valid slot is skipped without stopping
// the other. The pending flag is only read here, so a further call while it is set writes the same
// values again.
void probowl_names(uint8_t* rdram) {
    if (!crew::names_pending)
        return;
    const std::vector<std::string> franchises = team_franchises();
    const uint32_t humans = dideve::memory::word(rdram, crew::ram::humans);
    for (int side = 0; side < 2; ++side) {
        if (!probowl_on(side))
            continue;
        const auto slot = static_cast<int32_t>(dideve::memory::word(rdram, crew::ram::chosen_slot[side]));
        // The slot comes from console RAM and must lie within the franchise list before any record
        // is written.
        if (slot < 0 || static_cast<size_t>(slot) >= franchises.size())
            continue;
        const char* key = crew::ram::side_is_human(humans, side) ? crew::human_key(side) : crew::pro_cpu;
        teamdata::live::set_abbr(rdram, slot, crew::load_meta(key).name);
        for (const crew::ProArt& art : crew::pro_art) {
            // Side 0 with "lg" gives "pb_lg_l.wms"; side 1 with "win" gives "pb_win_r.wms".
            const std::string file = std::string("pb_") + art.part + (side == 0 ? "_l" : "_r") + ".wms";
            const int index = fs_file_index(file);
            // A file the game's table does not hold leaves the team's own art.
            if (index < 0 || static_cast<uint32_t>(index) >= fs_ram_count(rdram))
                continue;
            // Art numbers are one above the file's index: index 40 is stored as 41.
            teamdata::live::set_art(rdram, slot, art.kind, static_cast<uint16_t>(index + 1));
        }
    }
}

} // namespace quarn
