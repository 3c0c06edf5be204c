// The record of one draw call, the set of draw attributes changed since the
// last draw, and the per-tile record of a draw.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/interop/interop_color_combiner.hpp"
#include "lantern/interop/interop_types.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"

#include <cstdint>

namespace Lantern {

enum class DrawAttribute : uint32_t {
    Zero = 0,
    UID = 1,
    Tris = 2,
    Scissor = 5,
    Combine = 7,
    Texture = 8,
    OtherMode = 9,
    GeometryMode = 11,
    PrimColor = 12,
    EnvColor = 13,
    FogColor = 14,
    FillColor = 15,
    BlendColor = 16,
    Lights = 18,
    FramebufferPair = 21,
    PrimDepth = 22,
    Convert = 23,
    Key = 24,
    ObjRenderMode = 25,
    VertexTestZ = 26,
    ExtendedFlags = 27,
};

struct DrawStatus {
    uint32_t changed = 0;

    DrawStatus() = default;
    explicit DrawStatus(uint32_t bits) : changed(bits) {}

    void reset() { changed = 0; }
    void setChanged(DrawAttribute attribute) { changed |= 1u << uint32_t(attribute); }
    void clearChange(DrawAttribute attribute) { changed &= ~(1u << uint32_t(attribute)); }
    bool isChanged(DrawAttribute attribute) const { return (changed >> uint32_t(attribute)) & 1; }
    bool isChanged() const { return changed != 0; }
};

struct DrawCall {
    uint32_t uid;
    uint32_t callIndex;
    uint16_t minWorldMatrix;
    uint16_t maxWorldMatrix;
    uint32_t triangleCount;
    FixedRect rect;
    uint16_t rectDsdx; // s5.10 texture steps of a texture rectangle
    uint16_t rectDtdy;
    uint16_t rectLeftOrigin;
    uint16_t rectRightOrigin;
    uint8_t rectAspect;
    FixedRect scissorRect;
    uint8_t scissorReserved;
    uint8_t scissorMode;
    uint16_t scissorLeftOrigin;
    uint16_t scissorRightOrigin;
    interop::ColorCombiner colorCombiner;
    interop::OtherMode otherMode;
    interop::RDPParams rdpParams;
    uint32_t fillColor;
    uint32_t tileIndex;
    uint32_t tileCount;
    uint32_t loadIndex;
    uint32_t loadCount;
    uint8_t textureOn;
    uint8_t textureTile;
    uint8_t textureLevels;
    uint8_t NoN;
    uint32_t geometryMode;
    uint32_t objRenderMode;
    uint32_t cullBothMask;
    uint32_t shadeSmoothMask;
    uint8_t vertexTestZ;
    uint32_t vertexTestZIndex;
    uint32_t extendedFlags;
    uint32_t statusSnapshot;

    // Whether both texture-rectangle steps are exactly 1.0 or -1.0.
    bool identityRectScale() const;
    static const char* attributeName(DrawAttribute attribute);
};

// The record of one tile of a draw: the descriptor and what the framebuffer
// bookkeeping found about the texture it samples.
struct DrawCallTile {
    LoadTile loadTile;
    uint64_t tmemHashOrID;
    uint16_t sampleWidth;  // width limit
    uint16_t sampleHeight; // height limit
    uint16_t lineWidth;    // texels
    uint32_t tlut;
    int32_t minTexcoordS;
    int32_t minTexcoordT;
    int32_t maxTexcoordS;
    int32_t maxTexcoordT;
    uint8_t syncRequired;
    uint8_t tileCopyUsed;
    uint16_t tileCopyWidth;
    uint16_t tileCopyHeight;
    uint8_t reinterpretTile;
    uint8_t reinterpretSiz;
    uint8_t reinterpretFmt;
    uint8_t rawTMEM; // samples beyond TMEM
    uint8_t valid;
};

} // namespace Lantern
