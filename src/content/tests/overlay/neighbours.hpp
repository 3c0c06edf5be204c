// The answers the content code gets from the product's other parts in these
// tests, and the run's active pack: set by each test, back to "nothing
// active" (the 1999 game) by `reset`.
#pragma once

#include <content/active_pack.hpp>
#include <content/lineup.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace content_test {

struct Neighbours {
    std::mutex mutex;
    quarn::ActivePack active;
    bool original = true;
    bool advanced = false;
    int rosters = 2;
    std::string rosters_pack;
    std::shared_ptr<const quarn::Lineup> lineup;
    // The lineup an export asks for, and whether it asked for full strength.
    std::shared_ptr<const quarn::Lineup> export_lineup;
    std::vector<bool> export_full_asked;
    // The running game's console RAM, or none.
    uint8_t* running_game = nullptr;
    std::map<int, quarn::LineupPlayer> crew;
    // What the hook asked and called.
    std::vector<int> weeks_asked;
    std::vector<std::string> season_steps; // "advanced" or "standard"
    std::vector<std::string> last_franchises;

    void reset();
    // A pack of that id (none for an empty id) as the run's active pack.
    void use_pack(const std::string& id, bool league = false);
};

Neighbours& neighbours();

// The content roots as the program finds them: `program` as its resource
// folder, and an installed season pack in the app folder `app`, whose
// folder comes back.
std::filesystem::path use_content_roots(const std::filesystem::path& program, const std::filesystem::path& app);

} // namespace content_test
