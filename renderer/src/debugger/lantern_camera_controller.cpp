/*
 * Turns drags with the middle mouse button into camera movement. One moveCursor gathers buttons
 * and keys from ImGui and passes them to the other, which slides, moves in depth or rotates. Both
 * movement methods update viewMatrix and invViewMatrix together, so the two stay inverses of each
 * other.
 */
#include "lantern/debugger/lantern_camera_controller.hpp"
#include "lantern/math/lantern_math.hpp"

#include <SDL2/SDL_scancode.h>
#include <imgui.h>

namespace Lantern {

void CameraController::moveCursor(DebuggerCamera& camera, hlslpp::int2 cursor, hlslpp::int2 windowSize,
                                  const DragInput& input) {
    if (camera.enabled && !input.overlayWantsMouse && input.middleDown) {
        // A drag across the whole window covers a fifth of the depth range.
        const float speed = (camera.farPlane - camera.nearPlane) / 5.0f;
        // Movement is a fraction of the window: 192 pixels in a width of 1920 give 0.1. With
        // planes at 10 and 1010 the speed is 200, so the camera moves by 20.
        const float dx = float(cursor.x - lastCursor.x) / float(windowSize.x);
        const float dy = float(cursor.y - lastCursor.y) / float(windowSize.y);
        if (input.leftCtrl) {
            movePerspective(camera, {0.0f, 0.0f, speed * (dx + dy)});
        } else if (input.leftAlt) {
            rotatePerspective(camera, 5.0f * dx, 5.0f * dy);
        } else {
            movePerspective(camera, {speed * dx, -speed * dy, 0.0f});
        }
    }
    // Updated even when nothing is dragged; otherwise a new drag would jump by the whole distance
    // since the last one.
    lastCursor = cursor;
}

void CameraController::moveCursor(DebuggerCamera& camera, hlslpp::int2 cursor, hlslpp::int2 windowSize) {
    DragInput input;
    input.middleDown = ImGui::IsMouseDown(ImGuiMouseButton_Middle);
    input.overlayWantsMouse = ImGui::GetIO().WantCaptureMouse;
    input.leftCtrl = ImGui::IsKeyDown(SDL_SCANCODE_LCTRL);
    input.leftAlt = ImGui::IsKeyDown(SDL_SCANCODE_LALT);
    moveCursor(camera, cursor, windowSize, input);
}

void CameraController::movePerspective(DebuggerCamera& camera, const hlslpp::float3& offset) {
    camera.viewMatrix = hlslpp::mul(camera.viewMatrix, matrixTranslation(offset));
    camera.invViewMatrix = hlslpp::inverse(camera.viewMatrix);
}

void CameraController::rotatePerspective(DebuggerCamera& camera, float yaw, float pitch) {
    const float3x3 axes = extract3x3(camera.invViewMatrix);
    const float3x3 turned = hlslpp::mul(hlslpp::mul(matrixRotationZ(pitch), axes), matrixRotationY(yaw));
    // Replaces the upper 3x3 part alone. The fourth column and the last row stay, so the camera
    // turns on the spot.
    for (int row = 0; row < 3; row++) {
        camera.invViewMatrix[row] = float4(turned[row], camera.invViewMatrix[row].w);
    }
    camera.viewMatrix = hlslpp::inverse(camera.invViewMatrix);
}

} // namespace Lantern
