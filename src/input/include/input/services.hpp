// What the controllers, touch controls and phone pads use of the program
// around them: the shell's status line and development input, the save
// states and the game's state they track, the settings, the product UI's
// cards and panels, the uniform picker and the two-screen view. Those live
// in higher layers or beside this one, so the program hands them in as a
// table at start-up. Every entry starts inert: nothing is shown or asked
// for, no game runs, settings read as off (player 1's rumble as on, the
// rumble strength as full), and no two-screen view exists.
#pragma once

#include <dideveui/ui_context.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace dideve::config {
class Config;
}

namespace dideveui {
class Element;
}

namespace quarn {

// A framed product panel's look.
struct PanelOptions {
    std::string frame_image;
    float frame_size = 0;
    bool grid = false;
    // Top left, top right, bottom right, bottom left.
    bool corners[4] = {false, false, false, false};
    float corner_size = 0;
    bool keep_position = false;
};

struct InputServices {
    // The shell: the latest status line and its serial, the scripted
    // development input of a port, screenshots and console RAM.
    std::function<uint32_t(std::string& text)> latest_status = [](std::string& text) {
        text.clear();
        return 0u;
    };
    std::function<void(int port, uint16_t* buttons, float* x, float* y, bool* active)> dev_scripted_state =
        [](int, uint16_t*, float*, float*, bool* active) { *active = false; };
    std::function<void()> capture_screenshot = [] {};
    std::function<uint8_t*()> monitor_rdram = [] { return static_cast<uint8_t*>(nullptr); };

    // Save states and the game's state they track.
    std::function<void(int32_t kind)> savestate_request = [](int32_t) {};
    std::function<void(int step)> savestate_slot_step = [](int) {};
    std::function<bool()> redo_request = [] { return false; };
    std::function<int32_t()> play_mode = [] { return 0; };
    std::function<int32_t()> offense_side = [] { return 0; };
    std::function<int32_t(int32_t port)> port_side = [](int32_t) { return -1; };
    std::function<int32_t()> touch_port = [] { return 0; };
    std::function<void(int port)> game_port_plugged = [](int) {};

    // Settings: the option groups by id ("rules"), null while they do not
    // exist; a bool of the General settings as any thread may read it; the
    // product settings read directly.
    std::function<dideve::config::Config*(const std::string& id)> find_config = [](const std::string&) {
        return static_cast<dideve::config::Config*>(nullptr);
    };
    std::function<bool(const std::string& key)> general_setting = [](const std::string&) { return false; };
    std::function<unsigned()> button_icons = [] { return 0u; };
    std::function<unsigned()> fullscreen_button = [] { return 0u; };
    std::function<bool()> player1_rumble = [] { return true; };
    std::function<bool()> savestate_buttons = [] { return false; };
    std::function<double()> rumble_strength = [] { return 100.0; };
    std::function<void()> ds_screens_next = [] {};
    std::function<void()> toggle_development = [] {};
    std::function<void()> toggle_fullscreen = [] {};
    std::function<void()> config_open = [] {};
    std::function<void()> config_close = [] {};
    std::function<void(const std::string& tab)> config_set_tab = [](const std::string&) {};

    // The product UI: its late set-up, the touch-only look, the toast and
    // hint cards' taps, and framed panels.
    std::function<void()> ui_late_init = [] {};
    std::function<void()> touch_only_refresh = [] {};
    std::function<bool(float x, float y)> toast_tap = [](float, float) { return false; };
    std::function<bool(float x, float y)> hints_tap = [](float, float) { return false; };
    // Without the product UI a panel is its parent itself.
    std::function<dideveui::Element*(dideveui::ContextId, dideveui::Element* parent, const PanelOptions&)> panel =
        [](dideveui::ContextId, dideveui::Element* parent, const PanelOptions&) { return parent; };
    std::function<void(dideveui::ContextId, dideveui::Element* panel, const std::string& frame)> set_panel_frame =
        [](dideveui::ContextId, dideveui::Element*, const std::string&) {};
    std::function<void(dideveui::ContextId, dideveui::Element* element, const std::string& image)> stretch =
        [](dideveui::ContextId, dideveui::Element*, const std::string&) {};

    // The uniform picker at team select.
    std::function<bool()> uniform_picker_listening = [] { return false; };
    std::function<bool()> uniform_picker_season = [] { return false; };

    // The instant replay and the two-screen and tall views.
    std::function<bool()> replay_is_open = [] { return false; };
    std::function<void()> replay_open = [] {};
    std::function<void(uint16_t* buttons)> ds_input_read = [](uint16_t*) {};
    std::function<bool()> ds_active = [] { return false; };
    std::function<void(int index, bool on, bool second, const char* text, float u, float v)> ds_badge =
        [](int, bool, bool, const char*, float, float) {};
    std::function<bool(float* a, float* b)> ds_first_part = [](float*, float*) { return false; };
    std::function<bool(int* width, int* height)> ds_icons_on_second = [](int*, int*) { return false; };
    std::function<int()> ds_mode = [] { return 2; };
    std::function<int()> ds_panel_first = [] { return 0; };
    std::function<int()> ds_screen_mode = [] { return 0; };
    std::function<int()> ds_second_on_top = [] { return 0; };
    std::function<float(bool first)> ds_width_share = [](bool) { return 1.0f; };
    std::function<bool()> tall_2d = [] { return false; };
    std::function<bool(float* sx, float* sy, float x, float y, float z, float height)> tall_carry =
        [](float*, float*, float, float, float, float) { return false; };
    std::function<float(int width, int height, float fraction)> tall_window_y = [](int, int height, float fraction) {
        return fraction * static_cast<float>(height);
    };
};

// Installed once at start, before the UI tick, the game or the phone server
// run. Empty entries keep their inert behaviour.
void set_input_services(InputServices services);
const InputServices& input_services();

// A boolean option of the general settings; false while the settings or the
// option do not exist.
bool general_flag(const std::string& key);

} // namespace quarn
