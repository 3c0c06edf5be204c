#include "neighbours.hpp"

#include <content/neighbours.hpp>

namespace content_test {

void Neighbours::reset() {
    std::lock_guard lock(mutex);
    pack.clear();
    league = false;
    advanced = false;
    lineup.reset();
    crew.clear();
    weeks_asked.clear();
    season_steps.clear();
    last_franchises.clear();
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

std::string quarn::active_pack_id() {
    std::lock_guard lock(answers().mutex);
    return answers().pack;
}

bool quarn::league_active() {
    std::lock_guard lock(answers().mutex);
    return answers().league;
}

bool quarn::advanced_mode() {
    std::lock_guard lock(answers().mutex);
    return answers().advanced;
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
