/*
 * Answers the content code's questions about the run from one shared Neighbours object, and notes
 * some of the calls it makes. A test sets the fields, runs the code, then reads the notes. The
 * functions of quarn defined here take the place of the product's own at link time. As the object
 * lives for the whole process, answers carry over from one test to the next until reset is called.
 */
#include "neighbours.hpp"

#include <content/content_dirs.hpp>
#include <content/neighbours.hpp>
#include <content/rosters.hpp>

#include <dideve/config_path.hpp>

#include <cstdlib>
#include <fstream>

namespace content_test {

// The mutex can't be assigned, so the fields are put back one by one: a new field needs its line
// here, with the same default as in the struct.
void Neighbours::reset() {
    std::lock_guard lock(mutex);
    active = {};
    original = true;
    advanced = false;
    rosters = 2;
    rosters_pack.clear();
    lineup.reset();
    export_lineup.reset();
    export_full_asked.clear();
    running_game = nullptr;
    crew.clear();
    weeks_asked.clear();
    season_steps.clear();
    last_franchises.clear();
}

// The old pack goes first, so an empty id leaves none. A league starts without teams, and the
// caller fills it in.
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

std::filesystem::path use_content_roots(const std::filesystem::path& program, const std::filesystem::path& app) {
    ::setenv("QUARN_RESOURCES", program.c_str(), 1);
    // The app folder has to be registered before season_pak_dir is asked, because the season
    // folder lies inside it.
    dideve::register_config_path(app);
    const std::filesystem::path season = quarn::season_pak_dir();
    std::filesystem::create_directories(season / "packs" / "quarn2026");
    std::ofstream(season / "pak.json") << R"({"format": "quarn-pak/1", "id": "season2026"})";
    // The season's roster pack marks the root as season content; a test's
    // own file there is kept.
    const std::filesystem::path roster_pack = season / "packs" / "quarn2026" / "pack.json";
    if (!std::filesystem::exists(roster_pack))
        std::ofstream(roster_pack) << "{}";
    // The manifest is read, and its line logged, here rather than in what
    // the test goes on to watch.
    quarn::content_dirs_refresh();
    quarn::content_dirs();
    return season;
}

Neighbours& neighbours() {
    static Neighbours answers;
    return answers;
}

} // namespace content_test

namespace {

content_test::Neighbours& answers() { return content_test::neighbours(); }

// The kinds pile up in call order, but only the latest franchises are kept.
void season_step(const char* kind, const std::vector<std::string>& franchises) {
    std::lock_guard lock(answers().mutex);
    answers().season_steps.push_back(kind);
    answers().last_franchises = franchises;
}

} // namespace

// The run's pack is read once per process; the tests choose it instead.
const quarn::ActivePack& quarn::active_pack() { return answers().active; }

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

// The week is noted even when there is no lineup to give. The shared pointer keeps a lineup alive
// for its caller after a reset.
std::shared_ptr<const quarn::Lineup> quarn::lineup_now(int week) {
    std::lock_guard lock(answers().mutex);
    answers().weeks_asked.push_back(week);
    return answers().lineup;
}

std::shared_ptr<const quarn::Lineup> quarn::lineup_for_export(bool full) {
    std::lock_guard lock(answers().mutex);
    answers().export_full_asked.push_back(full);
    return answers().export_lineup;
}

std::map<int, quarn::LineupPlayer> quarn::crew_players(const std::string&) {
    std::lock_guard lock(answers().mutex);
    return answers().crew;
}

void quarn::adv_on_ovl_b(uint8_t*, const std::vector<std::string>& franchises) { season_step("advanced", franchises); }

void quarn::s32_on_ovl_b(uint8_t*, const std::vector<std::string>& franchises) { season_step("standard", franchises); }
