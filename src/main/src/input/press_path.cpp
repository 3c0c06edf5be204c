#include <quarn/press_path.hpp>

#include <quarn/edge_keeper.hpp>
#include <quarn/press_keeper.hpp>

#include <main_segment/names.hpp>
#include <saves/state_modules.hpp>

#include <divederirid/context.hpp>

#include <array>
#include <mutex>

namespace {

// Reads run on the game's controller thread, polls on its scheduler thread
// and logic frames on its dispatcher, a state load on the dispatcher too.
struct PressPath {
    std::mutex mutex;
    std::array<quarn::PressKeeper, 4> ports;
    quarn::EdgeKeeper edges;
    quarn::SwitchTally tally;
    // The polls the logic frame that runs now had seen when it began.
    uint64_t polls_read_by_this_frame = 0;
};

PressPath& press_path() {
    static PressPath path;
    return path;
}

quarn::SwitchEdges edge_words(uint8_t* rdram) {
    using namespace dideve::memory;
    using namespace main_segment;
    return {word(rdram, player_presses), word(rdram, player_releases), word(rdram, system_presses),
            word(rdram, system_releases)};
}

void write_edge_words(uint8_t* rdram, const quarn::SwitchEdges& edges) {
    using namespace dideve::memory;
    using namespace main_segment;
    word(rdram, player_presses) = edges.player_presses;
    word(rdram, player_releases) = edges.player_releases;
    word(rdram, system_presses) = edges.system_presses;
    word(rdram, system_releases) = edges.system_releases;
}

// A loaded state brings the switch words of its own moment: nothing kept
// of this moment's presses may reach it.
void restart() {
    PressPath& path = press_path();
    const std::lock_guard lock(path.mutex);
    path.edges.restart();
    for (quarn::PressKeeper& port : path.ports)
        port.restart();
}

[[maybe_unused]] const bool registered =
    (quarn::savestate_register(
         "press_path", [] { return quarn::StateBytes{}; }, [](const quarn::StateBytes&) { restart(); }, {}),
     true);

} // namespace

void quarn::keep_presses(int port, uint16_t* buttons, float* x, float* y) {
    PressPath& path = press_path();
    if (port < 0 || static_cast<size_t>(port) >= path.ports.size())
        return;
    const std::lock_guard lock(path.mutex);
    const PadInput shown = path.ports[static_cast<size_t>(port)].keep({*buttons, *x, *y}, path.tally);
    *buttons = shown.buttons;
    *x = shown.x;
    *y = shown.y;
}

void quarn::press_path_polled(uint8_t* rdram) {
    PressPath& path = press_path();
    const std::lock_guard lock(path.mutex);
    write_edge_words(rdram, path.edges.polled(edge_words(rdram)));
    path.tally.polls += 1;
}

void quarn::press_path_frame_begins(uint8_t* rdram) {
    PressPath& path = press_path();
    const std::lock_guard lock(path.mutex);
    write_edge_words(rdram, path.edges.frame_begins());
    path.polls_read_by_this_frame = path.tally.polls;
}

void quarn::press_path_frame_ends() {
    PressPath& path = press_path();
    const std::lock_guard lock(path.mutex);
    path.tally.polls_read_by_a_finished_frame = path.polls_read_by_this_frame;
}
