/*
 * Stands in for the rest of the program when the development tools are under test. The table's
 * entries turn a request into one line of text and append it to a single shared Neighbourhood,
 * while the queries answer from fields the test has set there. A test can thus compare the
 * recorded lines with what it expected, so the exact spelling of a line matters.
 */
#include "dev_tools.hpp"

#include <string>

namespace quarn_test {

Neighbourhood& neighbourhood() {
    // Built on first use and kept until the process ends, so calls and answers carry over from one
    // test to the next unless reset() clears them.
    static Neighbourhood instance;
    return instance;
}

namespace {

// Takes the mutex, which is not recursive, so an entry that already holds the lock must not call
// this.
void record(const std::string& call) { neighbourhood().record(call); }

// The %g format gives six significant digits and no trailing zeros: 0.5 becomes "0.5", 2.0 becomes
// "2" and 1000000 becomes "1e+06".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

} // namespace

const quarn::DevNeighbours& recording_neighbours() {
    // Designated initialisers must keep the order in which DevNeighbours declares its members, so
    // a new entry goes in at its declared place. The entries look up the Neighbourhood when
    // called, so this one table still serves after a reset().
    static const quarn::DevNeighbours neighbours{
        .port_input =
            [](int port, uint16_t* buttons, float* x, float* y) {
                Neighbourhood& hood = neighbourhood();
                std::lock_guard lock(hood.mutex);
                // The port is not checked here, so callers must pass 0 to 3. An unconnected port
                // reads as zeros even when the test left buttons or a stick position in its
                // fields.
                const FakePort& fake = hood.ports[port];
                *buttons = fake.connected ? fake.buttons : 0;
                *x = fake.connected ? fake.x : 0;
                *y = fake.connected ? fake.y : 0;
                return fake.connected;
            },
        .savestate_busy =
            [] {
                // Queries like this one leave no line in calls, so polling does not bury the
                // requests.
                Neighbourhood& hood = neighbourhood();
                std::lock_guard lock(hood.mutex);
                return hood.savestate_busy;
            },
        .pregame_input_filter = [](int, uint16_t*) {},
        .receiver_targets_filter = [](int, uint16_t*, float*, float*) {},
        .menu_step_input = [](int, uint16_t*) {},
        .replay_input = [](int, uint16_t*, float*, float*) {},

        .post_status = [](const std::string& text) { record("status " + text); },
        .release_status = [] { record("release_status"); },

        .capture_screenshot = [] { record("capture_screenshot"); },
        .capture_clip_toggle = [] { record("capture_clip_toggle"); },
        .capture_report_pictures = [] { record("capture_report_pictures"); },

        .savestate_request = [](int kind) { record("savestate_request " + std::to_string(kind)); },
        .savestate_mark =
            [](int kind, const std::string& name) { record("savestate_mark " + std::to_string(kind) + " " + name); },
        .savestate_quiet = [](bool quiet) { record(std::string("savestate_quiet ") + (quiet ? "true" : "false")); },
        .savestate_slot_step = [](uint8_t step) { record("savestate_slot_step " + std::to_string(step)); },
        .redo_request =
            [] {
                record("redo_request");
                // Fixed at true: Neighbourhood has no field to make this request fail.
                return true;
            },

        .lantern_render_to_ram = [](int value) { record("lantern_render_to_ram " + std::to_string(value)); },
        .lantern_fast_filter = [](int value) { record("lantern_fast_filter " + std::to_string(value)); },
        .lantern_present_skip = [](int value) { record("lantern_present_skip " + std::to_string(value)); },
        .lantern_picture_first = [](int value) { record("lantern_picture_first " + std::to_string(value)); },
        .lantern_ui_every = [](int value) { record("lantern_ui_every " + std::to_string(value)); },

        .replay_event =
            [](const SDL_Event&) {
                Neighbourhood& hood = neighbourhood();
                std::lock_guard lock(hood.mutex);
                // The event itself is ignored; the answer is false until the test sets the field.
                return hood.replay_takes_events;
            },
        .tall_set = [](const std::string& name, float value) { record("tall_set " + name + " " + number(value)); },
        .ds_stack_request = [](int mode) { record("ds_stack_request " + std::to_string(mode)); },
        .board_flip = [](int mode) { record("board_flip " + std::to_string(mode)); },
        .play_art_live = [](const std::string& text) { record("play_art_live [" + text + "]"); },
        .replay_open = [] { record("replay_open"); },
        .replay_close = [] { record("replay_close"); },
        .replay_save = [] { record("replay_save"); },
        .ds_tap = [](int screen, float x,
                     float y) { record("ds_tap " + std::to_string(screen) + " " + number(x) + " " + number(y)); },
        .set_ds_res_max = [](int32_t limit) { record("ds_res_max " + std::to_string(limit)); },

        .port_layout_set =
            [](int port, int layout) {
                record("port_layout_set " + std::to_string(port) + " " + std::to_string(layout));
            },
        .dev_set_option =
            [](const std::string& config, const std::string& key, const std::string& value) {
                // The brackets keep empty values and values with spaces apart: an empty value ends
                // the line in "[]".
                record("dev_set_option [" + config + "] [" + key + "] [" + value + "]");
            },
        .dev_open_menu = [](const std::string& tab) { record("dev_open_menu [" + tab + "]"); },
        .dev_virtual_pad =
            [](bool add, int pad) {
                // Adding pad 2 gives "dev_virtual_pad +2", removing it "dev_virtual_pad -2".
                record(std::string("dev_virtual_pad ") + (add ? "+" : "-") + std::to_string(pad));
            },

        .open_choice_prompt =
            [](const std::string& title, const std::string& text, const std::string& confirm,
               const std::string& cancel) {
                record("open_choice_prompt [" + title + "] [" + text + "] [" + confirm + "] [" + cancel + "]");
            },
        .open_quit_game_prompt = [] { record("open_quit_game_prompt"); },
        .quit = [] { record("quit"); },
        .request_quarn_party = [] { record("request_quarn_party"); },
        .request_restart = [] { record("request_restart"); },
        .request_window_size =
            [](int width, int height, bool centre) {
                // 1280 by 720 gives "request_window_size 1280 720", with " centre" at the end only
                // when asked for.
                record("request_window_size " + std::to_string(width) + " " + std::to_string(height) +
                       (centre ? " centre" : ""));
            },
        .roster_room_open = [] { record("roster_room_open"); },
        .export_rom_now = [] { record("export_rom_now"); },
        .export_screen = [] { record("export_screen"); },
        .hints_preview = [](const std::string& name) { record("hints_preview [" + name + "]"); },

        .send_to_ps5 = [](const std::string& address,
                          bool beta) { record("send_to_ps5 [" + address + "]" + (beta ? " beta" : "")); },
        .send_to_iphone = [] { record("send_to_iphone"); },
        .send_to_android = [] { record("send_to_android"); },
        .save_iphone_ipa = [] { record("save_iphone_ipa"); },
    };
    return neighbours;
}

} // namespace quarn_test
