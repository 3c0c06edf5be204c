// Projections of a framebuffer pair: runs of consecutive draws that place
// geometry on the screen the same way, each with its game calls, lights and
// the union of its scissors.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_draw_call.hpp"
#include "lantern/interop/interop_extra_params.hpp"
#include "lantern/interop/interop_types.hpp"
#include "lantern/shaders/lantern_shader_description.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

// One finished draw call with what the end of the frame adds to it. A new
// game call (value-initialised) is all zero but for its draw call's two
// rectangles, which start null.
struct GameCall {
    DrawCall callDesc;
    ShaderDescription shaderDesc;
    uint32_t screenIndexStart;
    uint32_t faceIndicesStart;
    uint32_t highlightColor;
    bool interpolationEnabled;
    // What the materials that match the call override, set at the frame's
    // end.
    interop::ExtraParams extraParams;
};

struct Projection {
    enum class Type : uint32_t {
        None = 0,
        Perspective = 1,
        Orthographic = 2,
        Rectangle = 3,
        Triangle = 4,
    };

    Type type = Type::None;
    uint32_t transformsIndex = 0;
    std::vector<GameCall> gameCalls; // only grows; the first gameCallCount are in use
    uint32_t gameCallCount = 0;
    FixedRect scissorRect;

    void reset();
    void addGameCall(const GameCall& call);
    bool usesViewport() const;
};

// Makes a list hold at least n entries: capacity grows to 2n when short, and
// the length never shrinks, so a reset projection reuses its old entries.
template <typename T>
void adjustVector(std::vector<T>& list, uint64_t n) {
    if (list.capacity() < n) {
        list.reserve(2 * n);
    }
    if (list.size() < n) {
        list.resize(n);
    }
}

} // namespace Lantern
