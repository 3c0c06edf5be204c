// Input profiles: named sets of two bindings per game input for one kind of
// device, each player's choice of a controller and a keyboard profile, the
// known controllers with their profiles, and the console controller state
// read through a player's two profiles.
//
// Profiles are added and bindings changed on the UI thread while the game
// and present threads read them: profile storage never moves, so an index
// handed out stays a valid reference for the whole run.
#pragma once

#include <dideveinput/input_types.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace dideveinput {

struct InputProfile {
    std::string key;
    std::string name;
    InputDevice device = InputDevice::Controller;
    std::array<std::array<InputField, 2>, num_game_inputs> mappings{};
    bool custom = false;
};

// The identity by which a controller is recognised across connections.
struct ControllerGUID {
    uint64_t hash = 0;
    std::string serial;
    int vendor = 0;
    int product = 0;
    int version = 0;
    int crc16 = 0;
};

void clear_mapping(int profile, GameInput input);
// Every input but the four stick directions.
void clear_all_mappings(int profile);

namespace profiles {

// -1 when the table is full.
int add_input_profile(const std::string& key, const std::string& name, InputDevice device, bool custom);
int get_input_profile_by_key(const std::string& key);
const std::string& get_input_profile_key(int profile);
const std::string& get_input_profile_name(int profile);
InputDevice get_input_profile_device(int profile);
bool is_input_profile_custom(int profile);
int get_input_profile_count();
std::vector<int> get_indices_for_custom_profiles(InputDevice device);
void initialize_input_bindings();
int get_sp_keyboard_profile_index();
int get_sp_controller_profile_index();
std::string get_mp_keyboard_profile_key(int player);
std::string get_mp_keyboard_profile_name(int player);
int get_or_create_mp_keyboard_profile_index(int player);

void set_input_profile_for_player(int player, int profile, InputDevice device);
int get_input_profile_for_player(int player, InputDevice device);

InputField& get_input_binding(int profile, GameInput input, size_t slot);
void set_input_binding(int profile, GameInput input, size_t slot, const InputField& binding);
void clear_input_binding(int profile, GameInput input);
void reset_input_binding(int profile, InputDevice device, GameInput input);
void reset_profile_bindings(int profile, InputDevice device);

// Always true.
bool get_n64_input(int player, uint16_t* buttons, float* x, float* y);

ControllerGUID get_guid_from_sdl_controller(SDL_GameController* controller);
std::string get_string_from_controller_guid(const ControllerGUID& guid);
uint64_t hash_controller_guid(const ControllerGUID& guid);
int add_controller(const ControllerGUID& guid, int profile);
int get_controller_by_guid(const ControllerGUID& guid);
const ControllerGUID& get_controller_guid(int controller);
int get_controller_profile_index(int controller);
int get_controller_count();
int get_controller_profile_index_from_sdl_controller(SDL_GameController* controller);

bool save_controls_config(const std::string& path);
bool load_controls_config(const std::string& path);

} // namespace profiles

} // namespace dideveinput
