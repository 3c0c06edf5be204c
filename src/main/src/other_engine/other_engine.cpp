// The classic engine beside this program: the launcher's and the builder's
// queries, the ROM shared at start and handed over on import, the switch at
// exit, and the restart of this program.
#include <quarn/game_entry.hpp>
#include <quarn/other_engine.hpp>

#include <devices/engine_switch.hpp>
#include <devices/process.hpp>
#include <devices/relaunch.hpp>

#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

// Set by a switch, read by the exit path; both on the UI thread.
bool switch_marked = false;

// Built afresh on each call from the program's own folder, the config folder and the experience
// file, so the queries and actions here work on the same places.
quarn::devices::EngineLayout layout() {
    return {quarn::devices::own_program_file().parent_path(), dideve::get_config_path(), quarn::experience_file()};
}

fs::path classic_program() { return quarn::devices::classic_engine_program(layout().program_folder); }

// Runs after a ROM was stored for the classic engine and lets the player switch at once.
void offer_switch_after_hand_over() {
    // Being set is enough, even to an empty value: the switch then happens without a message box.
    if (std::getenv("QUARN_AUTO_SWITCH") != nullptr) {
        quarn::experience_switch();
        return;
    }
    const std::string title = quarn::other_engine_title();
    const std::string box_title = "Stored for " + title;
    const std::string text = "That's a " + title + " ROM. It's stored for " + title +
                             ", which you can switch to now or any time from the launcher.";
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Switch"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Not now"},
    };
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, nullptr, box_title.c_str(), text.c_str(), 2, buttons, nullptr};
    // Starts as "Not now", and only button 1 switches; a box that fails to open or is dismissed
    // leaves the player here.
    int picked = 0;
    if (SDL_ShowMessageBox(&box, &picked) == 0 && picked == 1) {
        quarn::experience_switch();
    }
}

} // namespace

bool quarn::other_engine_available() { return !classic_program().empty(); }
std::string quarn::other_engine_title() { return devices::classic_engine_title; }
bool quarn::engines_share_rom() { return other_engine_available(); }
bool quarn::other_engine_has_rom() { return devices::classic_engine_has_rom(layout()); }

void quarn::experience_started() { devices::take_classic_rom_at_start(layout()); }

// Only prepares the switch: the choice is written, the mark set and the program asked to quit. The
// classic engine is started later, in experience_exec.
void quarn::experience_switch() {
    if (!other_engine_available()) {
        return;
    }
    devices::write_experience(experience_file(), "Classic");
    switch_marked = true;
    divederirid::quit();
}

void quarn::experience_exec(char**) {
    // An ordinary exit carries no mark and passes straight through.
    if (!switch_marked) {
        return;
    }
    // Once the other engine has started, this process ends without running static destructors or
    // atexit handlers. If the start fails, control returns to the caller.
    if (devices::start_classic_engine(layout())) {
        std::_Exit(0);
    }
}

// True means the ROM was handed over, whether or not the player then chose to switch; on false no
// box is shown.
bool quarn::experience_hand_over(const fs::path& path) {
    if (!devices::hand_over_rom(layout(), path, devices::hand_over_deadline)) {
        return false;
    }
    offer_switch_after_hand_over();
    return true;
}

void quarn::relaunch_self(char** argv) {
    // The new process opens the launcher if it was requested, otherwise the game.
    devices::relaunch_self(argv, launcher_requested() ? devices::RelaunchTo::Launcher : devices::RelaunchTo::Game);
}
