/*
 * Keeps the one table of extra uniform sets for the whole process, built empty on first use, and
 * reads the choice for unpicked uniforms from the rules config.
 */
#include "uniform_table.hpp"

#include <dideveui/config_modal.hpp>

namespace quarn {

std::map<std::string, std::vector<ExtraSet>>& extra_sets() {
    static std::map<std::string, std::vector<ExtraSet>> sets;
    return sets;
}

bool is_2026_set(const ExtraSet& set) { return set.id == "home_2026" || set.id == "away_2026"; }

int unpicked_mode() {
    const dideve::config::Config* rules = dideveui::config::find_config("rules");
    // Without the rules config or this option, the 2026 choice applies.
    if (rules == nullptr || !rules->has_option("cpu_uniforms"))
        return unpicked_2026;
    return static_cast<int>(std::get<uint32_t>(rules->get_option_value("cpu_uniforms")));
}

} // namespace quarn
