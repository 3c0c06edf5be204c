// The Teams tab's own options, the roster choice's extra packs, and the
// queries other parts of the program ask of them.
#include "roster_packs.hpp"
#include "season_settings_values.hpp"

#include <content/content_dirs.hpp>
#include <content/neighbours.hpp>
#include <content/rosters.hpp>
#include <crew/roster_room.hpp>
#include <dideve/config/config.hpp>
#include <dideve/config_path.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>
#include <season/adv_mode.hpp>
#include <season/season_settings.hpp>

#include <cstdlib>
#include <variant>

namespace quarn {
namespace {

// This must equal the id of the "rom" choice in add_rosters_option, because rosters_setting
// returns it directly for the original game.
constexpr uint32_t rom_rosters = 2;
// Extra packs are numbered upward from here, just past the fixed choices 0, 1 and 2. Another fixed
// choice would need this raised, or its id would collide with the first pack's.
constexpr uint32_t first_extra_pack = 3;

constexpr char rosters_description[] =
    "Whose teams and players you play with.<br /><br /><b>Auto</b>: the 2026 Season's, or a community ROM's own "
    "when it has its own branding.<br /><br /><b>2026 Season</b>: the 2026 Season's rosters, ratings and team "
    "order, on any ROM.<br /><br /><b>ROM's Own</b>: whatever teams the loaded ROM has.<br /><br />Any other "
    "installed pack is listed too. A league pack brings its own teams and plays Arcade only.<br /><br />Each roster "
    "choice keeps its own saves. <b>Takes effect the next time the game starts.</b>";

constexpr char roster_room_description[] =
    "Set any team's default crew: who plays each slot, over this week's lineup. It opens in your browser (served by "
    "the app, on this computer only); <b>Lock In</b> saves and closes it. Your crews play from the next game, in "
    "every mode, and go into an exported ROM.";

constexpr char tiebreakers_description[] =
    "How Season standings and playoff seeds break ties.<br /><br /><b>Classic</b>: the original game's order (win "
    "%, then home record and point differential).<br /><br /><b>Ostrel</b>: the Ostrel's procedures (head-to-head, "
    "division and conference records, common games, strength of victory and schedule, points). Standings and seeds "
    "only: saves are unchanged.<br /><br />Advanced seasons always use Ostrel tiebreakers.";

// Written only while the tab is built, before any query.
std::vector<std::string>& extra_packs() {
    // The position in this list is the pack's identity at run time: the folder at index i belongs
    // to option value first_extra_pack + i. Reordering or removing entries after the choices are
    // built would make a stored value name another pack.
    static std::vector<std::string> folders;
    return folders;
}

void add_rosters_option(dideve::config::Config& season) {
    std::vector<dideve::config::ConfigOptionEnumOption> choices{
        {0, "auto", "Auto"}, {1, "quarn2026", "2026 Season"}, {rom_rosters, "rom", "ROM's Own"}};
    std::vector<std::filesystem::path> pack_folders;
    for (const std::filesystem::path& root : content_dirs())
        pack_folders.push_back(root / "packs");
    // The player's own packs folder joins the list after the content folders.
    pack_folders.push_back(dideve::get_config_path() / "packs");
    for (const RosterPack& pack : find_roster_packs(pack_folders)) {
        // The id is taken from the list's size before the folder is appended, so the two stay in
        // step: the first pack gets 3 + 0 = 3, the second 3 + 1 = 4.
        choices.push_back({static_cast<uint32_t>(first_extra_pack + extra_packs().size()), pack.folder, pack.title});
        extra_packs().push_back(pack.folder);
    }
    season.add_enum_option("rosters", "Rosters", rosters_description, choices, 0, false);
}

// A button rather than a setting: pressing it opens the Davezi Devo, and the
// option is back to false before anything can save it.
void add_roster_room_option(dideve::config::Config& season) {
    season.add_bool_option("roster_room", "Davezi Devo", roster_room_description, false, false);
    season.add_option_change_callback("roster_room", [](dideve::config::ConfigValueVariant value,
                                                        dideve::config::ConfigValueVariant,
                                                        dideve::config::OptionChangeContext context) {
        const bool* pressed = std::get_if<bool>(&value);
        // Only a permanent change to true counts as a press. The reset to false below therefore
        // cannot open the room again, even if it comes back through this callback.
        if (context != dideve::config::OptionChangeContext::Permanent || pressed == nullptr || !*pressed)
            return;
        dideveui::config::get_config("season").update_option_value("roster_room", false);
        roster_room_open();
    });
    dideveui::config::set_option_action("season", "roster_room", "Open");
}

} // namespace

// Builds the tab and, through the rosters option, fills the extra pack list; until then
// rosters_pack_id finds no pack. The id "season" given here is the one the Davezi Devo's callback
// and action look up, so they must change together.
void create_season_tab() {
    dideve::config::Config& season = dideveui::config::create_config_tab("Teams", "season", false);
    add_game_option(season);
    add_rosters_option(season);
    add_lineups_option(season);
    add_live_rosters_option(season);
    add_roster_room_option(season);
    add_season_mode_option(season);
    // ostrel_tiebreaks tests for the value 1, so the numbers matter here as well as the names.
    season.add_enum_option("tiebreakers", "Tiebreakers", tiebreakers_description,
                           {{0, "Classic", "Classic"}, {1, "Ostrel", "Ostrel"}}, 0, false);
}

// The original game overrides the stored choice with the ROM's own teams and leaves the stored
// value as it was.
int rosters_setting() { return static_cast<int>(original_game() ? rom_rosters : stored_season_setting("rosters", 0)); }

// Gives the folder of the chosen extra pack, or an empty string for a built-in choice or a number
// past the installed packs. With two packs, 4 gives index 1, while 5 gives index 2 and so an empty
// string.
std::string rosters_pack_id() {
    const uint32_t value = static_cast<uint32_t>(rosters_setting());
    // The lower bound has to be tested first: these are unsigned, so 0 - 3 would wrap to a huge
    // number.
    if (value < first_extra_pack || value - first_extra_pack >= extra_packs().size())
        return {};
    return extra_packs()[value - first_extra_pack];
}

// A non-empty environment variable wins over the setting, and only its first character counts: 1
// turns Ostrel on, anything else turns it off. The season mode is not consulted here.
bool ostrel_tiebreaks() {
    const char* forced = std::getenv("QUARN_OSTREL_TIEBREAKS");
    if (forced != nullptr && forced[0] != '\0')
        return forced[0] == '1';
    return stored_season_setting("tiebreakers", 0) == 1;
}

} // namespace quarn
