// The emulated state of the console's rasteriser as the display-list
// decoders see it: texture memory and its tile descriptors, the images, the
// combiner, the other-mode words, the constant colours, scissor, convert and
// key registers. Its drawing commands (fill and texture rectangles, raw
// triangles) become geometry in the current workload, and it decides when
// the current framebuffer pair must be closed.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/interop/interop_color_combiner.hpp"
#include "lantern/interop/interop_types.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"
#include "lantern/rdp/lantern_extended_alignment.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Lantern {

class State;
struct GBI;

struct RDP {
    using float2 = hlslpp::float2;
    using float3 = hlslpp::float3;
    using float4 = hlslpp::float4;

    static constexpr int32_t stackCapacity = 16;
    static constexpr uint32_t tmemBytes = 4096;
    static constexpr uint32_t tmemWords = 512;

    enum class CrashReason : uint32_t { None = 0 };

    uint8_t tmem[tmemBytes]{};
    LoadTexture texture{};
    LoadTile tiles[8]{};
    uint64_t tileReplacementHashes[8]{};
    struct {
        uint32_t address = 0;
        uint8_t fmt = 0;
        uint8_t siz = 0;
        uint16_t width = 0;
    } colorImage;
    bool colorImageChanged = false;
    uint32_t depthImageAddress = 0;
    bool depthImageChanged = false;
    ExtendedAlignment rectAlign;
    ExtendedAlignment scissorAlign;
    uint8_t rectAspect = 0;
    uint16_t scissorLeftOrigins[stackCapacity]{};
    uint16_t scissorRightOrigins[stackCapacity]{};
    uint8_t extendedFlags = 0; // bit 0 upscale 2D, bits 1-2 true bilerp, bit 3 scale LOD
    LoadOperation tmemLoadOperations[tmemWords]{};
    GBI* gbi = nullptr;
    uint8_t commandWordCounts[256]{};
    State* state = nullptr;
    interop::OtherMode otherMode{};
    interop::ColorCombiner combineStack[stackCapacity]{};
    float4 envColorStack[stackCapacity]{};
    float4 primColorStack[stackCapacity]{};
    float2 primLODStack[stackCapacity]{};
    float2 primDepthStack[stackCapacity]{};
    float4 blendColorStack[stackCapacity]{};
    float4 fogColorStack[stackCapacity]{};
    uint32_t fillColorStack[stackCapacity]{};
    FixedRect scissorRectStack[stackCapacity];
    uint8_t scissorModeStack[stackCapacity]{};
    int32_t combineStackSize = 1;
    int32_t envColorStackSize = 1;
    int32_t primColorStackSize = 1;
    int32_t primDepthStackSize = 1;
    int32_t blendColorStackSize = 1;
    int32_t fogColorStackSize = 1;
    int32_t fillColorStackSize = 1;
    int32_t scissorStackSize = 1;
    int32_t convert[6]{};
    float3 keyCenter{};
    float3 keyScale{};
    uint32_t pendingCommandBytes = 0;
    uint32_t pendingCommandMissing = 0;
    alignas(8) uint8_t pendingCommand[256]{};
    std::vector<DisplayList*> triangleCommands;
    std::vector<float4> trianglePositions;
    std::vector<float4> triangleColors;
    std::vector<float2> triangleTexcoords;
    bool crashed = false;
    CrashReason crashReason = CrashReason::None;
    std::vector<FramebufferManager::RegionIterator> insertedTMEMRegions;
    // Lowest s and t, highest s and t sampled by the pending call so far.
    float callTexcoordBounds[4] = {};

    explicit RDP(State* state);

    void setGBI();
    void reset();
    void clearExtended();
    void crash(CrashReason reason);

    void setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);
    void setDepthImage(uint32_t address);
    void setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);
    void setCombine(uint64_t combine);
    void setOtherMode(uint32_t high, uint32_t low);
    void setEnvColor(uint32_t rgba);
    void setPrimColor(uint8_t lodFraction, uint8_t minLevel, uint32_t rgba);
    void setBlendColor(uint32_t rgba);
    void setFogColor(uint32_t rgba);
    void setFillColor(uint32_t color);
    void setPrimDepth(uint16_t z, uint16_t deltaZ);
    void setConvert(int32_t k0, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5);
    void setKeyR(uint32_t centerR, uint32_t scaleR, uint32_t widthR);
    void setKeyGB(uint32_t centerG, uint32_t scaleG, uint32_t widthG, uint32_t centerB, uint32_t scaleB,
                  uint32_t widthB);
    void setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry);
    void setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const ExtendedAlignment& align);
    void setRectAlign(const ExtendedAlignment& align) { rectAlign = align; }
    void setScissorAlign(const ExtendedAlignment& align) { scissorAlign = align; }
    void setRectAspect(uint8_t aspect) { rectAspect = aspect; }
    void forceUpscale2D(bool force);
    void forceTrueBilerp(uint8_t mode);
    void forceScaleLOD(bool force);

    void pushCombine();
    void pushEnvColor();
    void pushPrimColor();
    void pushBlendColor();
    void pushFogColor();
    void pushFillColor();
    void pushScissor();
    void popCombine();
    void popEnvColor();
    void popPrimColor();
    void popBlendColor();
    void popFogColor();
    void popFillColor();
    void popScissor();

    uint32_t maskAddress(uint32_t address) const;
    int32_t movedFromOrigin(int32_t x, uint16_t origin) const;
    // Starts a new framebuffer pair when an image changed since the last.
    void checkFramebufferPair() {
        if (colorImageChanged || depthImageChanged) {
            startFramebufferPair();
        }
    }
    void startFramebufferPair();
    void checkImageOverlap(uint32_t start, uint32_t end);
    void checkFramebufferOverlap(uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask, uint32_t addressStart,
                                 uint32_t addressEnd, uint32_t tileWidth, uint32_t tileHeight, bool rgba32,
                                 bool makeTile);
    // Widens the sampled bounds of the pending call's tiles by a texture
    // coordinate, or by the bounds of several. The bounds are gathered as
    // floats and reach the tiles when the call is handed over: truncating
    // and rounding up keep their order, so the tiles get the same texels.
    void updateCallTexcoords(float s, float t) { updateCallTexcoords(s, t, s, t); }
    void updateCallTexcoords(float lowS, float lowT, float highS, float highT) {
        // A coordinate that is not a number bounds a tile like 0, as its
        // conversion to texels gives.
        if (std::isnan(lowS + lowT + highS + highT)) {
            const auto bound = [](float value) { return std::isnan(value) ? 0.0f : value; };
            lowS = bound(lowS);
            lowT = bound(lowT);
            highS = bound(highS);
            highT = bound(highT);
        }
        callTexcoordBounds[0] = std::min(callTexcoordBounds[0], lowS);
        callTexcoordBounds[1] = std::min(callTexcoordBounds[1], lowT);
        callTexcoordBounds[2] = std::max(callTexcoordBounds[2], highS);
        callTexcoordBounds[3] = std::max(callTexcoordBounds[3], highT);
    }
    void applyCallTexcoords();
    void resetCallTexcoords();

    void fillRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry);
    void fillRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const ExtendedAlignment& align);
    void drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t uls, int16_t ult,
                     int16_t dsdx, int16_t dtdy, bool flip);
    void drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t uls, int16_t ult,
                     int16_t dsdx, int16_t dtdy, bool flip, const ExtendedAlignment& align);
    void drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t uls, int16_t ult, int16_t dsdx,
                  int16_t dtdy, bool flip);
    void drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t uls, int16_t ult, int16_t dsdx,
                  int16_t dtdy, bool flip, const ExtendedAlignment& align);
    void drawTris(uint32_t triangleCount, const float* positions, const float* texcoords, const float* colors,
                  uint8_t tile, uint8_t levels);

    // Texture memory.
    void setTile(uint8_t tile, uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmem, uint8_t palette, uint8_t cmt,
                 uint8_t cms, uint8_t maskt, uint8_t masks, uint8_t shiftt, uint8_t shifts);
    void setTileSize(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    void setTileReplacementHash(uint8_t tile, uint64_t hash);
    void clearTileReplacementHash(uint8_t tile);
    void loadTile(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    void loadBlock(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t dxt);
    void loadTLUT(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    // With check set: the framebuffer bookkeeping of a load; with check
    // clear: the write into TMEM (the replay at the end of the frame).
    void loadTileOperation(const LoadTile& tile, const LoadTexture& texture, bool check);
    void loadBlockOperation(const LoadTile& tile, const LoadTexture& texture, bool check);
    void loadTLUTOperation(const LoadTile& tile, const LoadTexture& texture, bool check);
    // A recorded load in writing mode: what it loads goes into TMEM.
    void replayLoadOperation(const LoadOperation& op);
    bool loadTileCopyCheck(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    bool loadTileReplacementCheck(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt, uint8_t siz,
                                  uint8_t fmt, uint16_t load, uint16_t palette, uint64_t& hash);
};

} // namespace Lantern
