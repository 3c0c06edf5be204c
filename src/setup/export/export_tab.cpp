/*
 * Registers the "export" settings group, which holds the choices that export_now later reads by
 * key. The options go in first, then the handlers that tie the kind of ROM to its extras: picking
 * a kind writes the extras, and changing an extra by hand turns the kind to Custom. The shared
 * flag export_applying keeps these two directions from answering each other. A last bool option,
 * "export_now", serves as the button that starts an export.
 */
#include "export_kinds.hpp"

#include <setup/export_rom.hpp>

#include <ui/services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>

#include <string>
#include <variant>

namespace quarn {
namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;
using dideve::config::OptionChangeContext;

struct Extra {
    const char* key;
    const char* label;
    const char* description;
};

// In the order of the kinds' extra keys.
constexpr Extra extras[] = {
    {"export_teams32", "32 Teams", "Houston joins as the 32nd team, in every mode. Off: the game's own 31 teams."},
    {"export_season", "2026 Season",
     "Season plays the 2026 league: 8 divisions, 18 weeks, 7-team playoffs (needs 32 Teams). With every uniform set "
     "it needs an Expansion Pak on a real N64; with the 2026 home and away only, any N64. Off: the game's own 1999 "
     "Season."},
    {"export_uniforms", "Every Uniform Set",
     "Every uniform set the app has (alternates, throwbacks) for the Uniform Picker. Off: each team's 2026 home and "
     "away (and the 1999 ones), which leaves a plain N64 room for the 2026 season."},
    {"export_picker", "Uniform Picker",
     "C-left at team select steps through the team's uniforms: the game's choice, the 1999 home and away, then its "
     "extra sets."},
    {"export_rumble", "Skip Rumble Pak Screen", "Controller Select goes straight to team select."},
    {"export_opponent", "Choose CPU Opponent",
     "In a 1-player game, once you've picked your team the other side's list opens for you: pick who the CPU plays "
     "as (its marker reads 3), as Rules → Choose CPU Opponent does in the app. Tested in Ares; emulators built on "
     "mupen64plus (RetroArch's usual N64 core) freeze at team select with it."},
    {"export_clock", "Play Clock",
     "Rules → Play Clock's seconds at play select (15 or 20). Nothing changes if it's set to the game's own."},
    {"export_codes", "Quarn Codes",
     "Rules' codes and choices (heads, weather, stadium, field, turbo …) on in every game, as the app sets them. The "
     "gameplay ones stay off in Season, as the game rules."},
    {"export_home", "Home Field",
     "Rules → Home Field: the home team's grass or turf, and no rain or snow under a roof."},
    {"export_realism", "Realism",
     "Rules → Realism: first-down yards, kickoff touchback spot, two-point spot, extra points that can miss, one "
     "overtime. On a cart these apply in Season too."},
};
// Compares the counts alone: a key added on one side stops the build, but a swapped pair compiles,
// so the order has to be kept by hand.
static_assert(std::size(extras) == cart::extra_keys.size());

void add_options(Config& config) {
    // The numbers match those in export_kinds and are what export_preset_values receives, so they
    // have to change together; 1 is "lite" here and "LITE: SEASON" there.
    config.add_enum_option(
        "export_preset", "Kind of ROM",
        "The Export screen's shortcuts (the launcher's Export ROM). Changing anything below makes it Custom.<br /><br />"
        "An exported ROM always has your rosters, skin shades (as the game's two), art and the 2026 home and away "
        "uniforms. The options below add the app's own features as changes to the game's code, so they work on a "
        "real N64 or flash cart too. Each uses your current settings.",
        {{3, "arcade", "Lite: Arcade"},
         {1, "lite", "Lite: Season"},
         {0, "full", "Full"},
         {4, "original", "Original 1999"},
         {cart::custom_kind, "custom", "Custom"}},
        0);
    config.add_enum_option("export_rosters", "Rosters",
                           "<b>Current</b>: this week's lineups, injuries and all. <b>2026 Season</b>: every team at "
                           "full strength. <b>Custom</b>: this week's with your Davezi Devo crews (the Export screen "
                           "opens the Davezi Devo).",
                           {{0, "current", "Current"}, {1, "season", "2026 Season"}, {2, "custom", "Custom"}}, 0);
    for (const Extra& extra : extras)
        config.add_bool_option(extra.key, extra.label, extra.description, true);
}

// Loaded values (context 0) change nothing else; a shortcut's own writes
// keep its kind.
void attach_handlers(Config& config) {
    for (const Extra& extra : extras) {
        // The lambda holds the Config by reference, so the group must outlive its handlers.
        config.add_option_change_callback(
            extra.key, [&config](ConfigValueVariant, ConfigValueVariant, OptionChangeContext context) {
                // For example, with Full (0) chosen, switching off "export_clock" by hand writes
                // custom_kind to the kind. If that write runs the kind's own handler, the custom
                // kind writes no extras, so the switch just made stays as it is.
                if (context != OptionChangeContext::Load && !export_applying)
                    config.update_option_value("export_preset", cart::custom_kind);
            });
    }
    config.add_option_change_callback("export_preset",
                                      [](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
                                          if (context == OptionChangeContext::Load || export_applying)
                                              return;
                                          // Raised around the call because the extras' handlers
                                          // may run inside it: with the flag down, the first extra
                                          // written would turn the kind just picked into Custom.
                                          export_applying = true;
                                          export_preset_values(std::get<uint32_t>(value));
                                          export_applying = false;
                                      });
}

void add_export_action(Config& config) {
    config.add_bool_option("export_now", "Export ROM", "Saves the ROM to your Downloads folder.", false);
    dideveui::config::set_option_action("export", "export_now", "Export");
    config.add_option_change_callback(
        "export_now", [&config](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
            // Acts on a Permanent change to true alone, so loaded values start nothing, and the
            // reset to false below is turned away should it run this handler again.
            if (context != OptionChangeContext::Permanent || !std::get<bool>(value))
                return;
            // Cleared before the export starts, so that the option works as a button: the next
            // press is a change from false to true again.
            config.update_option_value("export_now", false);
            export_rom_go();
        });
}

} // namespace

// The order counts: handlers and hidden flags refer to options by key, so add_options has to come
// before both.
void create_export_tab() {
    Config& config = dideveui::config::create_config_tab("Export", "export", false);
    add_options(config);
    attach_handlers(config);
    // Without the season content its choices mean nothing to the user, but
    // their values still feed the writer.
    const bool hidden = !product_ui_services().season_content();
    for (const char* key : {"export_rosters", "export_season", "export_uniforms"})
        config.update_option_hidden(key, hidden);
    add_export_action(config);
}

} // namespace quarn
