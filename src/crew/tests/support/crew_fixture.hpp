// A fresh app folder per test with an unloaded crew store, and the rosters
// written there as the tests need them.
#pragma once

#include "support/content_fixture.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace dideve::config {
class Config;
}

namespace crew_test {

// The Rules settings with the crews' switch, made once per process.
dideve::config::Config& rules();

// A New York roster entry as "players.json" holds it.
nlohmann::json roster_player(const char* last, const char* pos, const char* depth, int number, const char* status = "");

class CrewTest : public content_test::ContentTest {
protected:
    CrewTest();
    ~CrewTest() override;

    std::filesystem::path crews_path() const { return rosters() / "crews.json"; }
    // The store as a new start finds it: not loaded, empty.
    static void forget_store();
    // Writes "players.json" (an object of players by id) and makes the
    // rosters read it again.
    void players(const nlohmann::json& by_id);
    // Writes a line-up file ("full" or a week key) of teams to 15 ids.
    void lineup(const std::string& key, const nlohmann::json& teams);
    nlohmann::json saved_file() const;
};

} // namespace crew_test
