// The teams' current real home and away uniforms, the sets "home_2026" and
// "away_2026", laid on the team table in console RAM or on the exported
// teams when "2026" is chosen for unpicked uniforms.
#include "uniform_table.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>

namespace quarn {

int uniform_2026_each(int teams, const std::function<void(int team, int part, int side, uint16_t art)>& each) {
    const std::vector<std::string> codes = team_franchises();
    const int n = std::min(teams, static_cast<int>(codes.size()));
    int dressed = 0;
    for (int team = 0; team < n; ++team) {
        const auto found = extra_sets().find(codes[static_cast<std::size_t>(team)]);
        if (found == extra_sets().end())
            continue;
        bool called = false;
        for (const ExtraSet& set : found->second) {
            if (!is_2026_set(set))
                continue;
            const int side = set.id == "home_2026" ? 0 : 1;
            for (std::size_t p = 0; p < part_names.size(); ++p) {
                const int index = set.parts[p].empty() ? -1 : fs_file_index(set.parts[p]);
                if (index < 0)
                    continue;
                each(team, static_cast<int>(p), side, static_cast<uint16_t>(index + 1));
                called = true;
            }
        }
        dressed += called ? 1 : 0;
    }
    return dressed;
}

// The game as it shipped registers no sets, so it never gets any here.
void uniform_live_2026(uint8_t* rdram) {
    if (unpicked_mode() != unpicked_2026)
        return;
    const uint32_t in_ram = fs_ram_count(rdram);
    uniform_2026_each(static_cast<int>(team_franchises().size()),
                      [rdram, in_ram](int team, int part, int side, uint16_t art) {
                          if (static_cast<uint32_t>(art - 1) < in_ram)
                              teamdata::live::set_uniform_part(rdram, team, part, side, art);
                      });
}

int uniform_export_2026(std::vector<teamdata::Team>& teams) {
    return uniform_2026_each(static_cast<int>(teams.size()), [&teams](int team, int part, int side, uint16_t art) {
        teams[static_cast<std::size_t>(team)].set_uniform_part(part, side, art);
    });
}

} // namespace quarn
