/*
 * Keeps the display name, description, stored name and disabled state of the game inputs. The
 * three text tables are indexed by the enum value, so their order must follow GameInput, and
 * table_index rejects values outside them. Names and descriptions can be replaced at run time,
 * while the enum names are constant because they are the keys in the controls file. The disabled
 * inputs live in a separate set.
 */
#include <dideveinput/input_types.hpp>

#include "state_reset.hpp"

#include <array>
#include <stdexcept>
#include <unordered_set>

namespace dideveinput {

namespace {

std::array<std::string, num_game_inputs> game_input_names = {
    "Up",
    "Down",
    "Left",
    "Right",
    "A",
    "B",
    "Z",
    "L",
    "R",
    "Start",
    "C Up",
    "C Down",
    "C Left",
    "C Right",
    "D-Pad Up",
    "D-Pad Down",
    "D-Pad Left",
    "D-Pad Right",
    "Toggle Menu",
    "Accept (Menu)",
    "Back (Menu)",
    "Apply (Menu)",
    "Tab Left (Menu)",
    "Tab Right (Menu)",
};

// Rows run parallel to game_input_names: row 18 belongs to Toggle Menu in both. Removing an entry
// would shift the later texts onto the wrong inputs.
std::array<std::string, num_game_inputs> game_input_descriptions = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "Open or close this configuration menu from in game.",
    "In the dideve interface, performs the action for the currently highlighted item. Like pressing a button, or "
    "toggling a switch.",
    "In the dideve interface, returns to the header or backs out to a previous menu.",
    "In the dideve interface, if changes are made to a configuration that requires applying your settings, this "
    "will apply the current changes.",
    "In the dideve interface, switches the active tab to the one on the left of the current tab.",
    "In the dideve interface, switches the active tab to the one on the right of the current tab.",
};

// Renaming an entry makes bindings saved under the old name go unfound, and the row then takes its
// defaults. A missing entry at the end would still compile, as a null pointer that
// get_game_input_enum_name cannot turn into a string.
constexpr std::array<const char*, num_game_inputs> game_input_enum_names = {
    "Y_AXIS_POS",
    "Y_AXIS_NEG",
    "X_AXIS_NEG",
    "X_AXIS_POS",
    "A",
    "B",
    "Z",
    "L",
    "R",
    "START",
    "C_UP",
    "C_DOWN",
    "C_LEFT",
    "C_RIGHT",
    "DPAD_UP",
    "DPAD_DOWN",
    "DPAD_LEFT",
    "DPAD_RIGHT",
    "TOGGLE_MENU",
    "ACCEPT_MENU",
    "BACK_MENU",
    "APPLY_MENU",
    "TAB_LEFT_MENU",
    "TAB_RIGHT_MENU",
};

std::unordered_set<GameInput> disabled_game_inputs;

size_t table_index(GameInput input) {
    const int index = static_cast<int>(input);
    // Compared as signed numbers, so a negative value is caught before it could become a huge
    // index.
    if (index < 0 || index >= static_cast<int>(num_game_inputs)) {
        throw std::out_of_range("array::at");
    }
    return static_cast<size_t>(index);
}

} // namespace

// Names and descriptions changed at run time survive this reset.
void reset_game_input_state() { disabled_game_inputs.clear(); }

// The setter overwrites the string in place, so a reference kept from here shows the new text
// afterwards.
const std::string& get_game_input_name(GameInput input) { return game_input_names[table_index(input)]; }

void set_game_input_name(GameInput input, const std::string& name) { game_input_names[table_index(input)] = name; }

const std::string& get_game_input_description(GameInput input) { return game_input_descriptions[table_index(input)]; }

void set_game_input_description(GameInput input, const std::string& description) {
    game_input_descriptions[table_index(input)] = description;
}

std::string get_game_input_enum_name(GameInput input) { return game_input_enum_names[table_index(input)]; }

// Does not go through table_index: a value outside the tables is simply reported as enabled unless
// it was added to the set.
bool get_game_input_disabled(GameInput input) { return disabled_game_inputs.contains(input); }

void set_game_input_disabled(GameInput input, bool disabled) {
    if (disabled) {
        disabled_game_inputs.insert(input);
    } else {
        disabled_game_inputs.erase(input);
    }
}

bool get_game_input_clearable(GameInput input) {
    // With either of these unbound, a device could no longer open the menu or confirm an item in
    // it.
    return input != GameInput::TOGGLE_MENU && input != GameInput::ACCEPT_MENU;
}

bool get_game_input_is_menu(GameInput input) {
    // Depends on the menu inputs forming one unbroken block in the enum, rows 18 to 23 of the
    // tables above. A new menu input has to go inside that block.
    return input >= GameInput::TOGGLE_MENU && input <= GameInput::TAB_RIGHT_MENU;
}

} // namespace dideveinput
