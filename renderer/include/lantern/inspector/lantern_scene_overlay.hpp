// Three-dimensional drawing over the game's picture for the developer
// tools: points of the world are carried through the inspected frame's
// view and projection onto the overlay, which draws spheres, lines and
// circles behind its windows, casts the mouse cursor into the world as a
// ray, and moves a point along the world's axes with a translation gizmo.
// Matrices use row vectors (a point p becomes p x M).
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <string>

namespace Lantern {

class SceneOverlay {
public:
    using float3 = hlslpp::float3;
    using float4x4 = hlslpp::float4x4;

    // The view of this frame over a viewport of width by height pixels,
    // with the mouse at (mouseX, mouseY); clicked when the left button was
    // pressed in this frame outside the overlay's windows, held while it is
    // down.
    void beginFrame(const float4x4& view, const float4x4& projection, float width, float height, float mouseX,
                    float mouseY, bool clicked, bool held);
    // No view: nothing is drawn, nothing is picked, the view sits at the
    // origin looking down the negative z axis.
    void beginFrameWithoutView();

    float3 viewOrigin() const;
    float3 viewDirection() const;
    // The cursor ray in the world; its direction has length 1.
    float3 cursorOrigin() const { return rayOrigin; }
    float3 cursorDirection() const { return rayDirection; }
    bool mouseClicked() const { return clicked; }
    // The world size that covers pixels of the viewport's height at a point.
    float pixelsToWorldSize(const float3& position, float pixels) const;
    float viewportHeight() const { return height; }

    // Colours are RGB in 0 to 1; alpha multiplies every drawing.
    float alpha = 1.0f;
    void sphere(const float3& center, float radius, const float3& color, bool filled);
    void line(const float3& from, const float3& to, float pixelWidth, const float3& color);
    void circle(const float3& center, const float3& normal, float radius, const float3& color);
    // Three axis handles at position; dragging one moves the point along
    // its axis. True while the point moved in this frame.
    bool translationGizmo(const std::string& id, float3& position);

    // Whether the ray from origin along a unit direction meets the sphere;
    // a sphere without size is never met.
    static bool rayHitsSphere(const float3& origin, const float3& direction, const float3& center, float radius);

private:
    // The point of the viewport a world point falls on; false behind the
    // eye.
    bool project(const float3& point, float& x, float& y) const;
    uint32_t packColor(const float3& color) const;

    float4x4 viewProjection = float4x4::identity();
    float4x4 inverseView = float4x4::identity();
    float fov = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float3 rayOrigin;
    float3 rayDirection{0.0f, 0.0f, -1.0f};
    bool hasView = false;
    bool clicked = false;
    bool held = false;
    // The gizmo being dragged, its axis and where the drag stands.
    std::string activeGizmo;
    int activeAxis = -1;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
};

} // namespace Lantern
