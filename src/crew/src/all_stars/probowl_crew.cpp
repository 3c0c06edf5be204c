#include "probowl_crew.hpp"

#include "crew_store.hpp"
#include "probowl_meta.hpp"

#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>

#include <algorithm>

namespace quarn::crew {

void pro_random_fill(TeamCrew& crew, std::initializer_list<int> row_list) {
    for (int row : row_list) {
        std::vector<std::string>& picks = crew.picked[row];
        while (static_cast<int>(picks.size()) < rows[row].picks) {
            std::vector<const RosterPlayer*> candidates = crew.pool(row);
            std::erase_if(candidates, [&](const RosterPlayer* player) { return crew.picked_in(row, player->id); });
            if (candidates.empty())
                break;
            picks.push_back(candidates[static_cast<size_t>(draw(0, static_cast<int>(candidates.size()) - 1))]->id);
        }
    }
}

TeamCrew make_pro(const std::string& key, bool reset) {
    TeamCrew crew;
    crew.team = key;
    crew.pro = true;
    for (const std::string& franchise : team_franchises()) {
        const std::array<std::string, lineup_slots> ids = full_ids(franchise);
        for (int slot = 0; slot < lineup_slots; ++slot) {
            const std::string& id = ids[slot];
            if (id.empty() || crew.pro_slot.contains(id))
                continue;
            std::optional<RosterPlayer> player = roster_player(id);
            if (!player || player->number < 0)
                continue;
            crew.pro_slot[id] = slot;
            crew.roster.push_back(std::move(*player));
        }
    }
    std::stable_sort(crew.roster.begin(), crew.roster.end(),
                     [](const RosterPlayer& a, const RosterPlayer& b) { return a.team < b.team; });
    // A reset forgets every row's picks; slot 14 is kept until it is drawn
    // again below.
    const std::map<int, std::string> saved = saved_crew(key);
    if (!reset) {
        for (int row = 0; row < row_count; ++row) {
            for (int slot : rows[row].slots) {
                const auto pick = saved.find(slot);
                if (pick == saved.end() || !crew.find(pick->second) || crew.picked_in(row, pick->second) ||
                    crew.picked_elsewhere(row, pick->second))
                    continue;
                crew.picked[row].push_back(pick->second);
            }
        }
    }
    pro_random_fill(crew, {0, 1, 2, 3, 4, 5, 6});

    std::vector<std::string> extra;
    for (const auto& [id, slot] : crew.pro_slot) {
        if (slot == 14)
            extra.push_back(id);
    }
    // Every row and the extra slot go to the file in one save.
    CrewStore& store = crew_store();
    std::lock_guard lock(store.mutex);
    load_crews(store);
    for (int row = 0; row < row_count; ++row)
        write_row(store.crews, crew, row);
    if ((reset || !saved.contains(14)) && !extra.empty())
        store.crews[key]["14"] = extra[static_cast<size_t>(draw(0, static_cast<int>(extra.size()) - 1))];
    save_crews(store);
    return crew;
}

// A computer side playing as the all-star crew gets a fresh crew and a
// uniform mode of its own, and a code unless the uniform picker has just
// shown it one.
void prepare_cpu_pro(const std::string& other_key) {
    make_pro(pro_cpu, true);
    ProMeta cpu = load_meta(pro_cpu);
    if (!cpu_named.exchange(false))
        draw_cpu_code(cpu, other_key);
    cpu.uniforms = draw(0, 2);
    save_meta(pro_cpu, cpu);
}

} // namespace quarn::crew
