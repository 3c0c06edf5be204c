/*
 * Builds the Rules tab from the catalogue and keeps the options, the published values and the
 * presets in step. A change to one of the tab's own options reaches a shared handler, which
 * publishes it first and then does any further work: rewriting the code descriptions, switching
 * Quick Setup to Custom, applying a preset or saving a file. Applying a preset changes options in
 * turn and so comes back through the same handler, which is why a flag marks that time. Saving
 * writes the current options in the form that applying a file preset reads.
 */
#include "app_folder.hpp"
#include "rules_catalogue.hpp"
#include "rules_files.hpp"
#include "rules_live.hpp"

#include <ui/house_rules.hpp>
#include <ui/services.hpp>
#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>
#include <input/receiver_targets.hpp>
#include <presentation/play_art.hpp>
#include <quarn/platform.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace quarn {
namespace {

using dideve::config::Config;
using dideve::config::ConfigOptionEnumOption;
using dideve::config::ConfigValueVariant;
using dideve::config::OptionChangeContext;
using nlohmann::json;

constexpr const char* tab_id = "rules";
const std::string season_suffix =
    " Not in Season, like the game's own gameplay codes. Set before a game; it applies from the next one.";

// True while apply_preset sets the options. Without it, the first code or look a preset changed
// would put Quick Setup back to Custom.
bool applying_preset = false;

Config& rules_config() { return dideveui::config::get_config(tab_id); }

size_t codes_on() {
    size_t count = 0;
    for (size_t i = 0; i < rules::toggles().size(); i++)
        count += rules::live::code_on(i) ? 1 : 0;
    return count;
}

// The number of each choice is its position in presets(), which the handler later uses as an
// index. The list is copied when the option is added, so a preset appended afterwards wouldn't be
// offered.
std::vector<ConfigOptionEnumOption> preset_choices() {
    std::vector<ConfigOptionEnumOption> list;
    for (size_t i = 0; i < rules::presets().size(); i++)
        list.emplace_back(static_cast<uint32_t>(i), rules::presets()[i].id, rules::presets()[i].name);
    return list;
}

// Enum keys match without regard to letter case, so of two files whose
// names differ only so, the first in path order is kept.
void add_file_presets() {
    for (rules::Preset& preset : rules::read_rules_folder(preset_folder())) {
        // The "file:" prefix on ids keeps files apart from the built-in four: party.json becomes
        // "file:party", not "party". Of Ann.json and ann.json, Ann.json sorts first and stays.
        const bool taken = std::any_of(rules::presets().begin(), rules::presets().end(), [&](const rules::Preset& p) {
            // The lengths are compared first because this form of std::equal reads as many
            // characters from the second id as the first one has.
            return p.id.size() == preset.id.size() &&
                   std::equal(p.id.begin(), p.id.end(), preset.id.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        });
        if (taken) {
            std::fprintf(stderr, "[rules] %s.json has the name of another rules file; skipped\n", preset.name.c_str());
            continue;
        }
        rules::presets().push_back(std::move(preset));
    }
}

// A member of a shared file counts only as a whole number without sign,
// fraction or exponent; anything else leaves the option as it is.
void apply_unsigned(Config& config, const json& settings, const std::string& key, uint64_t highest) {
    const auto member = settings.find(key);
    if (member == settings.end() || !member->is_number_unsigned())
        return;
    // The limit is applied in 64 bits, before the cast. With a highest of 2, a file's 4294967297
    // becomes 2; cast first, it would wrap round to 1.
    config.update_option_value(key, static_cast<uint32_t>(std::min(member->get<uint64_t>(), highest)));
}

void apply_bool(Config& config, const json& settings, const std::string& key) {
    // Only a JSON true or false counts; a 1 or "true" in the file leaves the option as it is.
    const auto member = settings.find(key);
    if (member != settings.end() && member->is_boolean())
        config.update_option_value(key, member->get<bool>());
}

// Turns a stored name into its position, so "Rain" under weather gives 2. The match is exact, and
// a missing, misspelt or non-text member gives 0, which resets the look instead of keeping the
// present one.
uint32_t look_from_file(const rules::Choice& choice, const json& settings) {
    const auto member = settings.find(choice.key);
    if (member == settings.end() || !member->is_string())
        return 0;
    const std::string& name = member->get_ref<const std::string&>();
    for (size_t i = 0; i < choice.options.size(); i++) {
        if (name == choice.options[i].name)
            return static_cast<uint32_t>(i);
    }
    return 0;
}

// Codes and looks are all set, whatever the preset: a code it doesn't name goes off and a look it
// doesn't name goes to 0. The remaining options change only for a file that holds a usable value
// for them, so Original leaves the realism rules alone. The index must already be in range.
void apply_preset(uint32_t index) {
    const rules::Preset& preset = rules::presets()[index];
    Config& config = rules_config();
    applying_preset = true;
    for (const rules::Toggle& code : rules::toggles()) {
        bool on = std::find(preset.codes.begin(), preset.codes.end(), code.key) != preset.codes.end();
        // A file preset has an empty code list, so its codes come from the JSON members instead.
        if (preset.from_file) {
            const auto member = preset.settings.find(code.key);
            on = member != preset.settings.end() && member->is_boolean() && member->get<bool>();
        }
        config.update_option_value(code.key, on);
    }
    for (const rules::Choice& choice : rules::choices())
        config.update_option_value(choice.key, preset.from_file ? look_from_file(choice, preset.settings) : 0u);
    if (preset.from_file) {
        apply_bool(config, preset.settings, "choose_opponent");
        apply_unsigned(config, preset.settings, "play_clock", 2);
        // The highest position is one less than the number of values: first_down has three, so a 7
        // in the file becomes 2.
        for (const rules::RealismChoice& rule : rules::realism_choices())
            apply_unsigned(config, preset.settings, rule.key, rule.values.size() - 1);
        apply_bool(config, preset.settings, "pat_miss");
    }
    applying_preset = false;
}

// Mirrors apply_preset: looks are written by name, realism rules and the play clock by position.
// An option added to one of the two functions needs adding to the other, or it won't survive
// saving and loading. std::get throws on another type, so the types here must match how
// add_options declares each option.
json current_rules() {
    Config& config = rules_config();
    json rules = json::object();
    for (const rules::Toggle& code : rules::toggles())
        rules[code.key] = std::get<bool>(config.get_option_value(code.key));
    for (const rules::Choice& choice : rules::choices()) {
        const uint32_t selected = std::get<uint32_t>(config.get_option_value(choice.key));
        // A position past the end is saved as the last option's name, so the array is never read
        // out of bounds.
        rules[choice.key] = choice.options[std::min<size_t>(selected, choice.options.size() - 1)].name;
    }
    rules["choose_opponent"] = std::get<bool>(config.get_option_value("choose_opponent"));
    rules["play_clock"] = std::get<uint32_t>(config.get_option_value("play_clock"));
    for (const rules::RealismChoice& rule : rules::realism_choices())
        rules[rule.key] = std::get<uint32_t>(config.get_option_value(rule.key));
    rules["pat_miss"] = std::get<bool>(config.get_option_value("pat_miss"));
    return rules;
}

void save_setup() {
    const rules::SavedRules saved = rules::save_rules_file(preset_folder(), current_rules());
    // An empty path is the sign of failure, and the problem text is already worded for the player.
    if (saved.path.empty()) {
        product_ui_services().post_status(saved.problem);
        return;
    }
    std::fprintf(stderr, "[rules] saved %s\n", saved.path.string().c_str());
    product_ui_services().post_status("Rules saved: " + saved.path.filename().string());
    // Setting the variable to any value, even an empty one, keeps the folder from opening.
    if (std::getenv("QUARN_QUIET_NOTICES") == nullptr)
        open_in_file_browser(preset_folder());
}

// Only a permanent change made outside a preset counts. Setting "preset" to 0 calls its handler
// too, but that one ignores 0, so nothing loops.
void switch_to_custom(OptionChangeContext context) {
    if (context == OptionChangeContext::Permanent && !applying_preset)
        rules_config().update_option_value("preset", 0u);
}

// The tab's own options; those that other parts add keep their handlers.
std::vector<std::string> own_keys() {
    // A new option of the tab has to be listed here as well as added in add_options; otherwise no
    // handler is attached and its changes are never published.
    std::vector<std::string> keys{"preset",     "choose_opponent", "uniform_picker", "cpu_uniforms",
                                  "save_setup", "home_field",      "play_clock",     "pat_miss"};
    for (const rules::Toggle& code : rules::toggles())
        keys.emplace_back(code.key);
    for (const rules::Choice& choice : rules::choices())
        keys.emplace_back(choice.key);
    for (const rules::RealismChoice& rule : rules::realism_choices())
        keys.emplace_back(rule.key);
    return keys;
}

// Every option's one handler: it publishes the value for the game's hooks,
// then acts for the options that do more.
void attach_handlers(Config& config) {
    for (const std::string& key : own_keys()) {
        const bool code = std::any_of(rules::toggles().begin(), rules::toggles().end(),
                                      [&](const rules::Toggle& t) { return key == t.key; });
        const bool look = std::any_of(rules::choices().begin(), rules::choices().end(),
                                      [&](const rules::Choice& c) { return key == c.key; });
        // The key and both flags are captured by value, since the callback outlives this loop.
        config.add_option_change_callback(
            key, [key, code, look](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
                // Comes before the rest because refresh_code_descriptions reads the published
                // values, and would otherwise list the old state. It runs for changes that aren't
                // permanent too.
                rules::live::publish(key, value);
                if (code)
                    refresh_code_descriptions();
                if (code || look)
                    switch_to_custom(context);
                const bool permanent = context == OptionChangeContext::Permanent;
                if (key == "preset" && permanent) {
                    const uint32_t* index = std::get_if<uint32_t>(&value);
                    // Position 0 is Custom and changes nothing. The upper bound covers a position
                    // kept from a longer list: with only the built-in four, 4 is refused.
                    if (index != nullptr && *index >= 1 && *index < rules::presets().size())
                        apply_preset(*index);
                }
                // The option works as a button: true starts the save, and setting it back to false
                // readies it for the next press. That reset calls this handler again, but false
                // doesn't match here.
                if (key == "save_setup" && permanent && value == ConfigValueVariant(true)) {
                    save_setup();
                    rules_config().update_option_value("save_setup", false);
                }
            });
    }
}

std::string look_description(const rules::Choice& choice) {
    return *choice.description != '\0' ? choice.description : "Applied at every VS screen.";
}

// The option's name serves as both key and label, and its number is the position that look() later
// returns.
std::vector<ConfigOptionEnumOption> look_choices(const rules::Choice& choice) {
    std::vector<ConfigOptionEnumOption> list;
    for (size_t i = 0; i < choice.options.size(); i++)
        list.emplace_back(static_cast<uint32_t>(i), choice.options[i].name, choice.options[i].name);
    return list;
}

// The key is the rule's figure and the number is its position: the first value of first_down has
// key "30" but number 0.
std::vector<ConfigOptionEnumOption> realism_values(const rules::RealismChoice& rule) {
    std::vector<ConfigOptionEnumOption> list;
    for (size_t i = 0; i < rule.values.size(); i++)
        list.emplace_back(static_cast<uint32_t>(i), std::to_string(rule.values[i].value), rule.values[i].name);
    return list;
}

void add_options(Config& config) {
    config.add_enum_option(
        "preset", "Quick Setup",
        "<b>Original</b>: every code off, the game as it shipped. <b>Party</b>: infinite and faster turbo, late "
        "hits, a big football and field goal odds on screen. <b>Tournament</b>: Tournament Mode, no catch-up help, "
        "no random fumbles. Change anything below afterwards and this reads Custom.<br /><br /><b>Sharing:</b> a "
        "setup saved as a file in the app folder's <b>rules</b> folder is listed here by its file name (at the "
        "next start). Press Save on Save Setup to File below to save the current one; send that file to a friend to give "
        "them your rules.",
        preset_choices(), 0);
    config.add_bool_option(
        "choose_opponent", "Choose CPU Opponent",
        "In a 1-player Arcade game, pick the team you play against: after you choose your team, the other side's "
        "list opens for you. It starts on the team the game would have picked, so confirming straight away plays "
        "like the original.",
        true);
    config.add_bool_option(
        "uniform_picker", "Uniform Picker",
        "At team select, press <b>△</b> (Y on Xbox; UNIFORM on a phone's touch controls) to pick your uniform for "
        "the game: <b>Home</b>, <b>Away</b>, or back to the game's choice (it gives one team its away set when the "
        "jerseys clash). Your team re-dresses on the spot.",
        true);
    add_receiver_option(config);
    add_play_art_option(config);
    product_ui_services().add_crew_option(config);
    // The numbers here don't follow the listed order: 2026 comes first but has number 1, so the
    // default of 1 selects it.
    config.add_enum_option(
        "cpu_uniforms", "Unpicked Uniforms",
        "What a team wears when nobody picks with △ (the CPU's team, Season games, or yours if you skip it). "
        "<b>2026</b>: the team's current home and away. <b>1999</b>: the game's own. <b>Random</b>: any of the "
        "team's sets, a new one each game (the other team switches to white if both would wear colour).",
        {{1, "current", "2026"}, {0, "default", "1999"}, {2, "surprise", "Random"}}, 1);
    config.add_bool_option("save_setup", "Save Setup to File",
                           "Saves the codes below as a file in the app folder's rules folder (\"My Rules 1.json\", "
                           "...) and opens the folder. Rename it to name the preset.",
                           false);
    for (const rules::Toggle& code : rules::toggles())
        config.add_bool_option(code.key, code.label, code.description, false);
    for (const rules::Choice& choice : rules::choices())
        config.add_enum_option(choice.key, choice.label, look_description(choice), look_choices(choice), 0);
    config.add_bool_option("home_field", "Home Field",
                           "The home team (on the right at the VS screen) plays on its real stadium's surface, "
                           "grass or turf, and a stadium with a roof never gets rain or snow. Only when Field and "
                           "Weather are on \"Game decides\".",
                           true);
    config.add_enum_option(
        "play_clock", "Play Clock",
        "How long you have to call a play when the game's Play Timer is on. <b>Normal</b>: 9 seconds in the 1st "
        "quarter, 5 after, as it shipped. <b>15 s</b> and <b>20 s</b>: the same every quarter (the Quarn "
        "community's Sarvel patch uses 20). Turn the clock off altogether with Play Timer in the game's own "
        "Options.",
        {{0, "normal", "Normal"}, {1, "15", "15 s"}, {2, "20", "20 s"}}, 0);
    for (const rules::RealismChoice& rule : rules::realism_choices()) {
        // The key is a plain char pointer, so it is made a string to compare the text and not the
        // address. Reaching this row is what adds "pat_miss", just ahead of Overtime;
        // current_rules expects the option to exist.
        if (std::string(rule.key) == "overtime")
            config.add_bool_option("pat_miss", "Extra Points Can Miss",
                                   "The free extra point is good about 94% of the time, like an Ostrel kick, for "
                                   "both teams (as shipped it only misses now and then in a blowout)." +
                                       season_suffix,
                                   false);
        config.add_enum_option(rule.key, rule.label, rule.description + season_suffix, realism_values(rule), 0);
    }
    product_ui_services().add_cpu_rules(config);
}

void add_sections() {
    dideveui::config::set_option_section(tab_id, "preset", "SETUP", {});
    // Headings hang on the first key of each table, so they follow if another row is put on top.
    // The count is passed as a function so that it can be worked out afresh from the published
    // values.
    dideveui::config::set_option_section(tab_id, rules::toggles().front().key, "CODES · ON FOR EVERY GAME", [] {
        const size_t count = codes_on();
        return count > 0 ? std::to_string(count) + " ON" : std::string("NONE ON");
    });
    dideveui::config::set_option_section(tab_id, rules::choices().front().key, "LOOK & FEEL", {});
    dideveui::config::set_option_section(tab_id, rules::realism_choices().front().key, "REALISM", {});
    dideveui::config::set_option_action(tab_id, "save_setup", "Save");
}

} // namespace

// Before the program has its name there is no app folder, and no rules
// folder either.
std::filesystem::path preset_folder() {
    // Joining "rules" to an empty path would give a relative folder in the working directory. The
    // empty path goes back as it is instead, and reading then finds no presets while saving
    // reports a problem.
    const std::filesystem::path app = app_folder();
    return app.empty() ? app : app / "rules";
}

// Each code's description ends with the full list of codes that are on, such as "Infinite Turbo,
// Late Hits", so a change to one code means rewriting them all.
void refresh_code_descriptions() {
    Config* config = dideveui::config::find_config(tab_id);
    if (config == nullptr)
        return;
    std::string on_list;
    for (size_t i = 0; i < rules::toggles().size(); i++) {
        if (!rules::live::code_on(i))
            continue;
        on_list += (on_list.empty() ? "" : ", ") + std::string(rules::toggles()[i].label);
    }
    for (const rules::Toggle& code : rules::toggles()) {
        std::string base = code.description;
        if (code.not_in_season)
            base += (base.empty() ? "" : " ") + std::string("Not in Season (the game doesn't allow it there).");
        // Reached empty only by a code with no description that Season allows, such as show_fg.
        // One like infinite_turbo already has the Season sentence by now.
        if (base.empty())
            base = "A Quarn code, on for every game.";
        config->update_option_description(code.key, base + "<br /><br /><b>On now:</b> " +
                                                        (on_list.empty() ? "none" : on_list) + ".");
    }
}

// The order matters: file presets must be in the list before add_options copies it, and the
// descriptions can be filled in only once the options are there.
void create_rules_tab() {
    Config& config = dideveui::config::create_config_tab("Rules", tab_id, false);
    add_file_presets();
    add_options(config);
    attach_handlers(config);
    add_sections();
    refresh_code_descriptions();
}

// Like the party's other settings, the preset waits for the Settings: before
// they are built there is no Rules tab to set.
void set_rules_preset(uint32_t preset) {
    Config* config = dideveui::config::find_config(tab_id);
    if (config == nullptr)
        return;
    // The index isn't checked here; the option's handler ignores one out of range. Saving comes
    // last so that it includes what the preset changed.
    config->update_option_value("preset", preset);
    config->save_config();
}

} // namespace quarn
