#include "neighbours.hpp"

#include <content/neighbours.hpp>

namespace content_test {

void Neighbours::reset() {
    std::lock_guard lock(mutex);
    active = {};
    original = true;
    advanced = false;
    season_content = false;
    rosters = 2;
    rosters_pack.clear();
    content_roots.clear();
    lineup.reset();
    crew.clear();
    weeks_asked.clear();
    season_steps.clear();
    last_franchises.clear();
}

void Neighbours::use_pack(const std::string& id, bool league) {
    std::lock_guard lock(mutex);
    active = {};
    if (id.empty())
        return;
    active.pack.emplace();
    active.pack->id = id;
    active.pack->title = id;
    if (league)
        active.pack->league.emplace();
}

Neighbours& neighbours() {
    static Neighbours answers;
    return answers;
}

} // namespace content_test

namespace {

content_test::Neighbours& answers() { return content_test::neighbours(); }

void season_step(const char* kind, const std::vector<std::string>& franchises) {
    std::lock_guard lock(answers().mutex);
    answers().season_steps.push_back(kind);
    answers().last_franchises = franchises;
}

} // namespace

// The run's pack is read once per process; the tests choose it instead.
const quarn::ActivePack& quarn::active_pack() { return answers().active; }

std::vector<std::filesystem::path> quarn::content_dirs() {
    std::lock_guard lock(answers().mutex);
    return answers().content_roots;
}

std::vector<std::filesystem::path> quarn::content_dirs_newest_first() {
    std::vector<std::filesystem::path> roots = content_dirs();
    return {roots.rbegin(), roots.rend()};
}

bool quarn::season_content() {
    std::lock_guard lock(answers().mutex);
    return answers().season_content;
}

bool quarn::original_game() {
    std::lock_guard lock(answers().mutex);
    return answers().original;
}

bool quarn::advanced_mode() {
    std::lock_guard lock(answers().mutex);
    return answers().advanced;
}

int quarn::rosters_setting() {
    std::lock_guard lock(answers().mutex);
    return answers().rosters;
}

std::string quarn::rosters_pack_id() {
    std::lock_guard lock(answers().mutex);
    return answers().rosters_pack;
}

std::shared_ptr<const quarn::Lineup> quarn::lineup_now(int week) {
    std::lock_guard lock(answers().mutex);
    answers().weeks_asked.push_back(week);
    return answers().lineup;
}

std::map<int, quarn::LineupPlayer> quarn::crew_players(const std::string&) {
    std::lock_guard lock(answers().mutex);
    return answers().crew;
}

void quarn::adv_on_ovl_b(uint8_t*, const std::vector<std::string>& franchises) { season_step("advanced", franchises); }

void quarn::s32_on_ovl_b(uint8_t*, const std::vector<std::string>& franchises) { season_step("standard", franchises); }
