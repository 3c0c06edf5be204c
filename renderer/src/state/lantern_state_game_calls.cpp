// The end of a frame for its game calls: where each call's geometry starts,
// the shader description its draws are built from (combiner, other mode and
// render flags), and the per-call records the raster shaders read.
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/interop/interop_blender.hpp"
#include "lantern/interop/interop_render_flags.hpp"
#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <bit>

namespace Lantern {

namespace {

// Tested in otherMode.H. When it is set, a call's tiles are treated as levels of one texture
// instead of two separate textures.
constexpr uint32_t textureLODBit = 1u << 16;
constexpr uint32_t cycleTypeFill = 3;
constexpr uint32_t textureFilterBilinear = 2;
constexpr uint32_t extendedUpscale2D = 1u << 0;
constexpr uint32_t extendedScaleLOD = 1u << 3;

// Settings shared by every draw of the frame. finishGameCalls fills them once, and each default
// stands when the ext pointer it would be read from is null.
struct FlagContext {
    bool threePointFiltering = true;
    UserConfiguration::Upscale2D upscale2D = UserConfiguration::Upscale2D::ScaledOnly;
    bool scaleLOD = false;
    bool usesHDR = false;
    uint32_t sampleCount = 1;
};

// The value is shifted without a mask, so the caller must pass one that fits its field; a wider
// one would run into the bits above.
uint32_t field(uint32_t value, uint32_t bit) { return value << bit; }

// The tile bits of a draw: filtering modes and samplers of its first two
// tiles, whether they vary across LOD levels and whether any samples beyond
// TMEM.
uint32_t tileFlags(const DrawCall& call, const DrawData& d) {
    // The range is checked before callTiles is indexed below; a call without tiles gets no tile
    // bits at all.
    if (call.tileCount == 0 || call.tileIndex + call.tileCount > d.callTiles.size()) {
        return 0;
    }
    const bool lod = (call.otherMode.H & textureLODBit) != 0;
    const DrawCallTile& first = d.callTiles[call.tileIndex];
    bool dynamic = false;
    bool overflow = false;
    for (uint32_t i = call.tileIndex; i < call.tileIndex + call.tileCount; i++) {
        const LoadTile& t = d.callTiles[i].loadTile;
        overflow = overflow || d.callTiles[i].rawTMEM != 0;
        // Every tile is compared with the first, so one differing wrap mode, format or size is
        // enough.
        dynamic = dynamic || t.cms != first.loadTile.cms || t.cmt != first.loadTile.cmt ||
                  t.fmt != first.loadTile.fmt || t.siz != first.loadTile.siz;
    }
    // Differences count only when LOD can choose between several tiles; otherwise the per-tile
    // fields below describe them.
    dynamic = lod && call.tileCount > 1 && dynamic;
    uint32_t flags = field(overflow ? 1 : 0, interop::RenderFlagTMEMOverflow);
    // No single set of wrap modes and samplers fits tiles that vary, so those fields stay zero and
    // only the dynamic bit is added.
    if (dynamic) {
        return flags | field(1, interop::RenderFlagDynamicTiles);
    }
    // A draw with one tile, or with LOD, repeats its first tile in the second slot. With tileIndex
    // 6 and two tiles, the samplers come from tiles 6 and 7 without LOD, and from tile 6 twice
    // with it.
    const bool secondOwn = call.tileCount > 1 && !lod;
    const DrawCallTile& second = secondOwn ? d.callTiles[call.tileIndex + 1] : first;
    // rdpTiles is indexed like callTiles but has a size of its own, so it is checked again; an
    // index past its end gives sampler 0.
    const auto sampler = [&](uint32_t index) {
        return index < d.rdpTiles.size() ? d.rdpTiles[index].nativeSampler & 0xF : 0u;
    };
    flags |= field(first.loadTile.cms & 3, interop::RenderFlagCms0) |
             field(first.loadTile.cmt & 3, interop::RenderFlagCmt0) |
             field(second.loadTile.cms & 3, interop::RenderFlagCms1) |
             field(second.loadTile.cmt & 3, interop::RenderFlagCmt1) |
             field(sampler(call.tileIndex), interop::RenderFlagNativeSampler0) |
             field(sampler(call.tileIndex + (secondOwn ? 1 : 0)), interop::RenderFlagNativeSampler1);
    return flags;
}

uint32_t renderFlags(const DrawCall& call, const DrawData& d, bool rectangle, bool threeD, const FlagContext& c) {
    const interop::OtherMode& om = call.otherMode;
    uint32_t flags = field(rectangle ? 1 : 0, interop::RenderFlagRectangle);
    // Only draws that use a viewport follow their own NoN value; the others always have near
    // clipping off, and below they never cull and always shade smoothly.
    flags |= field(threeD ? call.NoN : 1, interop::RenderFlagNoNearClipping);
    flags |= field(threeD && (call.geometryMode & call.cullBothMask) != 0 ? 1 : 0, interop::RenderFlagCulling);
    flags |=
        field(!threeD || (call.geometryMode & call.shadeSmoothMask) != 0 ? 1 : 0, interop::RenderFlagSmoothShading);
    // Two bits above the forced upscale bit: 2 forces linear filtering, 1 does so only when the
    // draw itself asks for bilinear. With extendedFlags 5, bit 0 forces upscaling and (5 >> 1) & 3
    // = 2 forces linear filtering.
    const uint32_t forcedBilerp = (call.extendedFlags >> 1) & 3;
    const bool bilinear = ((om.H >> 12) & 3) == textureFilterBilinear;
    const bool linear = !c.threePointFiltering || forcedBilerp == 2 || (forcedBilerp == 1 && bilinear);
    flags |= field(linear ? 1 : 0, interop::RenderFlagLinearFiltering);
    flags |= field(interop::Blender::checkEmulationRequirements(om).approximation & 3,
                   interop::RenderFlagBlenderApproximation);
    flags |= tileFlags(call, d);
    flags |= field(call.colorCombiner.usesTexture(om, 0, false) ? 1 : 0, interop::RenderFlagUsesTexture0);
    flags |= field(call.colorCombiner.usesTexture(om, 1, false) ? 1 : 0, interop::RenderFlagUsesTexture1);
    // Draws that are not rectangles keep this value; the user's choice applies to rectangles
    // alone.
    bool upscale = true;
    if (rectangle) {
        const bool forced = (call.extendedFlags & extendedUpscale2D) != 0;
        switch (c.upscale2D) {
        case UserConfiguration::Upscale2D::All:
            upscale = true;
            break;
        case UserConfiguration::Upscale2D::ScaledOnly:
            // A rectangle drawn at identity scale stays unscaled unless its own flag forces it.
            upscale = forced || !call.identityRectScale();
            break;
        default:
            upscale = forced;
            break;
        }
    }
    flags |= field(upscale ? 1 : 0, interop::RenderFlagUpscale2D);
    const bool lod = (om.H & textureLODBit) != 0;
    flags |=
        field(lod && (c.scaleLOD || (call.extendedFlags & extendedScaleLOD) != 0) ? 1 : 0, interop::RenderFlagScaleLOD);
    flags |= field(c.usesHDR ? 1 : 0, interop::RenderFlagHDROutput);
    // The count is stored as its power of two, which fits two bits: 1, 2, 4 and 8 samples give 0,
    // 1, 2 and 3. A count of 0 is treated as 1.
    flags |= field(uint32_t(std::countr_zero(std::max(c.sampleCount, 1u))) & 3, interop::RenderFlagSampleCount);
    return flags;
}

} // namespace

// Called once per workload by fullSync, because it appends to rdpParams and renderParams. It must
// run before frameRendersToRAM and applyMaterials, as it may mark pairs for synchronization and
// sets the defaults that materials override.
void State::finishGameCalls(Workload& workload) {
    DrawData& d = workload.drawData;
    FlagContext context;
    if (ext.userConfig != nullptr) {
        context.threePointFiltering = ext.userConfig->threePointFiltering;
        context.upscale2D = ext.userConfig->upscale2D;
    }
    if (ext.enhancementConfig != nullptr) {
        context.scaleLOD = ext.enhancementConfig->textures.scaleLOD;
    }
    if (ext.shaderLibrary != nullptr) {
        context.usesHDR = ext.shaderLibrary->usesHDR;
    }
    if (ext.sharedQueueResources != nullptr) {
        context.sampleCount = ext.sharedQueueResources->multisampling.sampleCount;
    }
    // The whole workload's geometry is uploaded at once, so both index
    // counters start at its first element.
    uint32_t faceIndex = 0;
    uint32_t screenIndex = 0;
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        FramebufferPair& pair = workload.fbPairs[p];
        for (uint32_t j = 0; j < pair.projectionCount; j++) {
            Projection& projection = pair.projections[j];
            const bool threeD = projection.usesViewport();
            const bool rectangle = projection.type == Projection::Type::Rectangle;
            for (uint32_t k = 0; k < projection.gameCallCount; k++) {
                GameCall& gameCall = projection.gameCalls[k];
                const DrawCall& call = gameCall.callDesc;
                // Defaults only: applyMaterials runs later in fullSync and may switch
                // interpolation off again for a draw that a preset matches.
                gameCall.interpolationEnabled = true;
                gameCall.highlightColor = 0;
                // Draws with a viewport and draws without one count their indices apart. A 3D call
                // of 2 triangles, a rectangle of 2 and another 3D call start at face index 0,
                // screen index 0 and face index 6.
                uint32_t& counter = threeD ? faceIndex : screenIndex;
                if (threeD) {
                    gameCall.faceIndicesStart = counter;
                } else {
                    gameCall.screenIndexStart = counter;
                }
                counter += call.triangleCount * 3;
                gameCall.shaderDesc = {call.colorCombiner.L, call.colorCombiner.H, call.otherMode.L, call.otherMode.H,
                                       renderFlags(call, d, rectangle, threeD, context)};
                for (uint32_t t = call.tileIndex; t < call.tileIndex + call.tileCount && t < d.callTiles.size(); t++) {
                    // One tile that needs synchronization and does not sample a tile copy marks
                    // the whole pair.
                    if (d.callTiles[t].syncRequired != 0 && d.callTiles[t].tileCopyUsed == 0) {
                        pair.syncRequired = true;
                    }
                }
                // Fill-cycle draws ask for no raster shader here, though their description and
                // parameters are still recorded.
                if (((call.otherMode.H >> 20) & 3) != cycleTypeFill && ext.rasterShaderCache != nullptr) {
                    ext.rasterShaderCache->submit(gameCall.shaderDesc);
                }
                // Both lists get one entry per call, fill draws included, so they stay in step
                // with each other and with the order of this walk.
                d.rdpParams.push_back(call.rdpParams);
                const ShaderDescription& s = gameCall.shaderDesc;
                d.renderParams.push_back({s.ccL, s.ccH, s.omL, s.omH, s.flags});
            }
        }
    }
}

} // namespace Lantern
