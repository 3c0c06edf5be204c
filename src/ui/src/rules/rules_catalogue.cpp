/*
 * Builds each table the first time its function is called and hands out a reference to that one
 * copy. Rows are found by position as much as by key: the published values sit in vectors sized
 * from these tables, and the export reads them back with the same index. A row's key is also the
 * tab's option key and, in a shared rules file, the member name. The preset list alone can change
 * after it is built, when rules files are appended to it. Stadium lookups expect an abbreviation
 * that normalise_team has already put in the table's form.
 */
#include "rules_catalogue.hpp"

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/pass_names.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <ovl_a/player_names.hpp>

#include <cctype>
#include <cstring>

namespace quarn::rules {

// Each code's and look's flag word goes by the game's name for it, which
// says how the match reads the word rather than which code sets it.
const std::vector<Toggle>& toggles() {
    // Presets and rules files name a code by its key, so after a rename an older file no longer
    // matches and applying it turns that code off. An empty description is allowed, since the tab
    // supplies a sentence of its own. The last field decides which of the export's two lists gets
    // the address.
    static const std::vector<Toggle> table{
        {"tournament", "Tournament Mode",
         "No codes or catch-up help in a game between two humans (the game turns the fun codes off at kickoff). "
         "Only for human vs human.",
         ovl_a::paired_codes_word, true},
        {"no_cpu_assist", "No CPU Assistance",
         "Turns off the game's catch-up help for the team that's behind: the better catch and interception odds "
         "and field goal luck in every game, and the skill boost in a game between two humans. In a 1-player game "
         "the CPU's skill still follows the score.",
         ovl_a::even_levels_code, true},
        {"no_fumbles", "No Random Fumbles", "", ovl_a::no_fumbles_option, true},
        {"infinite_turbo", "Infinite Turbo", "", ovl_a::turbo_stopped_slots, true},
        {"fast_passes", "Fast Passes", "", ovl_a::fast_pass_slots, true},
        {"fast_turbo", "Fast Turbo Running", "", ovl_a::human_mask_c, true},
        {"no_punting", "No Punting", "", ovl_a::no_punt_page, true},
        {"no_first_downs", "No First Downs", "", ovl_a::no_first_downs_code, true},
        {"no_interceptions", "No Interceptions", "", ovl_a::human_mask_b, true},
        {"late_hits", "Late Hits", "", ovl_a::late_hits_off, false},
        {"super_fg", "Super Field Goals", "", ovl_a::fg_any_yard, true},
        {"show_fg", "Show Field Goal %", "", ovl_a::kick_odds_slots, false},
        {"more_field", "Show More Field", "A wider camera.", ovl_a::option_word_74, false},
        {"hide_names", "Hide Receiver Names", "", ovl_a::catch_process_off, false},
        {"tiny_players", "Tiny Players", "", ovl_a::small_scale_option, false},
        {"big_football", "Big Football", "", main_segment::big_ball_option, false},
        {"night", "Night Game", "", ovl_a::fog_grey_code, false},
    };
    return table;
}

const std::vector<Choice>& choices() {
    // The first option of each look has address 0 and is the tab's default, so position 0 adds
    // nothing to the export. Rules files store an option's name: a reordered option is still
    // found, but a renamed one is read as position 0. Weather and Field must stay in rows 1 and 4,
    // where weather_choice and field_choice point.
    static const std::vector<Choice> table{
        {"heads",
         "Heads",
         "",
         {{"Normal", 0},
          {"Big", main_segment::face_option_large},
          {"Huge", main_segment::face_option_huge},
          {"Headless", main_segment::head_option_special}}},
        {"weather",
         "Weather",
         "\"Game decides\" keeps the game's own random weather.",
         {{"Game decides", 0},
          {"Clear", main_segment::c_zero_flag},
          {"Rain", main_segment::c_one_flag},
          {"Snow", main_segment::c_two_flag}}},
        {"fog",
         "Fog",
         "",
         {{"Game decides", 0},
          {"Fog", main_segment::fog_option},
          {"Thick fog", main_segment::d_two_flag},
          {"Lights out", main_segment::fog_black_code}}},
        {"stadium",
         "Stadium",
         "",
         {{"Game decides", 0},
          {"Day", main_segment::b_zero_flag},
          {"Night", main_segment::b_one_flag},
          {"Snow", main_segment::b_two_flag},
          {"Old day", main_segment::b_four_flag},
          {"Old night", main_segment::b_five_flag},
          {"Old snow", main_segment::b_six_flag},
          {"City", main_segment::b_seven_flag},
          {"Future", main_segment::b_eight_flag},
          {"Roman", main_segment::b_nine_flag},
          {"None", main_segment::b_three_flag}}},
        {"field",
         "Field",
         "Some stadiums (City, Future, Roman) bring their own field.",
         {{"Game decides", 0},
          {"Grass", main_segment::a_zero_flag},
          {"Turf", main_segment::a_one_flag},
          {"Dirt", main_segment::a_four_flag},
          {"Asphalt", main_segment::last_flag_word}, // scene A 5
          {"Snow", main_segment::a_three_flag}}},
    };
    return table;
}

const std::vector<RealismChoice>& realism_choices() {
    // Unlike the looks, a rule is saved as the position of its value: 1 under first_down means 20
    // yards, so reordering the values changes what saved files mean. The export asks for rows 0 to
    // 3 by number, which fixes the row order too. The two_point values are 100 minus the distance:
    // 90 from the 10, 98 from the 2.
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

std::vector<Preset>& presets() {
    // Position 0 is Custom, which the tab never applies. Original names no codes, so applying it
    // turns each one off. The number of rows here has to agree with built_in_presets.
    static std::vector<Preset> list{
        {"custom", "Custom", {}},
        {"original", "Original", {}},
        {"party", "Party", {"infinite_turbo", "fast_turbo", "late_hits", "big_football", "show_fg"}},
        {"tournament", "Tournament", {"tournament", "no_cpu_assist", "no_fumbles"}},
    };
    return list;
}

const std::array<Venue, 33>& venues() {
    // The two flags are turf, then roof, so LV is grass under a roof. The size is written out by
    // hand: with a row too few, the last abbreviation would be null, which the string comparison
    // in find_venue can't take. WAS and WSH hold the same values, so either spelling works.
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

const Venue* find_venue(const std::string& abbr) {
    for (const Venue& venue : venues()) {
        // Compares the text exactly, letter case included, so callers pass the name through
        // normalise_team first. The pointer returned stays valid, as the table is never destroyed
        // or resized while the program runs.
        if (abbr == venue.abbr)
            return &venue;
    }
    return nullptr;
}

std::string normalise_team(const std::string& text) {
    std::string result;
    // A zero byte left in would count towards the string's length and spoil the match. The cast
    // matters because toupper is undefined for negative char values. "g.b. " becomes "GB", and
    // "arz" becomes "ARI" because the alias is checked after the upper-casing.
    for (char c : text) {
        if (c == '\0' || c == ' ' || c == '.')
            continue;
        result.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return result == "ARZ" ? "ARI" : result;
}

} // namespace quarn::rules
