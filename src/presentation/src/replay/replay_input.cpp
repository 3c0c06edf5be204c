// The controllers read nothing while the replay is up, and a button held
// as it closes reaches the game only after it was let go.
#include <presentation/replay.hpp>

#include <array>

extern "C" void quarn_replay_input(int port, uint16_t* buttons, float* x, float* y) {
    static std::array<std::atomic<bool>, 4> wait_release{};
    if (port < 0 || port > 3)
        return;
    std::atomic<bool>& waiting = wait_release[static_cast<size_t>(port)];
    if (quarn::replay_input_held)
        waiting = true;
    else if (*buttons == 0)
        waiting = false;
    if (!waiting)
        return;
    *buttons = 0;
    *x = 0;
    *y = 0;
}
