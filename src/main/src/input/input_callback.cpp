#include "held_frames.hpp"

#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/live_commands.hpp>
#include <quarn/press_path.hpp>

namespace {

// Made while the program's static data are initialised: that moment is the
// input clock's first zero.
quarn::DevInput program_input(quarn::DevInputSettings::from_environment(), quarn::program_neighbours(),
                              quarn::steady_dev_clock(), quarn::start_live_file_watcher);

} // namespace

quarn::DevInput& quarn::dev_input() { return program_input; }

// What the chain makes of a port's buttons goes to the game through the
// press path, so that the game's logic takes every press once however
// slowly it runs.
bool quarn::get_input(int port, uint16_t* buttons, float* x, float* y) {
    if (!program_input.get_input(port, buttons, x, y))
        return false;
    keep_presses(port, buttons, x, y);
    return true;
}
void quarn::dev_input_early() { program_input.early(); }
void quarn::dev_input_game_started() { program_input.game_started(); }
void quarn::add_scripted(uint16_t* buttons, float* x, float* y) { program_input.add_scripted(buttons, x, y); }
void quarn::dev_scripted_state(int port, uint16_t* buttons, float* x, float* y, bool* active) {
    program_input.scripted_state(port, buttons, x, y, active);
}
void quarn::inject_press(int port, uint16_t mask, uint32_t duration_ms) {
    program_input.inject_press(port, mask, duration_ms);
}

extern "C" bool quarn_dev_holding() { return program_input.holding() || quarn::frame_held_back(); }
