#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/live_commands.hpp>
#include <quarn/press_keeper.hpp>

#include <main_segment/runtime_calls.hpp>

#include <array>
#include <mutex>

namespace {

// Made while the program's static data are initialised: that moment is the
// input clock's first zero.
quarn::DevInput program_input(quarn::DevInputSettings::from_environment(), quarn::program_neighbours(),
                              quarn::steady_dev_clock(), quarn::start_live_file_watcher);

// Read by the game's controller thread, told of logic frames by its
// dispatcher.
std::array<quarn::PressKeeper, 4> press_keepers;
std::mutex press_keepers_mutex;

} // namespace

quarn::DevInput& quarn::dev_input() { return program_input; }

// What the chain makes of a port's buttons goes to the game through its
// press keeper, so that the game's logic takes every press once however
// slowly it runs.
bool quarn::get_input(int port, uint16_t* buttons, float* x, float* y) {
    if (!program_input.get_input(port, buttons, x, y))
        return false;
    uint8_t* rdram = monitor_rdram();
    if (rdram != nullptr && port >= 0 && static_cast<size_t>(port) < press_keepers.size()) {
        const std::lock_guard lock(press_keepers_mutex);
        *buttons = press_keepers[static_cast<size_t>(port)].keep(*buttons, switch_clock(rdram));
    }
    return true;
}

extern "C" void quarn_logic_frame_begins(uint8_t* rdram) {
    const uint32_t poll = quarn::switch_clock(rdram).last_poll();
    const std::lock_guard lock(press_keepers_mutex);
    for (quarn::PressKeeper& keeper : press_keepers)
        keeper.logic_frame_reads(poll);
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

extern "C" bool quarn_dev_holding() { return program_input.holding(); }
