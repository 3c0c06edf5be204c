// The answers the overlay-load hook gets from the product's other parts in
// these tests: set by each test, back to "nothing active" by `reset`.
#pragma once

#include <content/lineup.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace content_test {

struct Neighbours {
    std::mutex mutex;
    std::string pack;
    bool league = false;
    bool advanced = false;
    std::shared_ptr<const quarn::Lineup> lineup;
    std::map<int, quarn::LineupPlayer> crew;
    // What the hook asked and called.
    std::vector<int> weeks_asked;
    std::vector<std::string> season_steps; // "advanced" or "standard"
    std::vector<std::string> last_franchises;

    void reset();
};

Neighbours& neighbours();

} // namespace content_test
