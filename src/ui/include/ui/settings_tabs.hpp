// The product's own Settings tabs and the layout that shows options of one
// tab on another. The registry builds them once at start-up; the other
// calls come from option handlers on the UI thread.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dideve::config {
class Config;
}

namespace quarn {

void create_rules_tab();
// The app folder's "rules" folder, where shared setups live.
std::filesystem::path preset_folder();
void refresh_code_descriptions();

// The Saves tab, with its row that opens the games set aside at a start.
void create_saves_tab();

void create_two_screens_tab();
// Sends the two-screen values to the view: all of them, or with the custom
// layout off only the camera's two.
void two_screens_apply(bool all);
// Once the two-screen settings exist.
void two_screens_found();
void two_screens_loaded();
void two_screens_tab_visible(bool shown);
// A second screen was reported: the first time, its tab shows, with the
// development view as the settings have it.
void ds_second_seen();

void create_controllers_tab();
// Whether Settings show the Players page. Any thread.
bool players_page_shown();

// Once, after every tab exists and before the pages load their values.
void apply_settings_layout();

namespace settings_layout {

struct Placement {
    const char* config;
    const char* option;
    const char* tab;
    // Above the target page's own options, else below them.
    bool at_top;
    // Shown before the option; null for none.
    const char* section;
};

const std::vector<Placement>& placements();

} // namespace settings_layout

namespace two_screens {

struct Dial {
    const char* key;
    const char* tune_key;
    const char* label;
    const char* description;
    double min;
    double max;
    double step;
    int precision;
    double default_value;
    // Null for a number dial.
    const std::vector<const char*>* choices;
};

const std::vector<Dial>& dials();
const std::vector<const char*>& screen_choices();
const std::vector<const char*>& meter_choices();
double preset_field_ahead(uint32_t tilt_choice);
double preset_zoom_percent(uint32_t zoom_choice);
float to_tall(const Dial& dial, double value);
std::vector<std::pair<std::string, float>> resolve(bool custom, uint32_t tilt_choice, uint32_t zoom_choice,
                                                   const std::map<std::string, double>& values);
std::map<std::string, double> seed_from_presets(uint32_t tilt_choice, uint32_t zoom_choice);

} // namespace two_screens

} // namespace quarn
