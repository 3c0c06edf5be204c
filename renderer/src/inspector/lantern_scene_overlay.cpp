/*
 * Projects world-space shapes onto the viewport and draws them on Dear ImGui's background draw
 * list, and lets the mouse drag points along the world axes. A frame starts with one of the two
 * begin calls, which store the camera, cursor and button state that the drawing and gizmo calls
 * then read. Shapes pass through the same projection, which refuses points while there is no view,
 * so drawing calls then do nothing. The gizmo being dragged and its axis are kept between frames
 * until the button is released.
 */
#include "lantern/inspector/lantern_scene_overlay.hpp"

#include "lantern/math/lantern_math.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lantern {

namespace {

// Dear ImGui's circles and the world-space circle share this segment count. The two lengths below
// are in viewport pixels: a handle's nominal length and how near to it a click must land.
constexpr int circleSegments = 32;
constexpr float gizmoPixels = 80.0f;
constexpr float handlePixels = 6.0f;

// The distance from a point to a segment of the viewport.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment: from (13, 4) to the segment (0, 0)-(10,
    // 0), t is 1.3, becomes 1, and the distance is 5. A segment of no length is measured as its
    // start point.
    const float t =
        lengthSquared > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

void SceneOverlay::beginFrame(const float4x4& view, const float4x4& projection, float viewWidth, float viewHeight,
                              float x, float y, bool click, bool down) {
    viewProjection = hlslpp::mul(view, projection);
    inverseView = hlslpp::inverse(view);
    fov = fovFromProj(projection);
    width = viewWidth;
    height = viewHeight;
    mouseX = x;
    mouseY = y;
    clicked = click;
    held = down;
    hasView = width > 0.0f && height > 0.0f;
    // The cursor's point on the near and far planes, carried back into the
    // world.
    const float4x4 inverseViewProjection = hlslpp::inverse(viewProjection);
    // Pixel rows grow downward while device coordinates grow upward, hence the flipped y. In an
    // 800 by 600 view the cursor (200, 150) becomes (-0.5, 0.5). The lower bound of 1 avoids
    // dividing by an empty viewport.
    const float ndcX = 2.0f * x / std::max(width, 1.0f) - 1.0f;
    const float ndcY = 1.0f - 2.0f * y / std::max(height, 1.0f);
    const hlslpp::float4 nearPoint = hlslpp::mul(hlslpp::float4(ndcX, ndcY, 0.0f, 1.0f), inverseViewProjection);
    const hlslpp::float4 farPoint = hlslpp::mul(hlslpp::float4(ndcX, ndcY, 1.0f, 1.0f), inverseViewProjection);
    rayOrigin = viewOrigin();
    const float3 toFar = farPoint.xyz() / farPoint.w - nearPoint.xyz() / nearPoint.w;
    const float length = hlslpp::length(toFar);
    // A matrix that can't be inverted gives a length that is zero or not finite; the ray then
    // follows the camera's direction.
    rayDirection = std::isfinite(length) && length > 0.0f ? toFar / length : viewDirection();
    // Releasing the button ends the drag here, even if the dragged gizmo is not drawn this frame.
    if (!held) {
        activeGizmo.clear();
        activeAxis = -1;
    }
}

// The identity matrix keeps the camera queries defined, at the origin looking down negative z, and
// any drag is dropped.
void SceneOverlay::beginFrameWithoutView() {
    hasView = false;
    inverseView = float4x4::identity();
    rayOrigin = {};
    rayDirection = {0.0f, 0.0f, -1.0f};
    clicked = false;
    held = false;
    activeGizmo.clear();
    activeAxis = -1;
}

// Vectors are rows here, so the inverse view's last row is the camera's position.
SceneOverlay::float3 SceneOverlay::viewOrigin() const { return inverseView[3].xyz(); }

// The camera looks down its back axis, the inverse view's third row.
SceneOverlay::float3 SceneOverlay::viewDirection() const {
    const float3 back = inverseView[2].xyz();
    const float length = hlslpp::length(back);
    return length > 0.0f ? -back / length : float3{0.0f, 0.0f, -1.0f};
}

float SceneOverlay::pixelsToWorldSize(const float3& position, float pixels) const {
    if (!hasView) {
        return 0.0f;
    }
    // The view's height at this depth is 2 * depth * tan(fov / 2). With a 90 degree fov, depth 100
    // and 600 pixels, 80 pixels span about 26.7 units. Points behind the camera give 0.
    const float depth = std::max(hlslpp::dot(position - viewOrigin(), viewDirection()), 0.0f);
    return pixels * 2.0f * depth * std::tan(fov * 0.5f) / height;
}

bool SceneOverlay::project(const float3& point, float& x, float& y) const {
    const hlslpp::float4 clip = hlslpp::mul(hlslpp::float4(point, 1.0f), viewProjection);
    // The negated comparison also turns away NaN. Points outside the viewport but in front of the
    // camera still succeed.
    if (!hasView || !(clip.w > 0.0f)) {
        return false;
    }
    x = (clip.x / clip.w + 1.0f) * 0.5f * width;
    y = (1.0f - clip.y / clip.w) * 0.5f * height;
    return std::isfinite(x) && std::isfinite(y);
}

uint32_t SceneOverlay::packColor(const float3& color) const {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, std::clamp(alpha, 0.0f, 1.0f)));
}

void SceneOverlay::sphere(const float3& center, float radius, const float3& color, bool filled) {
    float x = 0.0f, y = 0.0f, edgeX = 0.0f, edgeY = 0.0f;
    // A point offset along the camera's right axis stays at the center's depth, so its projected
    // distance serves as the radius on screen.
    const float3 side = inverseView[0].xyz() / std::max(hlslpp::length(inverseView[0].xyz()), 1e-6f);
    if (!project(center, x, y) || !project(center + side * radius, edgeX, edgeY)) {
        return;
    }
    const float screenRadius = std::max(std::hypot(edgeX - x, edgeY - y), 1.0f);
    ImDrawList* drawList = ImGui::GetBackgroundDrawList();
    if (filled) {
        drawList->AddCircleFilled(ImVec2(x, y), screenRadius, packColor(color), circleSegments);
    } else {
        drawList->AddCircle(ImVec2(x, y), screenRadius, packColor(color), circleSegments);
    }
}

void SceneOverlay::line(const float3& from, const float3& to, float pixelWidth, const float3& color) {
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    // Nothing is clipped: if either end can't be projected, the whole line is left out.
    if (project(from, ax, ay) && project(to, bx, by)) {
        ImGui::GetBackgroundDrawList()->AddLine(ImVec2(ax, ay), ImVec2(bx, by), packColor(color), pixelWidth);
    }
}

void SceneOverlay::circle(const float3& center, const float3& normal, float radius, const float3& color) {
    const float length = hlslpp::length(normal);
    if (!(length > 0.0f)) {
        return;
    }
    const float3 n = normal / length;
    // A normal close to the y axis would make the cross product nearly vanish, so the x axis takes
    // over from 0.9 upward.
    const float3 helper = std::abs(n.y) < 0.9f ? float3{0.0f, 1.0f, 0.0f} : float3{1.0f, 0.0f, 0.0f};
    const float3 u = hlslpp::normalize(hlslpp::cross(n, helper));
    const float3 v = hlslpp::cross(n, u);
    for (int i = 0; i < circleSegments; i++) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / circleSegments;
        const float b = 2.0f * std::numbers::pi_v<float> * float(i + 1) / circleSegments;
        line(center + (u * std::cos(a) + v * std::sin(a)) * radius,
             center + (u * std::cos(b) + v * std::sin(b)) * radius, 1.0f, color);
    }
}

bool SceneOverlay::translationGizmo(const std::string& id, float3& position) {
    float cx = 0.0f, cy = 0.0f;
    if (!project(position, cx, cy)) {
        return false;
    }
    const float size = pixelsToWorldSize(position, gizmoPixels);
    const float3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    float ends[3][2] = {};
    for (int a = 0; a < 3; a++) {
        if (!project(position + axes[a] * size, ends[a][0], ends[a][1])) {
            // A handle whose end can't be projected collapses onto the center and can't move the
            // point.
            ends[a][0] = cx;
            ends[a][1] = cy;
        }
    }
    // The first gizmo called with a handle in reach takes the click, and others are refused while
    // it is active. Ids must therefore differ between gizmos.
    if (clicked && activeGizmo.empty()) {
        for (int a = 0; a < 3; a++) {
            if (distanceToSegment(mouseX, mouseY, cx, cy, ends[a][0], ends[a][1]) <= handlePixels) {
                activeGizmo = id;
                activeAxis = a;
                lastMouseX = mouseX;
                lastMouseY = mouseY;
                break;
            }
        }
    }
    bool moved = false;
    if (activeGizmo == id && activeAxis >= 0 && held) {
        // The mouse's movement along the handle on screen, as a share of
        // the handle's length, moves the point by that share of the
        // handle's length in the world.
        const float dx = ends[activeAxis][0] - cx, dy = ends[activeAxis][1] - cy;
        const float screenLengthSquared = dx * dx + dy * dy;
        // A handle seen almost end on would turn tiny mouse movements into huge steps. Otherwise,
        // 8 pixels along an 80 pixel handle move the point by a tenth of the handle's world
        // length.
        if (screenLengthSquared > 1.0f) {
            const float share = ((mouseX - lastMouseX) * dx + (mouseY - lastMouseY) * dy) / screenLengthSquared;
            if (share != 0.0f) {
                position += axes[activeAxis] * (share * size);
                moved = true;
            }
        }
        lastMouseX = mouseX;
        lastMouseY = mouseY;
    }
    for (int a = 0; a < 3; a++) {
        // The axis vectors double as colors: x red, y green, z blue, and yellow for the dragged
        // one.
        const float3 color = activeGizmo == id && activeAxis == a ? float3{1.0f, 1.0f, 0.0f} : axes[a];
        ImGui::GetBackgroundDrawList()->AddLine(ImVec2(cx, cy), ImVec2(ends[a][0], ends[a][1]), packColor(color), 3.0f);
    }
    return moved;
}

bool SceneOverlay::rayHitsSphere(const float3& origin, const float3& direction, const float3& center, float radius) {
    if (!(radius > 0.0f)) {
        return false;
    }
    const float3 toCenter = center - origin;
    // The direction must have unit length for this to be a distance. A negative value means the
    // center lies behind the origin, which counts as a hit only from inside the sphere.
    const float along = hlslpp::dot(toCenter, direction);
    const float3 closest = origin + direction * along;
    const float3 offset = closest - center;
    return hlslpp::dot(offset, offset) <= radius * radius &&
           (along >= 0.0f || hlslpp::dot(toCenter, toCenter) <= radius * radius);
}

} // namespace Lantern
