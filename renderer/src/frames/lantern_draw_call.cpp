/*
 * Answers two small questions about draw calls: whether a rectangle's texture steps are unscaled,
 * and what an attribute is called in text.
 */
#include "lantern/frames/lantern_draw_call.hpp"

namespace Lantern {

bool DrawCall::identityRectScale() const {
    // 0xFC00 is 0x0400 negated in 16 bits (65536 - 1024 = 64512), so a step running backwards
    // counts as well; both axes must pass.
    const auto unit = [](uint16_t step) { return step == 0x0400 || step == 0xFC00; };
    return unit(rectDsdx) && unit(rectDtdy);
}

// The names are string literals, so callers never free them; a value without a case gives
// "Unknown".
const char* DrawCall::attributeName(DrawAttribute attribute) {
    switch (attribute) {
    case DrawAttribute::Zero:
        return "Zero";
    case DrawAttribute::UID:
        return "UID";
    case DrawAttribute::Tris:
        return "Tris";
    case DrawAttribute::Scissor:
        return "Scissor";
    case DrawAttribute::Combine:
        return "Combine";
    case DrawAttribute::Texture:
        return "Texture";
    case DrawAttribute::OtherMode:
        return "OtherMode";
    case DrawAttribute::GeometryMode:
        return "GeometryMode";
    case DrawAttribute::PrimColor:
        return "PrimColor";
    case DrawAttribute::EnvColor:
        return "EnvColor";
    case DrawAttribute::FogColor:
        return "FogColor";
    case DrawAttribute::FillColor:
        return "FillColor";
    case DrawAttribute::BlendColor:
        return "BlendColor";
    case DrawAttribute::Lights:
        return "Lights";
    case DrawAttribute::VertexTestZ:
        return "Extended";
    default:
        return "Unknown";
    }
}

} // namespace Lantern
