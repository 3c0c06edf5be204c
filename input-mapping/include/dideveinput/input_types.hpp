// The vocabulary of the input mapping: the console inputs a player can bind,
// the two kinds of device, one physical binding and the built-in defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dideveinput {

enum class GameInput {
    Y_AXIS_POS,
    Y_AXIS_NEG,
    X_AXIS_NEG,
    X_AXIS_POS,
    A,
    B,
    Z,
    L,
    R,
    START,
    C_UP,
    C_DOWN,
    C_LEFT,
    C_RIGHT,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    TOGGLE_MENU,
    ACCEPT_MENU,
    BACK_MENU,
    APPLY_MENU,
    TAB_LEFT_MENU,
    TAB_RIGHT_MENU,
    COUNT, // also "no game input"
};

constexpr size_t num_game_inputs = static_cast<size_t>(GameInput::COUNT);

enum class InputDevice {
    Controller = 0,
    Keyboard = 1,
    NoDevice = 2,
};

enum class InputType : uint32_t {
    Unbound = 0,
    KeyboardKey = 1,
    // Value 2 is never produced; it reads as released.
    ControllerButton = 3,
    // input_id: SDL axis + 1, negative for the axis' negative direction.
    ControllerAxis = 4,
};

struct InputField {
    uint32_t input_type = 0;
    int32_t input_id = 0;

    // The text or button-font glyph that shows the binding.
    std::string to_string() const;
    bool operator==(const InputField&) const = default;
};

const std::string& get_game_input_name(GameInput input);
void set_game_input_name(GameInput input, const std::string& name);
const std::string& get_game_input_description(GameInput input);
void set_game_input_description(GameInput input, const std::string& description);
std::string get_game_input_enum_name(GameInput input);
bool get_game_input_disabled(GameInput input);
void set_game_input_disabled(GameInput input, bool disabled);
bool get_game_input_clearable(GameInput input);
bool get_game_input_is_menu(GameInput input);

void set_controller_glyph_style(int style);

// The first field is the default of binding slot 0, the second of slot 1.
const std::vector<InputField>& get_default_mapping_for_input(InputDevice device, GameInput input);
// Only before the defaults are first read.
void set_default_mapping_for_controller(GameInput input, const std::vector<InputField>& fields);
void set_default_mapping_for_keyboard(GameInput input, const std::vector<InputField>& fields);

} // namespace dideveinput
