/*
 * Writes one row of a team's picks into the saved crews, or removes whole rows from them.
 * store_row and forget_rows hold the store's mutex from load to save, whereas write_row takes no
 * lock and edits the JSON it is handed.
 */
#include "crew_store.hpp"
#include "team_crew.hpp"

namespace quarn::crew {

void write_row(nlohmann::json& crews, const TeamCrew& crew, int row) {
    nlohmann::json& entry = crews[crew.team];
    if (!entry.is_object())
        entry = nlohmann::json::object();
    const std::vector<int>& slots = rows[row].slots;
    const std::vector<std::string>& picks = crew.picked[row];
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string key = std::to_string(slots[i]);
        // Slots beyond the last pick are cleared: with slots 7, 8 and 9 and two picks, "9" is
        // erased so that no earlier pick stays there.
        if (i < picks.size())
            entry[key] = picks[i];
        else
            entry.erase(key);
    }
}

void store_row(const TeamCrew& crew, int row) {
    CrewStore& store = crew_store();
    std::lock_guard lock(store.mutex);
    load_crews(store);
    write_row(store.crews, crew, row);
    save_crews(store);
}

void forget_rows(const std::string& team, std::initializer_list<int> row_list) {
    CrewStore& store = crew_store();
    std::lock_guard lock(store.mutex);
    load_crews(store);
    const auto entry = store.crews.find(team);
    if (entry == store.crews.end())
        return;
    if (entry->is_object()) {
        for (int row : row_list) {
            for (int slot : rows[row].slots)
                entry->erase(std::to_string(slot));
        }
    }
    // A team left without picks is dropped altogether instead of staying as an empty object.
    if (entry->is_null() || entry->empty())
        store.crews.erase(entry);
    save_crews(store);
}

} // namespace quarn::crew
