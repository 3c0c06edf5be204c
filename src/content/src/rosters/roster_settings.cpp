/*
 * Adds the two roster settings to the season's config: which lineup to play, and whether updates
 * download. The lineup option mixes three fixed choices with a saved week, and the key behind that
 * week goes into the shared state, where the lineup lookup turns the chosen number back into a
 * file. The update switch takes its default from whether the program came with a hub.
 */
#include "json_fields.hpp"
#include "roster_check.hpp"
#include "roster_state.hpp"
#include "season_settings_file.hpp"

#include <content/rosters.hpp>

#include <algorithm>

#include <dideve/config/config.hpp>

namespace quarn {
namespace {

constexpr char lineups_description[] =
    "Which week's players take the field, with the 2026 Season's rosters. With <b>Keep Rosters and Uniforms Up to "
    "Date</b> on, new lineups download when the app starts: on Thursdays and Saturdays during the season.<br /><br "
    "/><b>This Week</b>: who's starting this week, injuries and all. In an Advanced season, each week plays that "
    "week's lineup.<br /><br /><b>Full Strength</b>: every team at its best, as if everyone were healthy.<br /><br "
    "/><b>Built-In</b>: the rosters the 2026 Season came with.<br /><br /><b>Week N</b>: keeps that week's lineup "
    "after newer ones arrive.<br /><br />Takes effect from the next game.";

constexpr char live_rosters_description[] =
    "New lineups download when the app starts, on Thursdays and Saturdays during the season (and every few hours "
    "while it runs). A newer 2026 Season (uniforms, team art) downloads too, and goes in the next time the app "
    "starts.<br /><br /><b>Off</b>: nothing is downloaded; the rosters and uniforms stay as they are (the 2026 "
    "Season's, or the last update).";

// The lineup lookup subtracts the same 10 to index the week keys, so the two constants must stay
// equal.
constexpr uint32_t first_week_choice = 10;

} // namespace

// A user who picked a week keeps that week while its file stays; anyone else
// is offered the newest.
void add_lineups_option(dideve::config::Config& config) {
    // The numbers 0, 1 and 2 are what the lineup lookup tests for, so they can't be renumbered
    // here alone.
    std::vector<dideve::config::ConfigOptionEnumOption> choices{
        {0, "week", "This Week"}, {1, "full", "Full Strength"}, {2, "packed", "Built-In"}};
    const std::vector<std::string> weeks = saved_weeks();
    const std::string stored = json_fields::text(stored_season_settings(), "lineups");
    std::vector<std::string> keys;
    // One week at most is offered. With 2026-w4 and 2026-w5 saved, a stored "2026-w4" offers w4 as
    // choice 10; a stored "full" offers w5.
    if (!weeks.empty())
        keys.push_back(std::find(weeks.begin(), weeks.end(), stored) != weeks.end() ? stored : weeks.back());
    for (size_t i = 0; i < keys.size(); ++i)
        choices.emplace_back(first_week_choice + static_cast<uint32_t>(i), keys[i], week_display(keys[i]));
    {
        // The keys must be the list the choices were built from, in the same order, or a choice
        // would load another week.
        RosterState& state = roster_state();
        std::lock_guard lock(state.mutex);
        state.week_keys = keys;
    }
    config.add_enum_option("lineups", "Lineups", lineups_description, choices, 0, false);
}

// Turning the switch on in the settings saves it and checks at once; turning
// it off stops the checks that follow.
void add_live_rosters_option(dideve::config::Config& config) {
    config.add_bool_option("live_rosters", "Keep Rosters and Uniforms Up to Date", live_rosters_description,
                           rosters_build_source(), false);
    // The callback keeps a reference to the config, which must outlive it.
    config.add_option_change_callback("live_rosters", [&config](dideve::config::ConfigValueVariant value,
                                                                dideve::config::ConfigValueVariant,
                                                                dideve::config::OptionChangeContext context) {
        const bool* on = std::get_if<bool>(&value);
        if (context != dideve::config::OptionChangeContext::Permanent || on == nullptr || !*on)
            return;
        // Saved first, so the switch is already stored when the check begins.
        config.save_config();
        start_roster_check();
    });
}

} // namespace quarn
