// The fixed tables behind the house rules: the game's cheat codes, the look
// choices, the realism rules, the Quick Setup presets and the home stadium
// of every current team. Every user walks them in this order, and the order
// shows: it is the order of the Rules tab's options, of the codes listed as
// on, and of the addresses handed to the export.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarn::rules {

struct Toggle {
    const char* key;
    const char* label;
    const char* description;
    uint32_t address;
    // The game itself keeps this code out of its Season mode.
    bool not_in_season;
};

struct ChoiceOption {
    const char* name;
    // The word that selects it; 0 leaves the game alone.
    uint32_t address;
};

struct Choice {
    const char* key;
    const char* label;
    const char* description;
    std::vector<ChoiceOption> options;
};

struct RealismValue {
    const char* name;
    int32_t value;
};

struct RealismChoice {
    const char* key;
    const char* label;
    const char* description;
    // The first value is always the game's own rule.
    std::vector<RealismValue> values;
};

struct Preset {
    std::string id;
    std::string name;
    std::vector<std::string> codes;
    nlohmann::json settings = nlohmann::json::object();
    bool from_file = false;
};

struct Venue {
    const char* abbr;
    bool turf;
    bool roof;
};

const std::vector<Toggle>& toggles();
const std::vector<Choice>& choices();
const std::vector<RealismChoice>& realism_choices();
// The built-in four, then one per rules file read at start-up.
std::vector<Preset>& presets();
const std::array<Venue, 33>& venues();

inline constexpr size_t built_in_presets = 4;
// Places of two look choices in the table, which the home field reads.
inline constexpr size_t weather_choice = 1;
inline constexpr size_t field_choice = 4;

// The first row of that abbreviation, or null.
const Venue* find_venue(const std::string& abbr);
// Spaces, full stops and zero bytes dropped, upper case, and "ARZ" read as
// the "ARI" of the table.
std::string normalise_team(const std::string& text);

} // namespace quarn::rules
