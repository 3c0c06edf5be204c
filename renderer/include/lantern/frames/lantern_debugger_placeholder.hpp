// Stands in for the debugger until it lands: its camera is never enabled,
// so no frame is drawn from a free camera, and nothing pauses the game's
// frames unless a test holds them.
#pragma once

#include <atomic>

namespace Lantern {

struct DebuggerCamera {
    bool enabled = false;
};

struct DebuggerInspector {
    // While set, every screen update shows the last frame again instead of
    // taking a new one.
    std::atomic<bool> paused{false};
    DebuggerCamera camera;
};

} // namespace Lantern
