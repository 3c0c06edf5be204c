#include <quarn/game_entry.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>

#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>

#include <cstdio>
#include <fstream>

namespace {

std::atomic<bool> restart_flag{false};
// A restart after this shows the launcher rather than the game.
std::atomic<bool> launcher_flag{false};

} // namespace

// The program starts again at once, at its launcher: the marker makes that
// start show the launcher even where a start would go straight into the
// game. When the marker cannot be written the new start behaves as usual.
void quarn::leave_to_main_menu() {
    const std::filesystem::path folder = dideveui::file::get_app_folder_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(folder / "open_launcher", std::ios::trunc) << "1\n";
    restart_flag = true;
    launcher_flag = true;
    divederirid::quit();
}

void quarn::request_restart() {
    if (!divederirid::is_game_started()) {
        return;
    }
    restart_flag = true;
    divederirid::quit();
}

bool quarn::restart_requested() { return restart_flag; }

bool quarn::launcher_requested() { return launcher_flag; }

// After a reset, a restore or an import the program starts again by itself,
// once the quit steps have carried out what waits for it, and without the
// game: the new start finds the folder as it now is.
void quarn::restart_fresh() {
    std::fprintf(stderr, "[reset] the app %s\n", "restarts");
    restart_flag = true;
    launcher_flag = true;
    divederirid::quit();
}
