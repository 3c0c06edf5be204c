/*
 * Resets the state that outlives a single test and writes the roster files a test asks for. The
 * store, the flow flags and the Rules settings are process-wide, so the constructor and destructor
 * put back what the next test relies on.
 */
#include "crew_fixture.hpp"

#include "crew_store.hpp"
#include "flow_state.hpp"
#include "team_crew.hpp"

#include <crew/crew_flow.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>

namespace crew_test {

dideve::config::Config& rules() {
    // Looks for the tab first, so a second call returns the one already made.
    if (dideve::config::Config* found = dideveui::config::find_config("rules"))
        return *found;
    dideve::config::Config& made = dideveui::config::create_config_tab("Rules", "rules", false);
    quarn::add_crew_option(made);
    return made;
}

nlohmann::json roster_player(const char* last, const char* pos, const char* depth, int number, const char* status) {
    return {{"first", "F"},   {"last", last},     {"team", "NYG"},   {"pos", pos},
            {"depth", depth}, {"number", number}, {"status", status}};
}

// A crew's kickoff left waiting by an earlier test must not reach this one.
CrewTest::CrewTest() {
    forget_store();
    quarn::crew::names_pending = false;
}

CrewTest::~CrewTest() {
    forget_store();
    quarn::crew::lineup_week = -1;
}

void CrewTest::forget_store() {
    quarn::crew::CrewStore& store = quarn::crew::crew_store();
    // Crews and both flags change under the store's own mutex, so no other holder of it sees a
    // half-reset store.
    std::lock_guard lock(store.mutex);
    store.crews = nlohmann::json::object();
    store.loaded = false;
    store.damaged = false;
}

void CrewTest::players(const nlohmann::json& by_id) {
    content_test::write_text(rosters() / "players.json", nlohmann::json{{"players", by_id}}.dump());
    // Rosters already read are cached; without this the new file would go unnoticed.
    forget_cached_files();
}

void CrewTest::lineup(const std::string& key, const nlohmann::json& teams) {
    content_test::write_text(rosters() / "lineups" / (key + ".json"), nlohmann::json{{"teams", teams}}.dump());
    forget_cached_files();
}

nlohmann::json CrewTest::saved_file() const {
    // Parsing without exceptions: broken text gives a discarded value, so the caller's comparison
    // fails instead of the test aborting on a throw.
    return nlohmann::json::parse(content_test::read_text(crews_path()), nullptr, false);
}

} // namespace crew_test
