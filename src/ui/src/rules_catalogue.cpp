/*
 * Holds the fixed tables that describe the house rules and presets, plus the clean-up and lookup
 * of team abbreviations. Each table is built on the first call to its function and handed out by
 * reference, so callers share one copy that lasts until the process ends. The live settings in
 * rules_live.cpp find a row by its key and store its value by the row's position, so both the keys
 * and the row order of the first three tables matter outside this code.
 */
#include "rules_catalogue.hpp"

#include <cctype>
#include <cstring>

namespace quarn::rules {

// A row's position is its bit in the live 32-bit mask: "infinite_turbo" is row 3, so it owns bit
// 3, value 8. Inserting or moving a row shifts the bit of the rows after it, and the mask has room
// for 32 rows. The address of "no_first_downs" also stands in rules_words.hpp, and the two must
// agree.
const std::vector<Toggle>& toggles() {
    static const std::vector<Toggle> table{
        {"tournament", "Tournament Mode",
         "No codes or catch-up help in a game between two humans (the game turns the fun codes off at kickoff). "
         "Only for human vs human.",
         0x80282EB8, true},
        {"no_cpu_assist", "No CPU Assistance",
         "Turns off the game's catch-up help for the team that's behind: the better catch and interception odds "
         "and field goal luck in every game, and the skill boost in a game between two humans. In a 1-player game "
         "the CPU's skill still follows the score.",
         0x80282EA8, true},
        {"no_fumbles", "No Random Fumbles", "", 0x80282EAC, true},
        {"infinite_turbo", "Infinite Turbo", "", 0x80282EE4, true},
        {"fast_passes", "Fast Passes", "", 0x80282F10, true},
        {"fast_turbo", "Fast Turbo Running", "", 0x80282F14, true},
        {"no_punting", "No Punting", "", 0x80282EE8, true},
        {"no_first_downs", "No First Downs", "", 0x80282EF0, true},
        {"no_interceptions", "No Interceptions", "", 0x80282EEC, true},
        {"late_hits", "Late Hits", "", 0x80282EFC, false},
        {"super_fg", "Super Field Goals", "", 0x80282F28, true},
        {"show_fg", "Show Field Goal %", "", 0x80282EB4, false},
        {"more_field", "Show More Field", "A wider camera.", 0x80282E74, false},
        {"hide_names", "Hide Receiver Names", "", 0x80282E8C, false},
        {"tiny_players", "Tiny Players", "", 0x80282E84, false},
        {"big_football", "Big Football", "", 0x80282E88, false},
        {"night", "Night Game", "", 0x80282E9C, false},
    };
    return table;
}

// The row position selects a slot in the five-element looks array of rules_live.cpp, so a sixth
// row needs a larger array there. Address 0 marks an option with no console word of its own, such
// as "Normal" or "Game decides". Grass, Turf and Clear repeat addresses from rules_words.hpp.
const std::vector<Choice>& choices() {
    static const std::vector<Choice> table{
        {"heads", "Heads", "", {{"Normal", 0}, {"Big", 0x80282E78}, {"Huge", 0x80282EF4}, {"Headless", 0x80282EA0}}},
        {"weather",
         "Weather",
         "\"Game decides\" keeps the game's own random weather.",
         {{"Game decides", 0}, {"Clear", 0x80282F30}, {"Rain", 0x80282E90}, {"Snow", 0x80282ECC}}},
        {"fog",
         "Fog",
         "",
         {{"Game decides", 0}, {"Fog", 0x80282EA4}, {"Thick fog", 0x80282EBC}, {"Lights out", 0x80282ED0}}},
        {"stadium",
         "Stadium",
         "",
         {{"Game decides", 0},
          {"Day", 0x80282F38},
          {"Night", 0x80282F3C},
          {"Snow", 0x80282F40},
          {"Old day", 0x80282F44},
          {"Old night", 0x80282F48},
          {"Old snow", 0x80282F4C},
          {"City", 0x80282F50},
          {"Future", 0x80282F54},
          {"Roman", 0x80282F58},
          {"None", 0x80282F08}}},
        {"field",
         "Field",
         "Some stadiums (City, Future, Roman) bring their own field.",
         {{"Game decides", 0},
          {"Grass", 0x80282F60},
          {"Turf", 0x80282F64},
          {"Dirt", 0x80282F5C},
          {"Asphalt", 0x80282F6C},
          {"Snow", 0x80282F68}}},
    };
    return table;
}

// Here the number beside an option is a quantity, not a console address. The two-point spot is
// counted over the whole 100 yards, so the 10 becomes 100 - 10 = 90 and the 2 becomes 98, while
// the touchback row keeps the plain yard line. The four rows match the four realism slots in
// rules_live.cpp.
const std::vector<RealismChoice>& realism_choices() {
    static const std::vector<RealismChoice> table{
        {"first_down",
         "First Down",
         "Yards needed for a first down. Quarn uses 30; the Ostrel uses 10. The down and distance, the first-down "
         "line and the rules help box all follow. The No First Downs code still wins.",
         {{"30 yards (Quarn)", 30}, {"20 yards", 20}, {"10 yards", 10}}},
        {"kick_touchback",
         "Kickoff Touchback",
         "Where the ball goes after a kickoff touchback (the returner downed in his own end zone). Quarn uses the "
         "20; the Ostrel has used the 25 and now the 35. Punts and interceptions in the end zone stay at the 20.",
         {{"The 20 (Quarn)", 20}, {"The 25", 25}, {"The 35", 35}}},
        {"two_point",
         "Two-Point Try",
         "Where a two-point try starts after a touchdown. Quarn uses the 10; the Ostrel uses the 2. The free extra "
         "point is unchanged.",
         {{"From the 10 (Quarn)", 90}, {"From the 2", 98}}},
        {"overtime",
         "Overtime",
         "Quarn plays up to three full overtimes before a tie. <b>One, then a tie</b>: a game still tied after one "
         "overtime ends tied, as in the Ostrel's regular season.",
         {{"Up to 3 (Quarn)", 3}, {"One, then a tie", 1}}},
    };
    return table;
}

// Unlike the other tables this one is handed out writable, so a change made through the reference
// is seen by later callers. The names in a preset must match toggle keys letter for letter, since
// the compiler can't check them.
std::vector<Preset>& presets() {
    static std::vector<Preset> list{
        {"custom", "Custom", {}},
        {"original", "Original", {}},
        {"party", "Party", {"infinite_turbo", "fast_turbo", "late_hits", "big_football", "show_fg"}},
        {"tournament", "Tournament", {"tournament", "no_cpu_assist", "no_fumbles"}},
    };
    return list;
}

// The stated size must follow the rows: a surplus row fails to compile, but a shortfall quietly
// leaves default-filled entries at the end. WAS and WSH are two spellings with equal flags, so
// change them together.
const std::array<Venue, 33>& venues() {
    static constexpr std::array<Venue, 33> table{{
        {"ARI", false, true},  {"ATL", true, true},   {"BAL", false, false}, {"BUF", false, false},
        {"CAR", true, false},  {"CHI", false, false}, {"CIN", true, false},  {"CLE", false, false},
        {"DAL", true, true},   {"DEN", false, false}, {"DET", true, true},   {"GB", false, false},
        {"HOU", true, true},   {"IND", true, true},   {"JAX", false, false}, {"KC", false, false},
        {"LV", false, true},   {"LAC", true, true},   {"LAR", true, true},   {"MIA", false, false},
        {"MIN", true, true},   {"NE", true, false},   {"NO", true, true},    {"NYG", true, false},
        {"NYJ", true, false},  {"PHI", false, false}, {"PIT", false, false}, {"SF", false, false},
        {"SEA", true, false},  {"TB", false, false},  {"TEN", true, false},  {"WAS", false, false},
        {"WSH", false, false},
    }};
    return table;
}

// The match is exact, including case, so text from elsewhere should go through normalise_team
// first. The pointer refers to the static table and needs no freeing; unknown or empty text gives
// nullptr.
const Venue* find_venue(const std::string& abbr) {
    for (const Venue& venue : venues()) {
        if (abbr == venue.abbr)
            return &venue;
    }
    return nullptr;
}

std::string normalise_team(const std::string& text) {
    std::string result;
    for (char c : text) {
        // Dropping zero bytes as well as spaces and dots lets padded fixed-width text compare
        // equal: "G.B. " comes out as "GB".
        if (c == '\0' || c == ' ' || c == '.')
            continue;
        // std::toupper is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the cast to unsigned char first.
        result.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    // The alias is tested after clean-up, so "arz" and "Arz." also become "ARI", the spelling in
    // the venue table.
    return result == "ARZ" ? "ARI" : result;
}

} // namespace quarn::rules
