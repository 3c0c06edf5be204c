// The builder's end for a real N64 or an emulator: the Export screen, the
// wait while the export runs and its result.
#include "setup_screens.hpp"

#include <setup/firstrun_services.hpp>

#include <divederirid/game_status.hpp>
#include <quarn/platform.hpp>

namespace quarn::firstrun {

namespace {

constexpr const char* emulator_tips =
    "\n\nN64 with a flash cart: copy it to the card and load it.\nEmulator: open it like any game. RetroArch and other "
    "mupen64plus emulators freeze at team select with Choose CPU Opponent: use the Lite.";

bool export_step(int32_t step) { return step == export_rom || step == export_wait || step == export_done; }

// Leaving the Export screen goes back to the step before the export. An
// export tried again left its own steps on the Back stack; they are passed
// over, or Back would open the Export screen again.
void back_from_export() {
    State& s = state();
    while (!s.history.empty() && export_step(s.history.back()))
        s.history.pop_back();
    if (s.history.empty())
        return;
    const int32_t back = s.history.back();
    s.history.pop_back();
    log("back to %s", step_name(back));
    s.step = back;
    set_dirty();
}

// The setup shows its waiting screen before the export starts.
void export_started() {
    State& s = state();
    log("export start");
    s.export_no_game = !divederirid::is_game_started();
    module().export_result.store(0);
    go_to(export_wait);
}

firstrun_ui::Screen wait_screen() {
    firstrun_ui::Screen screen = base("Making your ROM…", "The game starts for a moment to build it.");
    screen.on_back = nullptr;
    return screen;
}

firstrun_ui::Screen done_screen() {
    const State& s = state();
    if (!s.export_ok) {
        firstrun_ui::Screen screen = base("Couldn't export", s.export_detail);
        screen.actions.push_back(act("Try Again", "try-again", [] {
            state().step = export_rom;
            set_dirty();
        }));
        return screen;
    }
    const std::filesystem::path file(s.export_path);
    const std::string shown = (file.parent_path().filename() / file.filename()).string();
    firstrun_ui::Screen screen = base("Your ROM is saved", shown + emulator_tips);
    screen.actions.push_back(act("Done", "done", [] { finish_with("export"); }));
    if (desktop_build())
        screen.actions.push_back(act("Open Folder", "open-folder", [file] { reveal_in_file_browser(file); }));
    return screen;
}

} // namespace

void ask_export() {
    firstrun_ui::hide();
    log("asked export");
    const FirstRunServices& services = firstrun_services();
    const std::string note = services.season_content() && !original_chosen()
                                 ? "Full needs an Expansion Pak (a flash cart can't add memory). Lite fits a plain N64."
                                 : "";
    services.export_screen_open_for_setup(note, back_from_export, export_started);
}

std::optional<firstrun_ui::Screen> export_screen(int32_t step) {
    if (step == export_wait)
        return wait_screen();
    if (step == export_done)
        return done_screen();
    return std::nullopt;
}

} // namespace quarn::firstrun
