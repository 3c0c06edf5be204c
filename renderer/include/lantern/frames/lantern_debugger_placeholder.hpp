// Stands in for the debugger until it lands: its camera is never enabled,
// so no frame is drawn from a free camera.
#pragma once

namespace Lantern {

struct DebuggerCamera {
    bool enabled = false;
};

} // namespace Lantern
