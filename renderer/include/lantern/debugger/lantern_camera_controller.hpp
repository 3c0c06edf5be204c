// Moves the free camera with the middle mouse button: a drag pans it, with
// the left Ctrl key dollies it and with the left Alt key turns it.
#pragma once

#include "lantern/debugger/lantern_debugger_settings.hpp"

#include <vector_math/vector_math.hpp>

namespace Lantern {

class CameraController {
public:
    // The mouse buttons and keys a cursor movement is read with.
    struct DragInput {
        bool middleDown = false;
        // The overlay takes the mouse (the cursor is over one of its
        // windows): the camera stays.
        bool overlayWantsMouse = false;
        bool leftCtrl = false;
        bool leftAlt = false;
    };

    hlslpp::int2 lastCursor = {0, 0};

    // The cursor's movement since the last call, over the window's size,
    // moves the enabled camera while the middle button is down; the cursor
    // is remembered in any case, so that the camera never jumps when it is
    // enabled or the cursor leaves an overlay window.
    void moveCursor(DebuggerCamera& camera, hlslpp::int2 cursor, hlslpp::int2 windowSize, const DragInput& input);
    // The same with the overlay's own mouse and keys.
    void moveCursor(DebuggerCamera& camera, hlslpp::int2 cursor, hlslpp::int2 windowSize);

    // Moves the camera by the offset in its own axes.
    static void movePerspective(DebuggerCamera& camera, const hlslpp::float3& offset);
    // Turns the camera by yaw about the world's vertical axis and by pitch
    // about its own horizontal axis, in place.
    static void rotatePerspective(DebuggerCamera& camera, float yaw, float pitch);
};

} // namespace Lantern
