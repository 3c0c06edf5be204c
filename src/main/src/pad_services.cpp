/*
 * Fills the input code's table of services with the program's own functions and installs it in one
 * step, so input reaches status, capture, save states, replay and settings through that table
 * alone.
 */
#include <quarn/capture.hpp>
#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/device_services.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>
#include <quarn/ui_services.hpp>

#include <input/services.hpp>

void quarn::install_pad_services() {
    InputServices services;
    services.latest_status = latest_status;
    services.dev_scripted_state = dev_scripted_state;
    services.capture_screenshot = capture_screenshot;
    services.monitor_rdram = monitor_rdram;
    services.savestate_request = quarn_savestate_request;
    // The narrowing cast wraps a negative step: -1 arrives as 255, which is one step back in 8-bit
    // arithmetic.
    services.savestate_slot_step = [](int step) { quarn_savestate_slot_step(static_cast<uint8_t>(step)); };
    services.redo_request = quarn_redo_request;
    services.play_mode = quarn_play_mode;
    services.offense_side = quarn_offense_side;
    services.port_side = quarn_port_side;
    services.touch_port = quarn_touch_port;
    services.replay_is_open = replay_is_open;
    services.replay_open = replay_open;
    services.config_open = dideveui::config::open;
    services.config_set_tab = dideveui::config::set_tab;
    // The table is complete before it is moved in; assignments to the local one after this line
    // would have no effect.
    set_input_services(std::move(services));
}
