/*
 * Fills the input code's service table with lambdas that answer from one object's public fields
 * and note requests in its counters and lists. A test sets fields, calls the input code and then
 * looks at what was recorded; since the fields are read at the time of the call, a change counts
 * from the next call on. The table belongs to the whole program while the lambdas point at this
 * object, so the constructor installs them and the destructor takes them out again. The status
 * text and its serial share a mutex, and the play mode and sides are atomic, because other threads
 * may ask for them.
 */
#include "neighbours.hpp"

#include <stdexcept>

namespace input_test {

Neighbours::Neighbours() : general("General", "general", false), rules("Rules", "rules", false) {
    for (const char* key : {"touch_controls", "savestate_buttons", "redo_play"})
        general.add_bool_option(key, key, "", false);
    rules.add_bool_option("receiver_buttons", "Receiver Buttons", "", false);

    quarn::InputServices services;
    // Text and serial are read under one lock, so they belong to the same post.
    services.latest_status = [this](std::string& text) {
        std::lock_guard lock(status_mutex);
        text = status;
        return status_serial;
    };
    // Scripted buttons are added to those already pressed, but the stick is overwritten, with
    // zeros if the test set none. The port is used as an index and has to be 0 to 3.
    services.dev_scripted_state = [this](int port, uint16_t* buttons, float* x, float* y, bool* active) {
        *buttons |= scripted_buttons[static_cast<size_t>(port)];
        *x = scripted_stick[static_cast<size_t>(port)].first;
        *y = scripted_stick[static_cast<size_t>(port)].second;
        *active = true;
    };
    services.capture_screenshot = [this] { screenshots++; };
    services.monitor_rdram = [this] { return rdram; };
    services.savestate_request = [this](int32_t kind) { savestate_requests.push_back(kind); };
    services.savestate_slot_step = [this](int step) { slot_steps.push_back(step); };
    services.redo_request = [this] {
        redo_requests++;
        return true;
    };
    services.play_mode = [this] { return play_mode.load(); };
    services.offense_side = [this] { return offense_side.load(); };
    // Ports outside 0 to 3 get -1, the value the four sides also start with.
    services.port_side = [this](int32_t port) { return port >= 0 && port < 4 ? port_side[port].load() : -1; };
    services.touch_port = [this] { return touch_port; };
    services.game_port_plugged = [this](int port) { plugged_ports.push_back(port); };
    // The pointers lead to groups this object owns. Null stands for an unknown id and, with
    // settings_exist off, for both groups.
    services.find_config = [this](const std::string& id) -> dideve::config::Config* {
        if (!settings_exist)
            return nullptr;
        if (id == "general")
            return &general;
        return id == "rules" ? &rules : nullptr;
    };
    services.general_setting = [this](const std::string& key) {
        // The order of the tests matters: the value is fetched only once the option is known to
        // exist, and a missing one reads as off. std::get throws if an option asked for here is
        // not a bool.
        return settings_exist && general.has_option(key) && std::get<bool>(general.get_option_value(key));
    };
    services.button_icons = [this] { return button_icons; };
    services.fullscreen_button = [this] { return fullscreen_button; };
    services.player1_rumble = [this] { return player1_rumble; };
    services.savestate_buttons = [this] { return savestate_buttons; };
    services.rumble_strength = [this] { return rumble_strength; };
    services.ds_screens_next = [this] { ds_layout_steps++; };
    services.toggle_development = [this] { development_toggles++; };
    services.toggle_fullscreen = [this] { fullscreen_toggles++; };
    services.config_open = [this] { config_opens++; };
    services.config_close = [this] { config_closes++; };
    services.config_set_tab = [this](const std::string& tab) {
        // The throw comes before the tab is noted, so config_tabs lists just the tabs that were
        // really chosen.
        if (!settings_built)
            throw std::runtime_error("No tab with ID '" + tab + "' has been added to the config modal.");
        config_tabs.push_back(tab);
    };
    // The tap is noted before the answer is given, so a refused tap is in the list too.
    const auto tap = [this](float x, float y) {
        card_taps.emplace_back(x, y);
        return cards_take_taps;
    };
    services.toast_tap = tap;
    services.hints_tap = [this](float, float) { return cards_take_taps; };
    services.set_panel_frame = [this](dideveui::ContextId, dideveui::Element*, const std::string& frame) {
        panel_frames.push_back(frame);
    };
    services.uniform_picker_listening = [this] { return uniform_picker_listening; };
    services.uniform_picker_season = [this] { return uniform_picker_season; };
    services.replay_is_open = [this] { return replay_is_open; };
    services.replay_open = [this] { replay_opens++; };
    services.ds_input_read = [this](uint16_t* buttons) { *buttons |= ds_buttons; };
    services.ds_active = [this] { return ds_active; };
    services.ds_badge = [this](int index, bool on, bool second, const char* text, float u, float v) {
        // A null text is kept as an empty one, since a std::string must not be built from null.
        badges.push_back({index, on, second, text != nullptr ? text : "", u, v});
    };
    services.ds_mode = [this] { return ds_mode; };
    services.ds_panel_first = [this] { return ds_panel_first; };
    services.ds_screen_mode = [this] { return ds_screen_mode; };
    services.ds_second_on_top = [this] { return ds_second_on_top; };
    quarn::set_input_services(std::move(services));
}

// This runs before the members are destroyed, so no lambda is left in the table to reach into a
// dead object.
Neighbours::~Neighbours() { quarn::set_input_services({}); }

void Neighbours::post_status(const std::string& text) {
    std::lock_guard lock(status_mutex);
    status = text;
    // The serial moves even if the text is the same as before, which lets a reader notice a
    // repeated message.
    status_serial++;
}

void Neighbours::set_flag(dideve::config::Config& group, const std::string& key, bool on) {
    group.set_option_value(key, on);
}

} // namespace input_test
