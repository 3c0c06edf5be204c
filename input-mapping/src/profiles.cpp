/*
 * Holds the table of input profiles, with two binding slots per game input, and turns a player's
 * controller and keyboard profiles into one N64 pad state. Profiles are addressed by their index
 * in the table, and the key map, the custom lists and the player slots store those same indices,
 * so they have to be cleared together with it. initialize_input_bindings creates the two
 * single-player profiles and has to run before their indices mean anything. After that, bindings
 * are edited through slots_of and read by get_n64_input, which picks the two profiles, reads both
 * and merges the results.
 */
#include <dideveinput/input_state.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include "profile_table.hpp"
#include "state_reset.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace dideveinput {

namespace {

// Atomic, so that one thread can move a player to another profile while another polls. The two
// members change independently, so a reader may see a new controller profile next to an old
// keyboard one.
struct PlayerProfiles {
    std::atomic<int> controller{0};
    std::atomic<int> keyboard{0};
};

ProfileTable input_profiles;
// Filled by add_input_profile. A key stays bound to the index it was first given until the state
// is reset.
std::unordered_map<std::string, int> input_profile_key_index_map;
// The device's enum value picks the list, so code must rule out other devices before indexing:
// there is room for values 0 and 1 only.
std::array<std::vector<int>, 2> input_profile_custom_indices;
std::array<PlayerProfiles, max_player_slots> players_input_profile_indices;
std::atomic<int> keyboard_sp_profile_index{0};
std::atomic<int> controller_sp_profile_index{0};
// Gives get_input_binding something to refer to when the slot is not 0 or 1. Anything written
// through that reference stays here until reset_profile_state.
InputField dummy_field;

// Checks the input, but passes the profile index on to the table as given. That is why
// profile_buttons and profile_stick turn back negative profiles before they come here.
std::array<InputField, 2>& slots_of(int profile, GameInput input) {
    const int row = static_cast<int>(input);
    if (row < 0 || row >= static_cast<int>(num_game_inputs)) {
        throw std::out_of_range("Game input out of range: " + std::to_string(row));
    }
    return input_profiles[profile].mappings[static_cast<size_t>(row)];
}

GameInput game_input(size_t row) { return static_cast<GameInput>(row); }

struct ButtonBit {
    GameInput input;
    uint16_t bit;
};

// Bits of the N64 controller's 16-bit button word. A and B together give 0x8000 | 0x4000 = 0xC000;
// 0x0080 and 0x0040 have no entry and stay zero.
constexpr std::array<ButtonBit, 14> button_bits = {{
    {GameInput::A, 0x8000},
    {GameInput::B, 0x4000},
    {GameInput::Z, 0x2000},
    {GameInput::START, 0x1000},
    {GameInput::DPAD_UP, 0x0800},
    {GameInput::DPAD_DOWN, 0x0400},
    {GameInput::DPAD_LEFT, 0x0200},
    {GameInput::DPAD_RIGHT, 0x0100},
    {GameInput::L, 0x0020},
    {GameInput::R, 0x0010},
    {GameInput::C_UP, 0x0008},
    {GameInput::C_DOWN, 0x0004},
    {GameInput::C_LEFT, 0x0002},
    {GameInput::C_RIGHT, 0x0001},
}};

uint16_t profile_buttons(int player, int profile) {
    uint16_t buttons = 0;
    // A player can have no profile for a device, written as -1; it counts as nothing pressed.
    if (profile < 0) {
        return buttons;
    }
    for (const ButtonBit& entry : button_bits) {
        if (get_input_digital(player, slots_of(profile, entry.input))) {
            buttons |= entry.bit;
        }
    }
    return buttons;
}

// x and y of the stick directions bound in one profile.
std::array<float, 2> profile_stick(int player, int profile) {
    if (profile < 0) {
        return {0.0f, 0.0f};
    }
    const auto analog = [&](GameInput input) { return get_input_analog(player, slots_of(profile, input)); };
    // Opposite directions cancel: with both at 1 the axis reads 1 - 1 = 0.
    return {analog(GameInput::X_AXIS_POS) - analog(GameInput::X_AXIS_NEG),
            analog(GameInput::Y_AXIS_POS) - analog(GameInput::Y_AXIS_NEG)};
}

} // namespace

// Drops the profiles together with whatever stores their indices, since a leftover index could
// later name a different profile. The player and single-player indices go back to 0, not to -1, so
// they name no profile of their own until initialize_input_bindings has run.
void reset_profile_state() {
    input_profiles.clear();
    input_profile_key_index_map.clear();
    for (std::vector<int>& indices : input_profile_custom_indices) {
        indices.clear();
    }
    for (PlayerProfiles& player : players_input_profile_indices) {
        player.controller = 0;
        player.keyboard = 0;
    }
    keyboard_sp_profile_index = 0;
    controller_sp_profile_index = 0;
    dummy_field = {};
}

void clear_mapping(int profile, GameInput input) { profiles::clear_input_binding(profile, input); }

void clear_all_mappings(int profile) {
    for (size_t row = static_cast<size_t>(GameInput::A); row < num_game_inputs; ++row) {
        profiles::clear_input_binding(profile, game_input(row));
    }
}

namespace profiles {

// Adding a key that is already there returns its index and leaves the old name, device and custom
// flag alone, so callers may repeat the call freely.
int add_input_profile(const std::string& key, const std::string& name, InputDevice device, bool custom) {
    const auto existing = input_profile_key_index_map.find(key);
    if (existing != input_profile_key_index_map.end()) {
        return existing->second;
    }
    InputProfile profile;
    profile.key = key;
    profile.name = name;
    profile.device = device;
    profile.custom = custom;
    const int index = input_profiles.append(std::move(profile));
    // A negative index means no profile was stored. Returning before the map and the custom list
    // are touched keeps them from pointing at nothing.
    if (index < 0) {
        return index;
    }
    input_profile_key_index_map[key] = index;
    if (custom && (device == InputDevice::Controller || device == InputDevice::Keyboard)) {
        input_profile_custom_indices[static_cast<size_t>(device)].push_back(index);
    }
    return index;
}

int get_input_profile_by_key(const std::string& key) {
    const auto found = input_profile_key_index_map.find(key);
    return found == input_profile_key_index_map.end() ? -1 : found->second;
}

const std::string& get_input_profile_key(int profile) { return input_profiles[profile].key; }
const std::string& get_input_profile_name(int profile) { return input_profiles[profile].name; }
InputDevice get_input_profile_device(int profile) { return input_profiles[profile].device; }
bool is_input_profile_custom(int profile) { return input_profiles[profile].custom; }
int get_input_profile_count() { return input_profiles.size(); }

// Hands out a copy in the order the profiles were added; profiles added later do not appear in it.
std::vector<int> get_indices_for_custom_profiles(InputDevice device) {
    if (device != InputDevice::Controller && device != InputDevice::Keyboard) {
        return {};
    }
    return input_profile_custom_indices[static_cast<size_t>(device)];
}

// On an empty table the keyboard profile gets index 0 and the controller profile index 1, so the
// order of these two calls matters. A repeated call finds both by key, but puts player 0 back on
// them. No bindings are set here; reset_profile_bindings or a loaded file does that.
void initialize_input_bindings() {
    keyboard_sp_profile_index = add_input_profile("keyboard_sp", "Keyboard (SP)", InputDevice::Keyboard, false);
    controller_sp_profile_index = add_input_profile("controller_sp", "Controller (SP)", InputDevice::Controller, false);
    set_input_profile_for_player(0, controller_sp_profile_index, InputDevice::Controller);
    set_input_profile_for_player(0, keyboard_sp_profile_index, InputDevice::Keyboard);
}

int get_sp_keyboard_profile_index() { return keyboard_sp_profile_index; }
int get_sp_controller_profile_index() { return controller_sp_profile_index; }

// The key counts players from 0 and the shown name from 1: player 0 has "keyboard_mp_player_0" and
// "Keyboard (Player 1)".
std::string get_mp_keyboard_profile_key(int player) { return "keyboard_mp_player_" + std::to_string(player); }

std::string get_mp_keyboard_profile_name(int player) { return "Keyboard (Player " + std::to_string(player + 1) + ")"; }

// Looks the key up first because add_input_profile would not tell a new profile from an old one,
// and clearing an old one would lose the player's bindings.
int get_or_create_mp_keyboard_profile_index(int player) {
    const int existing = get_input_profile_by_key(get_mp_keyboard_profile_key(player));
    if (existing >= 0) {
        return existing;
    }
    const int index = add_input_profile(get_mp_keyboard_profile_key(player), get_mp_keyboard_profile_name(player),
                                        InputDevice::Keyboard, false);
    if (index >= 0) {
        clear_all_mappings(index);
    }
    return index;
}

// A player outside the slots throws std::out_of_range; a negative number does too, as it becomes a
// huge size_t. Other devices are ignored.
void set_input_profile_for_player(int player, int profile, InputDevice device) {
    PlayerProfiles& entry = players_input_profile_indices.at(static_cast<size_t>(player));
    if (device == InputDevice::Controller) {
        entry.controller = profile;
    } else if (device == InputDevice::Keyboard) {
        entry.keyboard = profile;
    }
}

int get_input_profile_for_player(int player, InputDevice device) {
    const PlayerProfiles& entry = players_input_profile_indices.at(static_cast<size_t>(player));
    if (device == InputDevice::Controller) {
        return entry.controller;
    }
    if (device == InputDevice::Keyboard) {
        return entry.keyboard;
    }
    return -1;
}

// The reference leads into the table, so writing to it changes the profile. A slot past the second
// gives dummy_field, while a bad input throws.
InputField& get_input_binding(int profile, GameInput input, size_t slot) {
    std::array<InputField, 2>& slots = slots_of(profile, input);
    return slot < slots.size() ? slots[slot] : dummy_field;
}

void set_input_binding(int profile, GameInput input, size_t slot, const InputField& binding) {
    std::array<InputField, 2>& slots = slots_of(profile, input);
    if (slot < slots.size()) {
        slots[slot] = binding;
    }
}

void clear_input_binding(int profile, GameInput input) { slots_of(profile, input) = {}; }

// The defaults follow the device argument, not the device stored in the profile. With one default
// the second slot is emptied, with none both are.
void reset_input_binding(int profile, InputDevice device, GameInput input) {
    std::array<InputField, 2>& slots = slots_of(profile, input);
    const std::vector<InputField>& defaults = get_default_mapping_for_input(device, input);
    slots[0] = defaults.empty() ? InputField{} : defaults[0];
    slots[1] = defaults.size() < 2 ? InputField{} : defaults[1];
}

// A multiplayer keyboard profile is emptied instead of getting the defaults. It is recognised by
// its key, and only the players assigned at the moment are looked at.
void reset_profile_bindings(int profile, InputDevice device) {
    bool multiplayer_keyboard = false;
    if (device == InputDevice::Keyboard) {
        for (size_t player = 0; player < players::get_number_of_assigned_players(); ++player) {
            if (get_input_profile_by_key(get_mp_keyboard_profile_key(static_cast<int>(player))) == profile) {
                multiplayer_keyboard = true;
                break;
            }
        }
    }
    for (size_t row = 0; row < num_game_inputs; ++row) {
        if (multiplayer_keyboard) {
            clear_input_binding(profile, game_input(row));
        } else {
            reset_input_binding(profile, device, game_input(row));
        }
    }
}

// Returns true even while game input is disabled; the caller then gets a neutral pad rather than a
// failure.
bool get_n64_input(int player, uint16_t* buttons, float* x, float* y) {
    if (game_input_disabled()) {
        *buttons = 0;
        *x = 0.0f;
        *y = 0.0f;
        return true;
    }
    int controller_profile = controller_sp_profile_index;
    int keyboard_profile = keyboard_sp_profile_index;
    // In single-player mode the player number does not choose the profiles: player 3 reads through
    // the same two as player 0.
    if (!players::is_single_player_mode()) {
        controller_profile = get_input_profile_for_player(player, InputDevice::Controller);
        keyboard_profile = get_input_profile_for_player(player, InputDevice::Keyboard);
    }
    *buttons = profile_buttons(player, controller_profile) | profile_buttons(player, keyboard_profile);

    // The dead zone is applied before the keyboard is added. The sum is then held to -1..1, so a
    // stick at 1 and a held key at 1 still give 1.
    const std::array<float, 2> controller_stick = profile_stick(player, controller_profile);
    float stick_x = 0.0f;
    float stick_y = 0.0f;
    apply_joystick_deadzone(controller_stick[0], controller_stick[1], &stick_x, &stick_y);
    // Keys are either pressed or not: no dead zone for them.
    const std::array<float, 2> keyboard_stick = profile_stick(player, keyboard_profile);
    *x = std::clamp(stick_x + keyboard_stick[0], -1.0f, 1.0f);
    *y = std::clamp(stick_y + keyboard_stick[1], -1.0f, 1.0f);
    return true;
}

} // namespace profiles

} // namespace dideveinput
