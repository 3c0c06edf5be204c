// The Bracket settings: the players' names, the series and the pairings,
// Create, and the standings.
#include "party_state.hpp"

#include <ui/party.hpp>
#include <ui/services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>
#include <dideveui/ui_prompt.hpp>

#include <chrono>
#include <numeric>
#include <random>

namespace quarn {
namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;
using dideve::config::OptionChangeContext;

// create_party_tab registers the tab under this id, and party_config and the action buttons find
// it again by the same one.
constexpr const char* config_id = "party";
// Presses of Create closer together than this are one press.
constexpr std::chrono::nanoseconds create_gap{1'999'999'999};

// Looks the tab up by id on each call, so create_party_tab has to have run first.
Config& party_config() { return dideveui::config::get_config(config_id); }

// A settings-page press of an action button; the button is put back.
bool pressed(const std::string& key, const ConfigValueVariant& value, OptionChangeContext context) {
    const bool* on = std::get_if<bool>(&value);
    // A change that carries false is not a press, so putting the button back below cannot count as
    // a second one.
    if (context != OptionChangeContext::Permanent || on == nullptr || !*on)
        return false;
    party_config().update_option_value(key, false);
    return true;
}

// Gives each index from 0 to n - 1 once. Without the shuffle, four players come out as 0, 1, 2, 3.
std::vector<int> player_order(std::size_t n, bool random) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (!random)
        return order;
    static std::mt19937 twister{std::random_device{}()};
    // Each step draws from the places not yet settled: with n = 4 and i = 1, j is 0 to 2, so place
    // 1 swaps with place 2 or 3 or keeps its own player. The test is i + 1 < n because n - 1 would
    // wrap round for n = 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t j = std::uniform_int_distribution<std::size_t>(0, n - 1 - i)(twister);
        if (j != 0)
            std::swap(order[i], order[i + j]);
    }
    return order;
}

void create_pressed() {
    static std::chrono::steady_clock::time_point last_press{};
    // The flag marks the first press. A zero last_press is also a valid clock reading, so the gap
    // test alone could drop a press made soon after the clock's start.
    static bool pressed_before = false;
    const auto now = std::chrono::steady_clock::now();
    // A press exactly 2 seconds after the last counted one passes, and one a nanosecond sooner is
    // dropped. A dropped press leaves last_press alone, so repeated pressing does not stretch the
    // gap.
    if (pressed_before && now - last_press <= create_gap)
        return;
    // The time is kept before the names are checked, so a press with too few or too many names
    // starts the gap as well.
    pressed_before = true;
    last_press = now;

    Config& config = party_config();
    const std::vector<std::string> names = party::parse_names(std::get<std::string>(config.get_option_value("names")));
    if (names.size() < party::min_players || names.size() > party::max_players) {
        product_ui_services().post_notice(
            "Tournament: type 2 to 8 names in Player Names, separated by commas, then Create.");
        return;
    }
    // The numbers compared here are the enum values given in create_party_tab: series 1 is Best of
    // 3, and seeding 0 is Random.
    const bool best_of_three = std::get<uint32_t>(config.get_option_value("series")) == 1;
    const bool random = std::get<uint32_t>(config.get_option_value("seeding")) == 0;
    party::Block block = party::build_image(names, best_of_three, player_order(names.size(), random));
    // The pending block is a copy, so the move has to come second. Setting the snapshot too lets
    // Show Standings use the new bracket before the game has taken the pending one.
    party::set_pending(block);
    party::set_snapshot(std::move(block));
    product_ui_services().post_status("Tournament ready: " + std::to_string(names.size()) +
                                      " players. Open Tournament on the main menu");
}

} // namespace

void create_party_tab() {
    Config& config = dideveui::config::create_config_tab("Bracket", config_id, false);
    config.add_string_option("names", "Player Names",
                             "2 to 8 names, separated by commas (up to 9 letters each), e.g. \"SAM, ALEX, JO, PAT\". "
                             "Teams are picked before each game, so these are the people.",
                             "");
    config.add_enum_option("series", "Each Round", "One game per match, or the first to win two.",
                           {{0, "single", "One game"}, {1, "best3", "Best of 3"}}, 0);
    config.add_enum_option("seeding", "Matchups", "Random, or in the order typed (1 v 2, 3 v 4, ...).",
                           {{0, "random", "Random"}, {1, "ordered", "As typed"}}, 0);
    config.add_bool_option("create", "Create Tournament",
                           "Sets the bracket up from the names above. Then close Settings and open Tournament from "
                           "the game's main menu: choose PLAY and the bracket is there. Quarters are the shortest "
                           "length; the bracket is saved after every game.",
                           false);
    config.add_bool_option("standings", "Show Standings",
                           "The bracket so far: each player's record and points, and the champion.", false);
    dideveui::config::set_option_action(config_id, "create", "Create");
    dideveui::config::set_option_action(config_id, "standings", "Show");
    // The callbacks also run for changes that are not presses, so each asks pressed first and does
    // nothing when it says no.
    config.add_option_change_callback("create",
                                      [](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
                                          if (pressed("create", value, context))
                                              create_pressed();
                                      });
    config.add_option_change_callback(
        "standings", [](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
            if (pressed("standings", value, context))
                dideveui::open_info_prompt(
                    "Standings", party_standings(), "OK", [] {}, dideveui::ButtonStyle::Secondary);
        });
}

void party_tab_refresh() {}

std::string party_standings() {
    party::Block block = party::snapshot();
    // A snapshot shorter than a full block, such as an empty one, cannot be shown, so the saved
    // file is read instead.
    if (block.size() < party::block_size)
        block = party::read_file();
    return party::standings_text(block);
}

} // namespace quarn
