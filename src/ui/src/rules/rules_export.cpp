/*
 * Gathers the published rules into one ExportRules and packs a team's stadium into a small number.
 * It reads the live values, not the tab's configuration, and uses the catalogue's row numbers as
 * indices throughout.
 */
#include "realism_in_force.hpp"
#include "rules_catalogue.hpp"
#include "rules_live.hpp"

#include <ui/house_rules.hpp>

namespace quarn {

ExportRules export_rules() {
    ExportRules rules;
    for (size_t i = 0; i < rules::toggles().size(); i++) {
        if (!rules::live::code_on(i))
            continue;
        const rules::Toggle& code = rules::toggles()[i];
        (code.not_in_season ? rules.season_off_codes : rules.codes).push_back(code.address);
    }
    for (size_t i = 0; i < rules::choices().size(); i++) {
        const auto& options = rules::choices()[i].options;
        const uint32_t selected = rules::live::look(i);
        // The published position isn't clamped, so it is checked here before use.
        if (selected < options.size() && options[selected].address != 0)
            rules.codes.push_back(options[selected].address);
    }
    rules.home_field = rules::live::home_field();
    rules.field_game_decides = rules::live::look(rules::field_choice) == 0;
    rules.weather_game_decides = rules::live::look(rules::weather_choice) == 0;
    const uint32_t clock = rules::live::play_clock();
    // Position 1 gives 15 seconds and 2 gives 20; anything else gives 0.
    rules.play_clock = clock == 1 ? 15 : clock == 2 ? 20 : 0;
    rules.first_down = rules::realism_value(0);
    rules.touchback = rules::realism_value(1);
    rules.two_point = rules::realism_value(2);
    rules.overtime_one = rules::realism_value(3) == 1;
    rules.pat_miss = rules::live::pat_miss();
    return rules;
}

// Bit 0 marks a known team, so open-air grass (GB, 1) differs from an unknown name (0). ARI gives
// 1 + 4 = 5, DET 7.
uint32_t export_venue(const std::string& team) {
    const rules::Venue* venue = rules::find_venue(rules::normalise_team(team));
    if (venue == nullptr)
        return 0;
    return 1u | (venue->turf ? 2u : 0u) | (venue->roof ? 4u : 0u);
}

} // namespace quarn
