// What the frame debugger hands the render threads: copied into every
// workload the renderer state builds or repeats, and read there, never from
// the debugger itself.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

// Limits and overrides of the frame debugger's view of a frame.
struct DebuggerRenderer {
    // Show the depth image of the viewed pair instead of its colour image.
    bool framebufferDepth = false;
    // -1: render every framebuffer pair; n >= 0: render pairs 0 to n, and
    // show the image at framebufferAddress.
    int32_t framebufferIndex = -1;
    uint32_t framebufferAddress = 0;
    // -1: render every draw call; n >= 0: render the frame's calls 0 to n,
    // counted across pairs and projections.
    int32_t globalDrawCallIndex = -1;
    // The weight a paused frame is drawn with between the two game frames.
    float interpolationWeight = 1.0f;

    // How many of the frame's pairs are rendered.
    uint32_t pairLimit(uint32_t pairCount) const;
    // How many calls of a pair whose first call is the frame's call
    // callsBefore are rendered.
    uint32_t callLimit(uint32_t callsBefore) const;
};

// The free camera: while enabled, the frame's perspective scene is drawn
// from here instead of the game's camera. Matrices use row vectors (a point
// p becomes p x M).
struct DebuggerCamera {
    bool enabled = false;
    // Which of the frame's perspective scenes the camera replaces.
    uint32_t sceneIndex = 0;
    hlslpp::float4x4 viewMatrix = hlslpp::float4x4::identity();
    // Rows 0 to 2: the camera's right, up and back axes in the world; row
    // 3: its position.
    hlslpp::float4x4 invViewMatrix = {};
    hlslpp::float4x4 projMatrix = {};
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
    float fov = 0.75f;
};

} // namespace Lantern
