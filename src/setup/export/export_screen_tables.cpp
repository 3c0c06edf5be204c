/*
 * Supplies the fixed choices offered for an export: the kinds of ROM, the rosters and the extras,
 * with their texts. Each function builds its list on the first call and returns a reference to
 * that same list from then on, so callers may keep pointers into it. Numbers and keys are those of
 * the "export" settings group, which export_now reads back.
 */
#include "export_kinds.hpp"
#include "export_screen.hpp"

namespace quarn::cart {

const std::vector<Kind>& export_kinds() {
    // The number identifies a kind, not its place: the first entry carries 3, which is "arcade" in
    // the "export_preset" option. The numbers must agree with that option's list.
    static const std::vector<Kind> kinds{
        {3, "LITE: ARCADE", "Every uniform. Arcade, Tournament, the game's own Season. Any N64 or emulator."},
        {1, "LITE: SEASON", "The 2026 season, with 2026 home and away uniforms. Any N64."},
        {0, "FULL", "Everything. On a real N64 the 2026 season needs an Expansion Pak."},
        {4, "ORIGINAL 1999",
         "The game as it shipped: its 31 teams and its own Season, with your extras. Any N64 or emulator."},
        {custom_kind, "CUSTOM", "Pick the extras yourself below."},
    };
    return kinds;
}

const std::vector<RosterChoice>& roster_choices() {
    // These numbers are the values of "export_rosters"; export_now hands the chosen one to the
    // roster handler, so 2 lays the user's crews on this week's line-ups.
    static const std::vector<RosterChoice> choices{
        {0, "Current", "This week's lineups, injuries and all."},
        {1, "2026 Season", "Every team at full strength, as if everyone were healthy."},
        {2, "Custom", "This week's lineups with your Davezi Devo crews. Opens the Davezi Devo in your browser."},
    };
    return choices;
}

const std::vector<ScreenExtra>& screen_extras() {
    // Match entries with the settings tab by key, not by index: "export_opponent" stands before
    // "export_rumble" here and after it there. A key must name a registered bool option, since the
    // export reads it as one.
    static const std::vector<ScreenExtra> extras{
        {"export_teams32", "32 Teams", "Houston joins as the 32nd team, in every mode. Off: the game's own 31 teams."},
        {"export_season", "2026 Season",
         "Season plays the 2026 league: 8 divisions, 18 weeks, 7-team playoffs. With every uniform set it needs an "
         "Expansion Pak on a real N64; with the 2026 home and away only, any N64. Off: the game's own 1999 Season."},
        {"export_uniforms", "Every Uniform",
         "Every uniform set the app has (alternates, throwbacks) for the Uniform Picker. Off: each team's 2026 and 1999 "
         "home and away, which leaves a plain N64 room for the 2026 season."},
        {"export_picker", "Uniform Picker",
         "C-left at team select steps through the team's uniforms: the game's choice, the 1999 home and away, then its "
         "extra sets."},
        {"export_opponent", "Choose CPU Opponent",
         "In a 1-player game, the other side's list opens for you after your pick: you choose who the CPU plays as. "
         "Emulators built on mupen64plus (RetroArch's usual N64 core) freeze at team select with it."},
        {"export_rumble", "Skip Rumble Screen", "Controller Select goes straight to team select."},
        {"export_clock", "Play Clock", "Rules → Play Clock's seconds at play select (15 or 20)."},
        {"export_codes", "Quarn Codes",
         "Rules' codes and choices (heads, weather, stadium, turbo …) on in every game. The gameplay ones stay off in "
         "Season."},
        {"export_home", "Home Field",
         "Rules → Home Field: the home team's grass or turf, and no rain or snow under a roof."},
        {"export_realism", "Realism",
         "Rules → Realism: first-down yards, touchback spot, two-point spot, missable extra points, one overtime. "
         "Season too."},
    };
    return extras;
}

} // namespace quarn::cart
