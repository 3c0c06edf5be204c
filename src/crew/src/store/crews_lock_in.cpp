/*
 * Takes posted JSON that maps teams to slots and player ids, puts its usable picks in the crew
 * store and returns the number of teams applied. A body that does not parse to an object gives -1
 * before the store is locked or changed.
 */
#include "crew_store.hpp"

#include <crew/crew_store.hpp>

#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>

namespace quarn {

int crews_lock_in(const std::string& body) {
    // The server bounds the body; the reader bounds how deep it nests.
    nlohmann::json posted;
    std::string ignored;
    if (!dideve::parse_json_within(body, {body.size(), dideve::max_json_depth}, posted, ignored) || !posted.is_object())
        return -1;
    crew::CrewStore& store = crew::crew_store();
    std::lock_guard lock(store.mutex);
    crew::load_crews(store);
    int applied = 0;
    for (const auto& [team, slots] : posted.items()) {
        // The all-star crews are never changed from outside.
        if (team.rfind("PRO_", 0) == 0 || !slots.is_object())
            continue;
        nlohmann::json kept = nlohmann::json::object();
        for (const auto& [name, id] : slots.items()) {
            // The cast makes negative slots huge (-1 becomes 4294967295), so one comparison checks
            // both ends of the range.
            if (static_cast<unsigned>(crew::slot_number(name)) <= 14u && id.is_string() &&
                !id.get_ref<const std::string&>().empty())
                kept[name] = id;
        }
        // A posted team replaces its saved picks as a whole. With no usable pick its entry is
        // removed, and it still counts as applied.
        if (kept.empty())
            store.crews.erase(team);
        else
            store.crews[team] = std::move(kept);
        ++applied;
    }
    crew::save_crews(store);
    return applied;
}

} // namespace quarn
