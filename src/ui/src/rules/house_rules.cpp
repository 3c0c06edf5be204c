/*
 * Puts the player's rule settings into force for the coming match. The game calls
 * quarn_house_rules, which latches the realism values, switches on the chosen codes in game
 * memory, passes the season flag to the UI services and then, if asked, sets the field and weather
 * from the home team. The latched values are read during the match through realism_in_force, so a
 * later change in the settings does not reach them until the next latch.
 */
#include "realism_in_force.hpp"
#include "rules_catalogue.hpp"
#include "rules_live.hpp"
#include "rules_words.hpp"

#include <ui/house_rules.hpp>
#include <ui/services.hpp>

#include <content/team_live.hpp>
#include <divederirid/context.hpp>

#include <cstdio>
#include <string>

namespace quarn::rules {
namespace {

using dideve::memory::byte;
using dideve::memory::word;

Realism latched;
std::string last_realism_line;
std::string last_home_line;

// Each kind of line has its own last text, so a line is logged again only when its content
// changes.
void print_once(std::string& last, const char* format, const std::string& text) {
    if (text == last)
        return;
    last = text;
    std::fprintf(stderr, format, text.c_str());
}

void latch_realism(bool season) {
    // Starting from the defaults matters in a season, where nothing else is set: 30, 20 and 90 are
    // the values the match hooks take as nothing to change.
    latched = Realism{};
    if (!season) {
        // The indexes 0 to 3 follow the order of realism_choices, so reordering that list would
        // mix up the rules here.
        latched.first_down = realism_value(0);
        latched.touchback = realism_value(1);
        latched.two_point = realism_value(2);
        latched.overtime_one = realism_value(3) == 1;
        latched.pat_miss = live::pat_miss();
    }
    char line[160];
    // two_point counts towards a goal line at 100, and the log gives the distance left: 90 is
    // shown as 10.
    std::snprintf(line, sizeof line,
                  "first down %d, kickoff touchback %d, two-point try at %d, extra points %s, "
                  "overtime %s%s",
                  latched.first_down, latched.touchback, 100 - latched.two_point,
                  latched.pat_miss ? "can miss" : "free", latched.overtime_one ? "one" : "up to 3",
                  season ? " (Season: as shipped)" : "");
    print_once(last_realism_line, "[rules] realism: %s\n", line);
}

void write_codes(uint8_t* rdram, bool season) {
    for (size_t i = 0; i < toggles().size(); i++) {
        // The season filter applies to toggles alone; the choices below are written in either
        // mode.
        if (!live::code_on(i) || (season && toggles()[i].not_in_season))
            continue;
        word(rdram, toggles()[i].address) = words::code_on;
    }
    for (size_t i = 0; i < choices().size(); i++) {
        const uint32_t selected = live::look(i);
        const auto& options = choices()[i].options;
        if (selected < options.size() && options[selected].address != 0)
            word(rdram, options[selected].address) = words::code_on;
    }
}

// Uses the team table when the index is one of the game's teams, and otherwise the text in game
// memory, which is at most four characters and may end sooner at a zero byte.
std::string home_team_text(uint8_t* rdram) {
    const uint32_t index = word(rdram, words::team_b);
    if (index < words::team_count)
        return teamdata::live::abbr(rdram, static_cast<int>(index));
    std::string text;
    for (uint32_t i = 0; i < 4; i++) {
        const uint8_t c = byte(rdram, words::home_team_text + i);
        if (c == 0)
            break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// The team's text goes into the log as the game shows it, so a byte that
// would garble the log is shown as "?".
std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text)
        shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return shown;
}

void home_field(uint8_t* rdram) {
    const std::string text = home_team_text(rdram);
    const Venue* venue = find_venue(normalise_team(text));
    if (venue == nullptr) {
        print_once(last_home_line, "[rules] home field: %s\n", "unknown team (\"" + printable(text) + "\")");
        return;
    }
    // Only looks left to the game are decided here; a choice the player
    // made on the tab stands.
    if (live::look(field_choice) == 0)
        word(rdram, venue->turf ? words::a_one_flag : words::a_zero_flag) = words::code_on;
    // A venue without a roof writes nothing here, so the weather stays as it was.
    if (live::look(weather_choice) == 0 && venue->roof)
        word(rdram, words::c_zero_flag) = words::code_on;
    print_once(last_home_line, "[rules] home field: %s\n",
               std::string(venue->abbr) + (venue->turf ? " turf" : " grass") + (venue->roof ? ", roof" : ""));
}

} // namespace

Realism& realism_in_force() { return latched; }

// Reads the setting as it stands now, not the latched value. The rule needs at least one value to
// fall back on.
int32_t realism_value(size_t rule) {
    const auto& values = realism_choices()[rule].values;
    const uint32_t selected = live::realism_index(rule);
    return selected < values.size() ? values[selected].value : values.front().value;
}

} // namespace quarn::rules

extern "C" void quarn_house_rules(uint8_t* rdram) {
    using namespace quarn::rules;
    const bool season = dideve::memory::word(rdram, words::game_mode) == words::season_mode;
    latch_realism(season);
    write_codes(rdram, season);
    quarn::product_ui_services().cpu_rules_vs_screen(rdram, season);
    if (live::home_field())
        home_field(rdram);
}
