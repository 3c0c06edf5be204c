/*
 * Adds the two CPU options to the rules settings, both off at first, and reads them back by key.
 * The play-calling hooks ask option_on before they change a decision, so a switch takes effect at
 * the next call. The skill option works differently: cpu_rules_vs_screen writes the top skill into
 * console memory once per call.
 */
#include "cpu_rules_state.hpp"

#include <season/cpu_rules.hpp>

#include <dideve/config/config.hpp>
#include <divederirid/context.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>

namespace quarn {
namespace cpu_rules {

// Read at every call, as every game-side option reader does; a missing
// configuration or option, or a value of another kind, counts as off.
bool option_on(const char* key) {
    try {
        const auto value = dideveui::config::get_config("rules").get_option_value(key);
        // get_if gives null when the value isn't a bool, so a wrong kind reads as off without an
        // exception.
        const bool* on = std::get_if<bool>(&value);
        return on != nullptr && *on;
    } catch (...) {
        return false;
    }
}

} // namespace cpu_rules

void add_cpu_rules(dideve::config::Config& rules) {
    rules.add_bool_option(
        "smart_cpu", "Max-Skill CPU (code)",
        "The game's own Smart CPU code (3-1-4 Down): the CPU plays at its top skill level all game. It makes the CPU "
        "tougher, not smarter: its catches and interceptions get its best odds and its field goals always go in. "
        "1-player games; not in Season (the game doesn't allow it there).",
        false);
    rules.add_bool_option(
        "smart_calls", "Smarter Play Calling",
        "The CPU calls its plays more like a coach. It kicks the field goal with 13 seconds or less left in a half "
        "when one is in range (in the 4th quarter when the kick ties or takes the lead). It doesn't try field goals "
        "longer than 55 yards: it goes for it on 4th and short, or punts. It fakes punts and field goals far less "
        "often. It goes for two only from the 4th quarter on, by the usual chart. Off: the CPU calls plays as the "
        "game shipped.",
        false);
    // Comes after the option is added, and refers to it by the same key.
    dideveui::config::set_option_section("rules", "smart_cpu", "CPU", {});
}

// Returns the option's setting even in a season, where nothing is written. With the option off the
// skill word is left as it is, not reset.
bool cpu_rules_vs_screen(uint8_t* rdram, bool season) {
    const bool on = cpu_rules::option_on("smart_cpu");
    if (on && !season)
        dideve::memory::word(rdram, cpu_rules::strong_cpu_code) = cpu_rules::top_skill;
    return on;
}

} // namespace quarn
