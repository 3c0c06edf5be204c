/*
 * Holds the default bindings of the game inputs, one table for the keyboard and one for
 * controllers, and hands them out by reference. Entries can be replaced through the two setters
 * until the first lookup; from then on the setters throw. This freeze keeps returned references
 * from changing under their holders, so custom defaults have to be set before anything reads them,
 * loading the controls included.
 */
#include <dideveinput/input_types.hpp>

#include <atomic>
#include <stdexcept>
#include <unordered_map>

namespace dideveinput {

namespace {

using Mappings = std::unordered_map<GameInput, std::vector<InputField>>;

constexpr InputField key(int scancode) { return {static_cast<uint32_t>(InputType::KeyboardKey), scancode}; }
// The number is the one SDL reports in a button event, counted from 0.
constexpr InputField button(int number) { return {static_cast<uint32_t>(InputType::ControllerButton), number}; }
// The id is SDL's axis number plus one, with the sign giving the direction. axis(-2) is therefore
// SDL axis 1 moved towards negative values.
constexpr InputField axis(int signed_id) { return {static_cast<uint32_t>(InputType::ControllerAxis), signed_id}; }

// Menu back and the tab keys sit on F15 to F17 so that they never collide
// with keys a player uses in the game.
Mappings default_n64_mappings_keyboard = {
    {GameInput::Y_AXIS_POS, {key(26)}},
    {GameInput::Y_AXIS_NEG, {key(22)}},
    {GameInput::X_AXIS_NEG, {key(4)}},
    {GameInput::X_AXIS_POS, {key(7)}},
    {GameInput::A, {key(44)}},
    {GameInput::B, {key(225)}},
    {GameInput::Z, {key(20)}},
    {GameInput::L, {key(8)}},
    {GameInput::R, {key(21)}},
    {GameInput::START, {key(40)}},
    {GameInput::C_UP, {key(82)}},
    {GameInput::C_DOWN, {key(81)}},
    {GameInput::C_LEFT, {key(80)}},
    {GameInput::C_RIGHT, {key(79)}},
    {GameInput::DPAD_UP, {key(12)}},
    {GameInput::DPAD_DOWN, {key(14)}},
    {GameInput::DPAD_LEFT, {key(13)}},
    {GameInput::DPAD_RIGHT, {key(15)}},
    {GameInput::TOGGLE_MENU, {key(41)}},
    {GameInput::ACCEPT_MENU, {key(40)}},
    {GameInput::BACK_MENU, {key(106)}},
    {GameInput::APPLY_MENU, {key(9)}},
    {GameInput::TAB_LEFT_MENU, {key(107)}},
    {GameInput::TAB_RIGHT_MENU, {key(108)}},
};

// The order inside a list is the slot order: C_UP puts axis(-4) in slot 0 and button(8) in slot 1.
// One button may serve a game input and a menu input, as button 0 does for A and ACCEPT_MENU.
// BACK_MENU has the order that repair_menu_back restores.
Mappings default_n64_mappings_controller = {
    {GameInput::Y_AXIS_POS, {axis(-2)}},
    {GameInput::Y_AXIS_NEG, {axis(2)}},
    {GameInput::X_AXIS_NEG, {axis(-1)}},
    {GameInput::X_AXIS_POS, {axis(1)}},
    {GameInput::A, {button(0)}},
    {GameInput::B, {button(2)}},
    {GameInput::Z, {axis(5)}},
    {GameInput::L, {button(9)}},
    {GameInput::R, {axis(6)}},
    {GameInput::START, {button(6)}},
    {GameInput::C_UP, {axis(-4), button(8)}},
    {GameInput::C_DOWN, {axis(4), button(10)}},
    {GameInput::C_LEFT, {axis(-3), button(3)}},
    {GameInput::C_RIGHT, {axis(3), button(1)}},
    {GameInput::DPAD_UP, {button(11)}},
    {GameInput::DPAD_DOWN, {button(12)}},
    {GameInput::DPAD_LEFT, {button(13)}},
    {GameInput::DPAD_RIGHT, {button(14)}},
    {GameInput::TOGGLE_MENU, {button(4), button(20)}},
    {GameInput::ACCEPT_MENU, {button(0)}},
    {GameInput::BACK_MENU, {button(2), button(1)}},
    {GameInput::APPLY_MENU, {button(3), button(6)}},
    {GameInput::TAB_LEFT_MENU, {button(9)}},
    {GameInput::TAB_RIGHT_MENU, {button(10)}},
};

std::atomic<bool> default_mappings_used{false};

// Has static lifetime because lookups that find nothing return a reference to it.
const std::vector<InputField> no_mapping;

void set_default_mapping(Mappings& mappings, GameInput input, const std::vector<InputField>& fields) {
    if (default_mappings_used) {
        throw std::runtime_error("Cannot set default mapping after it has been used.");
    }
    // Replaces the whole list for the input and does not merge it with the previous one.
    mappings[input] = fields;
}

} // namespace

const std::vector<InputField>& get_default_mapping_for_input(InputDevice device, GameInput input) {
    // Set before the device is examined, so a lookup for a device without a table also ends the
    // time for changes.
    default_mappings_used = true;
    const Mappings* mappings = nullptr;
    if (device == InputDevice::Controller) {
        mappings = &default_n64_mappings_controller;
    } else if (device == InputDevice::Keyboard) {
        mappings = &default_n64_mappings_keyboard;
    } else {
        return no_mapping;
    }
    // find leaves the table as it is, where operator[] would add an empty list for an unknown
    // input.
    const auto found = mappings->find(input);
    return found == mappings->end() ? no_mapping : found->second;
}

// Shares its flag with the keyboard table, so reading a keyboard default also makes this throw.
void set_default_mapping_for_controller(GameInput input, const std::vector<InputField>& fields) {
    set_default_mapping(default_n64_mappings_controller, input, fields);
}

void set_default_mapping_for_keyboard(GameInput input, const std::vector<InputField>& fields) {
    set_default_mapping(default_n64_mappings_keyboard, input, fields);
}

} // namespace dideveinput
