/*
 * Turns the current RSP and RDP state into draw calls of the frame's workload. loadDrawState
 * copies the attributes flagged as changed into drawCall and has loadDrawTiles describe the
 * textures it samples; flush then files the finished call under the current framebuffer pair and
 * clears its per-call fields. Other attributes persist from call to call, so a change that is not
 * flagged in drawStatus does not reach the draw. Sprite commands bracket a run of flushes and
 * record where their calls start and how many there are.
 */
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interop/lantern_shift_scale_map.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern_draw_tile_rules.hpp"

#include <algorithm>

namespace Lantern {

using namespace TileRules;

namespace {

constexpr uint32_t textureLODBit = 1u << 16;
constexpr uint32_t tlutBits = 0xC000;

} // namespace

void State::loadDrawState() {
    RDP& r = *rdp;
    RSP& s = *rsp;
    Workload& workload = currentWorkload();
    DrawData& drawData = workload.drawData;
    const bool combineChanged = drawStatus.isChanged(DrawAttribute::Combine);
    const bool otherModeChanged = drawStatus.isChanged(DrawAttribute::OtherMode);

    if (combineChanged) {
        drawCall.colorCombiner = r.combineStack[r.combineStackSize - 1];
    }
    if (otherModeChanged) {
        drawCall.otherMode = r.otherMode;
    }
    if (drawStatus.isChanged(DrawAttribute::GeometryMode)) {
        drawCall.geometryMode = s.geometryModeStack[s.geometryModeStackSize - 1];
    }
    interop::RDPParams& params = drawCall.rdpParams;
    if (drawStatus.isChanged(DrawAttribute::PrimColor)) {
        params.primColor = r.primColorStack[r.primColorStackSize - 1];
        // The LOD is indexed by the colour stack's depth, so the two stacks must be pushed and
        // popped together.
        params.primLOD = r.primLODStack[r.primColorStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::PrimDepth)) {
        params.primDepth = r.primDepthStack[r.primDepthStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::EnvColor)) {
        params.envColor = r.envColorStack[r.envColorStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::FogColor)) {
        params.fogColor = r.fogColorStack[r.fogColorStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::FillColor)) {
        drawCall.fillColor = r.fillColorStack[r.fillColorStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::BlendColor)) {
        params.blendColor = r.blendColorStack[r.blendColorStackSize - 1];
    }
    if (drawStatus.isChanged(DrawAttribute::Convert)) {
        std::copy(std::begin(r.convert), std::end(r.convert), params.convertK);
    }
    if (drawStatus.isChanged(DrawAttribute::Key)) {
        params.keyCenter = r.keyCenter;
        params.keyScale = r.keyScale;
    }
    if (drawStatus.isChanged(DrawAttribute::Scissor)) {
        const int32_t top = r.scissorStackSize - 1;
        drawCall.scissorRect = r.scissorRectStack[top];
        drawCall.scissorMode = r.scissorModeStack[top];
        drawCall.scissorLeftOrigin = r.scissorLeftOrigins[top];
        drawCall.scissorRightOrigin = r.scissorRightOrigins[top];
    }

    // The combiner and other mode decide how many tiles a draw uses, so a change to either
    // rebuilds the tiles, and both must already be copied above.
    if (combineChanged || otherModeChanged || drawStatus.isChanged(DrawAttribute::Texture)) {
        loadDrawTiles(workload);
        const uint32_t loads = uint32_t(drawData.loadOperations.size());
        // Adds the loads made since the last rebuild. With 10 loads then and 13 now, the call gets
        // count 3 and index 10; a second rebuild at 15 before the flush gives count 5, still from
        // index 10.
        drawCall.loadCount += loads - drawData.loadOperationsAtTileRebuild;
        drawCall.loadIndex = loads - drawCall.loadCount;
        drawData.loadOperationsAtTileRebuild = loads;
    }

    if (drawStatus.isChanged(DrawAttribute::ObjRenderMode)) {
        drawCall.objRenderMode = s.objRenderMode;
    }
    if (drawStatus.isChanged(DrawAttribute::VertexTestZ)) {
        drawCall.vertexTestZ = s.vertexTestZ;
        drawCall.vertexTestZIndex = s.vertexTestZIndex;
    }
    if (drawStatus.isChanged(DrawAttribute::ExtendedFlags)) {
        drawCall.extendedFlags = r.extendedFlags;
    }
    // Cleared last, since the tests above read these flags.
    drawStatus.reset();
}

void State::loadDrawTiles(Workload& workload) {
    const RDP& r = *rdp;
    DrawData& drawData = workload.drawData;
    const interop::OtherMode& otherMode = drawCall.otherMode;
    if (otherMode.H & textureLODBit) {
        drawCall.tileCount = drawCall.textureLevels;
    } else if (drawCall.colorCombiner.usesTexture(otherMode, 1, false)) {
        drawCall.tileCount = 2;
    } else {
        drawCall.tileCount = drawCall.colorCombiner.usesTexture(otherMode, 0, false) ? 1 : 0;
    }
    // A call without tiles still takes its place at the end of the frame's
    // tile list: the end of the frame replays loads up to every call's tile
    // range, and an index left from an earlier frame would hash this
    // frame's first tiles before their loads.
    drawCall.tileIndex = uint32_t(drawData.rdpTiles.size());
    if (drawCall.tileCount == 0) {
        return;
    }

    const size_t tileEnd = size_t(drawCall.tileIndex) + drawCall.tileCount;
    // Both lists grow together, so one index reaches the two halves of a tile's description.
    drawData.rdpTiles.resize(tileEnd, interop::RDPTile{});
    drawData.callTiles.resize(tileEnd, DrawCallTile{});
    const uint32_t tlut = r.otherMode.H & tlutBits;
    for (uint32_t i = 0; i < drawCall.tileCount; i++) {
        // Descriptors wrap around the eight slots: tile 7 with i = 1 reads slot 0.
        const uint32_t descriptor = (drawCall.textureTile + i) & 7;
        const LoadTile& d = r.tiles[descriptor];
        DrawCallTile& callTile = drawData.callTiles[drawCall.tileIndex + i];
        // A tile without a line length keeps its slot in both lists, so the indices of the
        // following tiles hold, but is marked invalid.
        if (d.line == 0) {
            callTile.valid = 0;
            continue;
        }

        const bool rgba32 = isRGBA32(d);
        callTile.valid = 1;
        callTile.loadTile = d;
        callTile.tlut = tlut;
        // An inverted range counts as empty: the first coordinate merged in replaces both ends.
        callTile.minTexcoordS = INT32_MAX;
        callTile.minTexcoordT = INT32_MAX;
        callTile.maxTexcoordS = INT32_MIN;
        callTile.maxTexcoordT = INT32_MIN;
        // Texels per row, from a line counted in 8-byte words: a line of 8 is 32 texels at 16 bits
        // and 128 at 4 bits. 32-bit colour also gets 4 texels per word, as each half of TMEM holds
        // half of every texel.
        callTile.lineWidth = uint16_t(uint32_t(d.line) << ((rgba32 ? 5 : 4) - (d.siz & 3)));
        callTile.sampleWidth = axisLimit(d.masks, d.cms, d.uls, d.lrs);
        callTile.sampleHeight = axisLimit(d.maskt, d.cmt, d.ult, d.lrt);
        const uint32_t bytes = tmemBytesSampled(d, callTile.sampleWidth, callTile.sampleHeight);
        callTile.rawTMEM = bytes > tmemBytesAvailable(d, tlut);

        interop::RDPTile& tile = drawData.rdpTiles[drawCall.tileIndex + i];
        tile.fmt = d.fmt;
        tile.siz = d.siz;
        tile.stride = int32_t(d.line) * 8;
        tile.address = int32_t(d.tmem) * 8;
        tile.palette = d.palette;
        // The mask is an exponent: 5 becomes a wrap size of 32. Zero stays zero to mean no
        // wrapping.
        tile.masks = d.masks != 0 ? 1 << std::min<uint8_t>(d.masks, 15) : 0;
        tile.maskt = d.maskt != 0 ? 1 << std::min<uint8_t>(d.maskt, 15) : 0;
        tile.shifts = ShiftScaleMap[d.shifts & 15];
        tile.shiftt = ShiftScaleMap[d.shiftt & 15];
        // Tile corners are in quarter texels, so 6 becomes 1.5.
        tile.uls = float(d.uls) / 4.0f;
        tile.ult = float(d.ult) / 4.0f;
        tile.cms = d.cms | (d.masks == 0 ? clampBit : 0);
        tile.cmt = d.cmt | (d.maskt == 0 ? clampBit : 0);
        if (drawCall.textureOn) {
            tile.lrs = float(d.lrs) / 4.0f;
            tile.lrt = float(d.lrt) / 4.0f;
        } else {
            // With texturing off, the tile shrinks to its upper left corner and clamps, so the
            // coordinates no longer move the sample.
            tile.cms |= clampBit;
            tile.cmt |= clampBit;
            tile.lrs = tile.uls;
            tile.lrt = tile.ult;
        }

        // The TMEM words the tile covers, checked against framebuffer
        // contents loaded into TMEM.
        const uint32_t tmemSize = rgba32 ? 256 : 512;
        // 32-bit colour and palette textures address only the lower 256 words, so word 0x110
        // becomes 0x10.
        uint32_t startWord = (rgba32 || tlut != 0) ? (d.tmem & 0xFF) : d.tmem;
        uint32_t endWord = startWord + bytes / 8;
        // A range running past the end is widened to the whole of tmemSize rather than cut.
        // Starting at word 400, 2048 bytes end at 656, beyond 512, so words 0 to 512 are checked.
        if (startWord > tmemSize || endWord > tmemSize) {
            startWord = 0;
            endWord = tmemSize;
        }
        const RegionCheckResult copy = framebufferManager.checkRegionsTMEM(startWord, endWord, callTile.lineWidth,
                                                                           d.siz, d.fmt, 0, tlut != 0, d.palette);
        callTile.syncRequired = copy.syncRequired;
        // The GPU copy stands in for the TMEM contents: tmemHashOrID then carries the copy's id
        // instead of a hash, and tileCopyUsed tells readers which of the two it is.
        if (ext.emulatorConfig->framebuffer.copyWithGPU && copy.width != 0) {
            callTile.tileCopyUsed = 1;
            callTile.tmemHashOrID = copy.tileCopyId;
            callTile.tileCopyWidth = uint16_t(copy.width);
            callTile.tileCopyHeight = uint16_t(copy.height);
            // A palette forces reinterpretation even when the copy does not ask for it.
            callTile.reinterpretTile = copy.reinterpret || tlut != 0;
            callTile.reinterpretSiz = copy.sourceSiz;
            callTile.reinterpretFmt = copy.sourceFmt;
            tile.nativeSampler = 0;
            continue;
        }
        callTile.tileCopyUsed = 0;
        callTile.tmemHashOrID = r.tileReplacementHashes[descriptor];
        // Without a GPU copy the draw depends on the TMEM contents, so one tile that needs a sync
        // flags its whole framebuffer pair.
        if (copy.syncRequired) {
            workload.currentFramebufferPair().syncRequired = true;
        }
        // Zero means no native sampler, hence the + 1 in the code: wrap on s with mirror on t
        // gives 2, clamp on both gives 9.
        tile.nativeSampler = nativeSamplerOf(d);
    }
}

void State::flush() {
    // Without triangles nothing is filed, and the loads counted so far stay with the next call.
    if (drawCall.triangleCount == 0) {
        return;
    }
    rdp->applyCallTexcoords();
    rsp->applyDrawnArea();
    Workload& workload = currentWorkload();
    FramebufferPair& pair = workload.currentFramebufferPair();

    drawCall.cullBothMask = rsp->cullBothMask;
    drawCall.shadeSmoothMask = rsp->shadeSmoothMask;
    drawCall.NoN = rsp->NoN;
    drawCall.statusSnapshot = drawStatus.changed;
    drawCall.callIndex = workload.gameCallCount++;

    GameCall gameCall{};
    // The call is filed as a copy, so whatever belongs to it must be in drawCall before this line.
    gameCall.callDesc = drawCall;
    pair.addGameCall(gameCall);

    // Only the first call of a sprite command records the position. It runs after addGameCall so
    // that the counts minus one point at an existing call.
    if (sprite.spriteCommand != 0 && sprite.spriteCallCount == 0) {
        sprite.spritePairIndex = workload.currentFramebufferPairIndex();
        sprite.spriteProjectionIndex = pair.projectionCount - 1;
        sprite.spriteCallIndex =
            pair.projectionCount > 0 ? pair.projections[pair.projectionCount - 1].gameCallCount - 1 : 0;
    }
    if (sprite.spriteCommand != 0) {
        sprite.spriteCallCount++;
    }

    // Mode 1 opens a depth-tested run and mode 2 closes it. Only the calls in between add their
    // three indices per triangle; the opening and closing calls do not.
    if (drawCall.vertexTestZ == 2) {
        vertexTestZActive = false;
    } else if (drawCall.vertexTestZ == 1) {
        vertexTestZActive = true;
    } else if (vertexTestZActive) {
        workload.depthTestIndexCount += drawCall.triangleCount * 3;
    }

    // Only per-call fields are cleared here. The minimum at 0xFFFF and maximum at 0 form an empty
    // matrix range.
    drawCall.rectDsdx = 0;
    drawCall.rectDtdy = 0;
    drawCall.loadIndex = 0;
    drawCall.loadCount = 0;
    drawCall.triangleCount = 0;
    drawCall.minWorldMatrix = 0xFFFF;
    drawCall.maxWorldMatrix = 0;
}

void State::startSpriteCommand(uint64_t command) {
    if (command == sprite.spriteCommand) {
        return;
    }
    // Flushed before the command changes, so pending triangles are still filed under the previous
    // one. Repeating the current command returns earlier and continues its run.
    flush();
    sprite.spriteCallCount = 0;
    sprite.spriteCommand = command;
}

void State::endSpriteCommand() {
    if (sprite.spriteCommand == 0) {
        return;
    }
    flush();
    // Tested after the flush, which may have filed the command's first call. A command that drew
    // nothing leaves no record.
    if (sprite.spriteCallCount != 0) {
        currentWorkload().drawData.spriteCommands.push_back(sprite);
    }
    sprite.spriteCommand = 0;
}

void State::listProcessBegin() { displayListTimer.start(); }

void State::listProcessEnd() { displayListTimer.end(); }

} // namespace Lantern
