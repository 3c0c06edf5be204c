/*
 * Connects the controller, touch and second-screen code to the rest of the program.
 * install_pad_services fills one table and hands it over at the end. Many entries are plain
 * functions; the lambdas convert between the table's types and the flags, bytes and C strings the
 * functions behind it take, or read a variable at the moment of the call. product_panel translates
 * the panel description in the same way.
 */
#include <quarn/capture.hpp>
#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/device_services.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/graphics_tab.hpp>

#include <input/services.hpp>
#include <lantern/frames/lantern_second_screen.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_taps.hpp>
#include <presentation/tall_view.hpp>
#include <saves/paks.hpp>

namespace {

// The controllers' panels name their ornaments corner by corner; the kit
// draws all four or the diagonal pair.
dideveui::Element* product_panel(dideveui::ContextId context, dideveui::Element* parent,
                                 const quarn::PanelOptions& look) {
    quarn::ui::PanelOptions options;
    // The pointer leads into look's own string, which stays alive until the panel call below has
    // returned.
    options.frame = look.frame_image.c_str();
    options.corner = look.frame_size;
    options.grid = look.grid;
    // With all four corners set, chrome is on and the diagonal off. With just corners 0 and 2 set,
    // all is false and the diagonal comes on.
    const bool all = look.corners[0] && look.corners[1] && look.corners[2] && look.corners[3];
    options.chrome = all;
    // Excluding the full set keeps the two styles from being asked for together. Either of corners
    // 0 and 2 is enough for the diagonal pair.
    options.chrome_diagonal = !all && (look.corners[0] || look.corners[2]);
    options.chrome_size = look.corner_size;
    options.keep_position = look.keep_position;
    return quarn::ui::panel(context, parent, options);
}

} // namespace

void quarn::install_pad_services() {
    InputServices services;
    services.latest_status = latest_status;
    services.uniform_picker_listening = uniform_picker_listening;
    services.uniform_picker_season = uniform_picker_season;
    services.dev_scripted_state = dev_scripted_state;
    services.capture_screenshot = capture_screenshot;
    services.monitor_rdram = monitor_rdram;
    services.savestate_request = quarn_savestate_request;
    // The step travels as a byte, so a step back of -1 arrives as 255.
    services.savestate_slot_step = [](int step) { quarn_savestate_slot_step(static_cast<uint8_t>(step)); };
    services.redo_request = quarn_redo_request;
    services.play_mode = quarn_play_mode;
    services.offense_side = quarn_offense_side;
    services.port_side = quarn_port_side;
    services.touch_port = quarn_touch_port;
    services.replay_is_open = replay_is_open;
    services.replay_open = replay_open;
    services.config_open = dideveui::config::open;
    services.config_close = [] { dideveui::config::close(); };
    services.find_config = dideveui::config::find_config;
    services.general_setting = general_setting_on;
    services.button_icons = button_icons;
    services.fullscreen_button = fullscreen_button;
    services.player1_rumble = player1_rumble;
    services.rumble_strength = rumble_strength;
    services.savestate_buttons = savestate_buttons;
    services.toggle_development = toggle_development;
    services.touch_only_refresh = ui::touch_only_refresh;
    services.toast_tap = toast_tap;
    services.hints_tap = hints_tap;
    // Goes through the adapter above because the table's panel options and the kit's are different
    // types.
    services.panel = product_panel;
    services.set_panel_frame = [](dideveui::ContextId context, dideveui::Element* panel, const std::string& frame) {
        // The C string belongs to frame and is good just for the length of this call.
        ui::set_panel_frame(context, panel, frame.c_str());
    };
    services.stretch = [](dideveui::ContextId context, dideveui::Element* element, const std::string& image) {
        ui::stretch(context, element, image);
    };
    services.ds_screen_mode = [] { return quarn_ds_screen_mode; };
    services.ds_input_read = ds_input_read;
    services.ds_screens_next = ds_screens_next;
    services.ds_active = quarn_ds_active;
    // The function behind this takes its flags as numbers, so true goes in as 1 and false as 0.
    services.ds_badge = [](int index, bool on, bool second, const char* text, float u, float v) {
        quarn_ds_badge(index, on ? 1 : 0, second ? 1 : 0, text, u, v);
    };
    services.ds_first_part = quarn_ds_first_part;
    services.ds_icons_on_second = quarn_ds_icons_on_second;
    // This and the next two read variables, not functions. Reading them inside a lambda gives the
    // value at the time of the call; storing the value here would freeze it at installation.
    services.ds_mode = [] { return static_cast<int>(quarn_ds_mode); };
    services.ds_panel_first = [] { return static_cast<int>(quarn_ds_panel_first); };
    services.ds_second_on_top = [] { return static_cast<int>(quarn_ds_second_on_top); };
    // True asks for the first screen's share and is passed on as 1; false is passed on as 0.
    services.ds_width_share = [](bool first) { return quarn_ds_width_share(first ? 1 : 0); };
    // Any number other than 0 counts as true.
    services.tall_2d = [] { return quarn_tall_2d() != 0; };
    services.tall_carry = quarn_tall_carry;
    services.tall_window_y = quarn_tall_window_y;
    services.config_set_tab = dideveui::config::set_tab;
    services.ui_late_init = ui_late_init;
    services.toggle_fullscreen = dideveui::config::graphics::toggle_fullscreen;
    services.game_port_plugged = game_port_plugged;
    // The table is moved away here, so new entries belong above this line.
    set_input_services(std::move(services));
}
