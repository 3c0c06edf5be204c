// Export ROM: the stored game ROM becomes a cartridge image (".z64") with
// the product's teams and rosters, for a real N64, a flash cart or an
// emulator. Its choices are the "export" settings group; the export runs on
// the UI thread once the game is running.
#pragma once

#include <content/team.hpp>

#include <functional>
#include <string>
#include <vector>

namespace quarn {

// The rosters and uniforms of the export come from the season content. Both
// start inert: the store's teams go out as they are.
struct ExportNeighbours {
    // 0 this week's line-ups, 1 the season at full strength, 2 this week's
    // with the user's crews, laid on the team store for the export; -1 puts
    // the running game's own line-ups back.
    std::function<void(int kind)> export_rosters = [](int) {};
    // Gives the teams their 2026 home and away uniforms; how many changed.
    std::function<int(std::vector<teamdata::Team>& teams)> uniform_export_2026 = [](std::vector<teamdata::Team>&) {
        return 0;
    };
    // Opens the user's crews in the browser.
    std::function<void()> roster_room_open = [] {};
    // Runs `read` with the running game's console RAM while the game thread
    // is parked; false, without running it, when no game runs or it did not
    // park.
    std::function<bool(const std::function<void(uint8_t* rdram)>& read)> with_game_parked =
        [](const std::function<void(uint8_t*)>&) { return false; };
};
void set_export_neighbours(ExportNeighbours neighbours);

// Registers the "export" settings group as the tab "Export".
void create_export_tab();
// True while a shortcut writes the extras, so that their handlers keep the
// kind.
extern bool export_applying;
// Writes the extras of the kind with that value; the custom kind writes
// nothing. The kind itself is not stored and nothing is saved.
void export_preset_values(uint32_t kind);

// The Export screen, full-window over the launcher or the game. Opening it
// while it is shown changes nothing.
void export_screen_open();
// From the setup: `back` runs when the user leaves without exporting,
// `exported` when Export is pressed, before the export starts.
void export_screen_open_for_setup(const std::string& note, std::function<void()> back, std::function<void()> exported);
void export_screen_open_with(const std::string& note);
void export_screen_close();

// Exports now when the game runs, else starts it and exports from the UI
// tick once it has run for a moment.
void export_rom_go();
// Runs one export and reports it: to the builder when it waits for it, else
// in a prompt.
void export_rom_finish();

// The UI tick's step, at most every 50 ms on the UI thread.
void export_update();
// Development requests, from any thread; they take effect on the next tick.
void export_rom_now_dev();
void export_screen_dev();

} // namespace quarn
