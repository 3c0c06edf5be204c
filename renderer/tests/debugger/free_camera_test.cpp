// The debugger's free camera: started from a projection of the frame, then
// panned, dollied and turned by middle-button drags across the window.
#include "debugger_workload.hpp"

#include <lantern/debugger/lantern_camera_controller.hpp>
#include <lantern/debugger/lantern_debugger_inspector.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace lantern_test {
namespace {

using Drag = Lantern::CameraController::DragInput;

constexpr float tolerance = 1e-4f;

void expectRow(const hlslpp::float4& row, float x, float y, float z, float w, const char* what) {
    EXPECT_NEAR(float(row.x), x, tolerance) << what;
    EXPECT_NEAR(float(row.y), y, tolerance) << what;
    EXPECT_NEAR(float(row.z), z, tolerance) << what;
    EXPECT_NEAR(float(row.w), w, tolerance) << what;
}

// A camera at the origin with the default planes (1 and 1000), looking
// down its own axes.
Lantern::DebuggerCamera startedCamera() {
    Lantern::DebuggerCamera camera;
    camera.enabled = true;
    camera.invViewMatrix = hlslpp::float4x4::identity();
    return camera;
}

// The controller, its cursor brought to (100, 100) of an 800 x 600 window
// with no button down, then dragged by (dx, dy) with the input given.
void drag(Lantern::DebuggerCamera& camera, int dx, int dy, Drag input) {
    Lantern::CameraController controller;
    controller.moveCursor(camera, {100, 100}, {800, 600}, Drag{});
    controller.moveCursor(camera, {100 + dx, 100 + dy}, {800, 600}, input);
}

TEST(FreeCamera, AFullWidthPanMovesAFifthOfTheDepthRange) {
    Lantern::DebuggerCamera camera = startedCamera();
    // From an unmoved cursor the first call already drags: start at the
    // origin so the whole width is travelled.
    Lantern::CameraController controller;
    controller.moveCursor(camera, {800, 0}, {800, 600}, Drag{true, false, false, false});
    expectRow(camera.viewMatrix[3], 199.8f, 0.0f, 0.0f, 1.0f, "panned right");
    expectRow(camera.invViewMatrix[3], -199.8f, 0.0f, 0.0f, 1.0f, "the position follows");
    controller.moveCursor(camera, {800, 300}, {800, 600}, Drag{true, false, false, false});
    expectRow(camera.viewMatrix[3], 199.8f, -99.9f, 0.0f, 1.0f, "half the height down pans up the view");
}

TEST(FreeCamera, CtrlDolliesAndHasPriorityOverAlt) {
    Lantern::DebuggerCamera camera = startedCamera();
    // A quarter of the width and a sixth of the height: 0.25 + 1 / 6 of
    // 199.8 along the view axis.
    drag(camera, 200, 100, Drag{true, false, true, true});
    expectRow(camera.viewMatrix[0], 1.0f, 0.0f, 0.0f, 0.0f, "no turn");
    expectRow(camera.viewMatrix[3], 0.0f, 0.0f, 199.8f * (0.25f + 1.0f / 6.0f), 1.0f, "dollied");
}

TEST(FreeCamera, AltTurnsFiveRadiansPerWindow) {
    Lantern::DebuggerCamera camera = startedCamera();
    camera.invViewMatrix[3] = {10.0f, 20.0f, 30.0f, 1.0f};
    camera.viewMatrix = hlslpp::inverse(camera.invViewMatrix);
    drag(camera, 80, 0, Drag{true, false, false, true}); // yaw 0.5
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    expectRow(camera.invViewMatrix[0], c, 0.0f, s, 0.0f, "right axis");
    expectRow(camera.invViewMatrix[1], 0.0f, 1.0f, 0.0f, 0.0f, "up axis");
    expectRow(camera.invViewMatrix[2], -s, 0.0f, c, 0.0f, "back axis");
    expectRow(camera.invViewMatrix[3], 10.0f, 20.0f, 30.0f, 1.0f, "the camera turns in place");

    Lantern::DebuggerCamera pitched = startedCamera();
    drag(pitched, 0, 60, Drag{true, false, false, true}); // pitch 0.5
    expectRow(pitched.invViewMatrix[1], 0.0f, c, -s, 0.0f, "pitched up axis");
    expectRow(pitched.invViewMatrix[2], 0.0f, s, c, 0.0f, "pitched back axis");
}

// The cursor is followed whenever a drag does not move the camera, so that
// no later drag jumps by the distance travelled meanwhile.
TEST(FreeCamera, TheCursorIsFollowedWhileTheCameraStays) {
    struct Case {
        const char* what;
        bool enabled;
        Drag input;
    };
    const Case cases[] = {
        {"disabled", false, Drag{true, false, false, false}},
        {"over the overlay", true, Drag{true, true, false, false}},
        {"middle button up", true, Drag{false, false, false, false}},
    };
    for (const Case& c : cases) {
        Lantern::DebuggerCamera camera = startedCamera();
        camera.enabled = c.enabled;
        Lantern::CameraController controller;
        controller.moveCursor(camera, {400, 300}, {800, 600}, c.input);
        expectRow(camera.viewMatrix[3], 0.0f, 0.0f, 0.0f, 1.0f, c.what);
        camera.enabled = true;
        controller.moveCursor(camera, {480, 300}, {800, 600}, Drag{true, false, false, false});
        expectRow(camera.viewMatrix[3], 19.98f, 0.0f, 0.0f, 1.0f, c.what);
    }
}

// A frame with one perspective projection whose transforms are those of a
// camera at (0, 0, 5) with a near plane of 2, a far plane of 100 and a
// vertical field of view of 90 degrees.
TEST(FreeCamera, StartsFromTheProjectionsTransformsAndPlanes) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Lantern::Projection::Type::Orthographic);
    Lantern::Projection& projection = frame.addProjection(Lantern::Projection::Type::Perspective);
    projection.transformsIndex = 1;
    const float n = 2.0f;
    const float f = 100.0f;
    hlslpp::float4x4 view = hlslpp::float4x4::identity();
    view[3] = {0.0f, 0.0f, -5.0f, 1.0f};
    const hlslpp::float4x4 proj = {{{1.0f, 0.0f, 0.0f, 0.0f},
                                    {0.0f, 1.0f, 0.0f, 0.0f},
                                    {0.0f, 0.0f, -(f + n) / (f - n), -1.0f},
                                    {0.0f, 0.0f, -2.0f * f * n / (f - n), 0.0f}}};
    frame.workload.drawData.viewTransforms = {hlslpp::float4x4::identity(), view};
    frame.workload.drawData.projTransforms = {hlslpp::float4x4::identity(), proj};

    Lantern::DebuggerInspector debugger;
    debugger.camera.sceneIndex = 3;
    debugger.enableFreeCamera(frame.workload, 0, 1);
    const Lantern::DebuggerCamera& camera = debugger.camera;
    EXPECT_TRUE(camera.enabled);
    EXPECT_EQ(camera.sceneIndex, 0u);
    expectRow(camera.viewMatrix[3], 0.0f, 0.0f, -5.0f, 1.0f, "view");
    expectRow(camera.invViewMatrix[3], 0.0f, 0.0f, 5.0f, 1.0f, "position");
    expectRow(camera.projMatrix[2], 0.0f, 0.0f, -(f + n) / (f - n), -1.0f, "projection");
    // near = (m32 + m33) / (m22 + m23) and far = (m32 - m33) / (m22 - m23)
    // with this matrix's signs give the planes it was made from.
    EXPECT_NEAR(camera.nearPlane, n, 1e-3f);
    EXPECT_NEAR(camera.farPlane, f, 1e-2f);
    EXPECT_NEAR(camera.fov, 2.0f * std::atan(1.0f), tolerance);
}

TEST(FreeCamera, PlanesAndFieldOfViewKeepTheirFloors) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Lantern::Projection::Type::Perspective);
    // m32 = 0 gives a near and far plane of 0; m23 = 0 a field of view of 0.
    const hlslpp::float4x4 flat = {
        {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}};
    frame.workload.drawData.viewTransforms = {hlslpp::float4x4::identity()};
    frame.workload.drawData.projTransforms = {flat};
    Lantern::DebuggerInspector debugger;
    debugger.enableFreeCamera(frame.workload, 0, 0);
    EXPECT_FLOAT_EQ(debugger.camera.nearPlane, 0.00001f);
    EXPECT_FLOAT_EQ(debugger.camera.farPlane, 0.0001f);
    EXPECT_FLOAT_EQ(debugger.camera.fov, 0.01f);
}

} // namespace
} // namespace lantern_test
