/*
 * Binds the table of functions that the development tools call to the program's own
 * implementations. DevInput, for one, gets such a table in its constructor and reaches the real
 * pads, the savestate state and the input filters only through it, so it can run against a
 * different table without change. Where an entry's form differs from the function behind it, a
 * small lambda or open_dev_prompt adapts the call.
 */
#include <quarn/dev_neighbours.hpp>

#include <quarn/capture.hpp>
#include <quarn/content_services.hpp>
#include <quarn/device_sending.hpp>
#include <quarn/device_services.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/notices.hpp>
#include <quarn/renderer_services.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>

#include <crew/roster_room.hpp>
#include <crew/season_pregame.hpp>
#include <dideve/current_game.hpp>

namespace {

// A prompt opened for development has two buttons that only close it.
void open_dev_prompt(const std::string& title, const std::string& text, const std::string& confirm,
                     const std::string& cancel) {
    // The table's entry takes just the four texts, so the callbacks, the button styles and the
    // last flag are fixed here. Both callbacks are empty because whichever button is chosen has
    // nothing to run.
    dideveui::open_choice_prompt(
        title, text, confirm, cancel, [] {}, [] {}, dideveui::ButtonStyle::Primary, dideveui::ButtonStyle::Secondary,
        false);
}

} // namespace

const quarn::DevNeighbours& quarn::program_neighbours() {
    // Built on the first call, once even if several threads arrive together, and alive until the
    // program ends, so callers may keep the reference. Designated initialisers must follow the
    // order in which DevNeighbours declares its members; moving an entry out of that order does
    // not compile, while one left out gets its default value without an error. set_ds_res_max
    // writes a variable directly instead of calling a function.
    static const DevNeighbours neighbours{
        .port_input = port_input,
        .savestate_busy = quarn_savestate_busy,
        .pregame_input_filter = pregame_input_filter,
        .receiver_targets_filter = receiver_targets_filter,
        .menu_step_input = quarn_menu_step_input,
        .replay_input = quarn_replay_input,

        .post_status = post_status,
        .release_status = release_status,

        .capture_screenshot = capture_screenshot,
        .capture_clip_toggle = capture_clip_toggle,
        .capture_report_pictures = capture_report_pictures,

        .savestate_request = quarn_savestate_request,
        .savestate_mark = [](int kind, const std::string& name) { quarn_savestate_mark(kind, name.c_str()); },
        .savestate_quiet = quarn_savestate_quiet,
        .savestate_slot_step = quarn_savestate_slot_step,
        .redo_request = quarn_redo_request,

        .lantern_render_to_ram = quarn_lantern_render_to_ram,
        .lantern_fast_filter = quarn_lantern_fast_filter,
        .lantern_present_skip = quarn_lantern_present_skip,
        .lantern_picture_first = quarn_lantern_picture_first,
        .lantern_ui_every = quarn_lantern_ui_every,

        .replay_event = [](const SDL_Event& event) { return quarn_replay_event(&event); },
        .tall_set = tall_set,
        .ds_stack_request = ds_stack_request,
        .board_flip = quarn_board_flip,
        .play_art_live = play_art_live,
        .replay_open = replay_open,
        .replay_close = replay_close,
        .replay_save = replay_save,
        .ds_tap = ds_tap,
        .set_ds_res_max = [](int32_t limit) { quarn_ds_res_max = limit; },

        .port_layout_set = port_layout_set,
        .dev_set_option = dev_set_option,
        .dev_open_menu = dev_open_menu,
        .dev_virtual_pad = dev_virtual_pad,

        .open_choice_prompt = open_dev_prompt,
        .open_quit_game_prompt = dideveui::open_quit_game_prompt,
        .quit = divederirid::quit,
        .request_quarn_party = request_quarn_party,
        .request_restart = request_restart,
        .request_window_size = request_window_size,
        .roster_room_open = roster_room_open,
        .export_rom_now = export_rom_now_dev,
        .export_screen = export_screen_dev,
        .hints_preview = hints_preview,

        .send_to_ps5 = [](const std::string& address, bool beta) { send_to_ps5(address, beta); },
        .send_to_iphone = send_to_iphone,
        .send_to_android = send_to_android,
        .save_iphone_ipa = save_iphone_ipa,
    };
    return neighbours;
}
