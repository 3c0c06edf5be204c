// Two-screen mode as the program reaches it: the neighbours it is wired to,
// set once the application window exists, before the first UI tick.
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>
#include <presentation/play_log.hpp>

#include <quarn/content_services.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/notices.hpp>

#include <content/game_files.hpp>
#include <dideveui/ds_panel.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>
#include <input/ds_stylus.hpp>
#include <input/ds_touch.hpp>
#include <input/port_input.hpp>
#include <input/touch_controls.hpp>
#include <lantern/common/lantern_statistics.hpp>
#include <saves/savestate.hpp>
#include <season/adv_mode.hpp>
#include <ui/hints.hpp>
#include <ui/settings.hpp>
#include <ui/settings_tabs.hpp>

#include <SDL2/SDL.h>

#include <vector>

namespace {

using namespace quarn::ds;

// Converts the mode's movers to the UI's own type, element by element, so neither side needs the
// other's declaration. count must not be negative, as it is cast to size_t for the reservation.
void move_panel(const Mover* movers, int count) {
    std::vector<dideveui::DsMover> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The values are matched by position, so their order has to follow DsMover's fields.
        moved.push_back({movers[i].visible, movers[i].x, movers[i].y});
    }
    // The array lives only until this function returns; the pointer is good for the length of the
    // call.
    dideveui::ds_panel_move(moved.data(), count);
}

// Builds the table through which two-screen mode reaches the rest of the program. A slot not
// assigned here keeps the value Neighbours gives it by default, so a new neighbour needs its line
// here too.
Neighbours program_neighbours() {
    Neighbours wired;
    // The function itself is stored, not its result, so wiring the table doesn't require console
    // RAM to exist yet; the address is asked for at each use.
    wired.rdram = quarn::monitor_rdram;
    wired.original_game = quarn::original_game;
    wired.game_started = divederirid::is_game_started;
    wired.ui_capturing_input = dideveui::is_context_capturing_input;
    wired.replay_is_open = quarn::replay_is_open;
    wired.replay_open = quarn::replay_open;
    wired.play_select_on_screen = quarn_play_select_on_screen;
    wired.play_mode = quarn_play_mode;
    wired.touch_port = quarn_touch_port;
    wired.port_side = quarn_port_side;
    wired.fps_last_second = quarn::fps_last_second;
    wired.savestate_settling = quarn_savestate_settling;
    wired.post_status = quarn::post_status;
    wired.render_to_ram = quarn_lantern_render_to_ram;
    wired.potato_frame_copy = quarn::potato_frame_copy;
    // Supplies the RAM pointer itself, so the caller passes only the state to fill. The pointer is
    // fetched on each call rather than captured at wiring time.
    wired.read_state = [](LiveState* state) { quarn_ds_read_state(quarn::monitor_rdram(), state); };
    wired.rom_file = quarn::rom_file_at;
    wired.queue_image = dideveui::queue_image_from_bytes_rgba32;
    wired.upper_hint = quarn::hints_for_upper_screen;
    wired.two_screens_setting = quarn::two_screens_setting;
    // Wraps a variable in a function, so a caller gets the mode as it is at that moment and not a
    // copy from start-up.
    wired.screen_mode = [] { return quarn_ds_screen_mode; };
    wired.second_seen = quarn::ds_second_seen;
    wired.settings_found = quarn::two_screens_found;
    wired.screens_update = quarn::ds_screens_update;
    wired.screens_next = quarn::ds_screens_next;
    wired.open_menu = quarn::dev_open_menu;
    wired.hints_touched = quarn::hints_touched;
    wired.panel_set = dideveui::ds_panel_set;
    wired.icons_set = dideveui::ds_icons_set;
    // The one slot that goes through a local adapter, because the movers' type differs on the two
    // sides.
    wired.panel_move = move_panel;
    wired.touch_update = quarn::ds_touch_update;
    wired.backdrop_update = quarn::ds_backdrop_update;
    wired.touch_mark = quarn::ds_touch_mark;
    wired.touch_result = quarn::ds_touch_result;
    wired.touch_route_at = quarn::ds_touch_route_at;
    wired.stylus_showing = quarn::stylus_showing;
    wired.touch_controls_showing = quarn::touch_controls_showing;
    return wired;
}

} // namespace

// The window itself isn't used; the call only marks the moment. The neighbours are set first, so
// that they are already in place when the tap watch is installed.
void quarn::ds_window_created(SDL_Window*) {
    set_neighbours(program_neighbours());
    install_tap_watch();
}
