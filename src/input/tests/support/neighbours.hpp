// The program around the controllers, as the tests play it: the game's
// state they read, the settings, the two-screen view and a record of every
// request the controllers make of their neighbours.
#pragma once

#include <input/services.hpp>

#include <dideve/config/config.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace input_test {

struct Badge {
    int index;
    bool on;
    bool second;
    std::string text;
    float u;
    float v;
};

class Neighbours {
public:
    Neighbours();
    Neighbours(const Neighbours&) = delete;
    Neighbours& operator=(const Neighbours&) = delete;
    // Back to the inert table.
    ~Neighbours();

    void post_status(const std::string& text);
    void set_flag(dideve::config::Config& group, const std::string& key, bool on);

    // The game; phone connections read it from their own threads.
    std::atomic<int32_t> play_mode{0};
    std::atomic<int32_t> offense_side{0};
    std::atomic<int32_t> port_side[4] = {-1, -1, -1, -1};
    int32_t touch_port = 0;
    uint8_t* rdram = nullptr;
    std::array<uint16_t, 4> scripted_buttons = {};
    std::array<std::pair<float, float>, 4> scripted_stick = {};

    // Settings; the general group has "touch_controls", "savestate_buttons"
    // and "redo_play", the rules group "receiver_buttons", all off.
    dideve::config::Config general;
    dideve::config::Config rules;
    bool settings_exist = true;
    // Until the UI has built its settings, choosing a tab throws, as the
    // settings modal does.
    bool settings_built = true;
    unsigned button_icons = 0;
    unsigned fullscreen_button = 0;
    bool player1_rumble = true;
    bool savestate_buttons = false;
    double rumble_strength = 100;

    // The status line, read by phone connections too.
    std::mutex status_mutex;
    std::string status;
    uint32_t status_serial = 0;

    // Views and cards.
    bool replay_is_open = false;
    bool ds_active = false;
    int ds_screen_mode = 0;
    int ds_mode = 2;
    int ds_second_on_top = 0;
    int ds_panel_first = 0;
    bool uniform_picker_listening = false;
    bool uniform_picker_season = false;
    bool cards_take_taps = false;
    uint16_t ds_buttons = 0;

    // What was asked.
    std::vector<int> savestate_requests;
    std::vector<int> slot_steps;
    int redo_requests = 0;
    int ds_layout_steps = 0;
    int screenshots = 0;
    int development_toggles = 0;
    int fullscreen_toggles = 0;
    int replay_opens = 0;
    int config_opens = 0;
    int config_closes = 0;
    std::vector<std::string> config_tabs;
    std::vector<int> plugged_ports;
    std::vector<std::pair<float, float>> card_taps;
    std::vector<Badge> badges;
    std::vector<std::string> panel_frames;
};

} // namespace input_test
