// The textures of a frame's draws. Texture loads were only checked while the
// display lists ran; at the end of the frame they are replayed on TMEM in
// the order the game issued them, so that every draw's tiles are hashed and
// uploaded from TMEM exactly as it held them when the draw was made. Tiles
// that sample a framebuffer copy in another format get a reinterpretation
// of that copy instead.
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Lantern {

namespace {

constexpr uint32_t paletteOffset = 2048;

// What identifies one reinterpretation of a tile copy within a frame.
struct ReinterpretationKey {
    uint64_t copyId = 0;
    uint64_t paletteHash = 0;
    uint8_t sourceSiz = 0;
    uint8_t sourceFmt = 0;
    bool applyScaleX = true;
    int32_t texelShift[2] = {0, 0};
    int32_t texelMask[2] = {-1, -1};

    uint64_t hash() const {
        uint8_t bytes[40] = {};
        const uint8_t flags[4] = {sourceSiz, sourceFmt, uint8_t(applyScaleX ? 1 : 0), 1};
        std::memcpy(bytes, &copyId, 8);
        std::memcpy(bytes + 8, &paletteHash, 8);
        std::memcpy(bytes + 16, flags, 4);
        std::memcpy(bytes + 20, texelShift, 8);
        std::memcpy(bytes + 28, texelMask, 8);
        return XXH3_64bits(bytes, sizeof(bytes));
    }
};

} // namespace

void State::reinterpretTile(const Workload& workload, FramebufferPair& pair, const DrawCall& call, DrawCallTile& tile) {
    const LoadTile& t = tile.loadTile;
    ReinterpretationKey key;
    key.copyId = tile.tmemHashOrID;
    key.sourceSiz = tile.reinterpretSiz;
    key.sourceFmt = tile.reinterpretFmt;
    if (tile.tlut != 0) {
        const bool fourBit = t.siz == 0;
        const uint16_t offset = uint16_t(paletteOffset + (fourBit ? (t.palette & 15) * 128 : 0));
        const uint16_t length = fourBit ? 256 : 2048;
        key.paletteHash = textureManager.uploadTMEM(this, LoadTile{}, ext.textureCache, workload.submissionFrame,
                                                    offset, length, 0, 0, 0);
    }

    // A rectangle that steps a whole power-of-two count of texels per pixel
    // over a copy of wider texels samples one of every w texels: the copy is
    // read with that stride, starting at the tile's left texel.
    const uint32_t step = call.rectDsdx >> 10;
    if (tile.reinterpretSiz > t.siz && (call.rectDsdx & 0x3FF) == 0 && step >= 2 && std::has_single_bit(step) &&
        (t.uls & 3) == 0) {
        const uint32_t leftTexel = t.uls / 4u;
        key.texelShift[0] = int32_t(leftTexel % step);
        key.texelMask[0] = -int32_t(step);
        if (ext.enhancementConfig->framebuffer.reinterpretationFixULS &&
            (1u << (tile.reinterpretSiz - t.siz)) >= leftTexel) {
            key.applyScaleX = false;
        }
    }

    const uint64_t keyHash = key.hash();
    const auto known = framebufferManager.reinterpretationIds.find(keyHash);
    if (known != framebufferManager.reinterpretationIds.end()) {
        tile.tmemHashOrID = known->second;
        return;
    }
    const uint64_t id = framebufferManager.findTileCopyId(tile.tileCopyWidth, tile.tileCopyHeight);
    const uint32_t shift[2] = {uint32_t(key.texelShift[0]), uint32_t(key.texelShift[1])};
    const uint32_t mask[2] = {uint32_t(key.texelMask[0]), uint32_t(key.texelMask[1])};
    // The reinterpretation reads the palette's last entry index: 15 for a
    // 4-bit tile's sixteen colours, 255 otherwise.
    const uint32_t paletteLast = t.siz == 0 ? 15 : 255;
    pair.startFbOperations.push_back(
        framebufferManager.makeTileReintepretation(key.copyId, key.sourceSiz, key.sourceFmt, id, t.siz, t.fmt,
                                                   key.applyScaleX, true, shift, mask, key.paletteHash, paletteLast));
    framebufferManager.reinterpretationIds[keyHash] = id;
    tile.tmemHashOrID = id;
}

void State::fullSyncFramebufferPairTiles(Workload& workload, FramebufferPair& pair, uint32_t& loadCursor,
                                         uint32_t& tileCursor) {
    DrawData& drawData = workload.drawData;
    const uint64_t frame = workload.submissionFrame;
    for (uint32_t p = 0; p < pair.projectionCount; p++) {
        Projection& projection = pair.projections[p];
        for (uint32_t c = 0; c < projection.gameCallCount; c++) {
            const DrawCall& call = projection.gameCalls[c].callDesc;
            const uint64_t loadEnd =
                std::min<uint64_t>(uint64_t(call.loadIndex) + call.loadCount, drawData.loadOperations.size());
            for (; loadCursor < loadEnd; loadCursor++) {
                // The load is kept as the source of the TMEM word its tile
                // starts at, for texture dumps.
                const LoadOperation& op = drawData.loadOperations[loadCursor];
                rdp->tmemLoadOperations[op.tile.tmem % RDP::tmemWords] = op;
                rdp->replayLoadOperation(op);
            }
            const uint64_t tileEnd =
                std::min<uint64_t>(uint64_t(call.tileIndex) + call.tileCount, drawData.callTiles.size());
            for (; tileCursor < tileEnd; tileCursor++) {
                DrawCallTile& tile = drawData.callTiles[tileCursor];
                if (tile.valid == 0) {
                    continue;
                }
                if (tile.tileCopyUsed != 0) {
                    if (tile.reinterpretTile != 0) {
                        reinterpretTile(workload, pair, call, tile);
                    }
                } else if (tile.tmemHashOrID != 0) {
                    textureManager.uploadEmpty(this, ext.textureCache, frame, tile.sampleWidth, tile.sampleHeight,
                                               tile.tmemHashOrID);
                } else if (tile.rawTMEM != 0) {
                    tile.tmemHashOrID = textureManager.uploadTMEM(this, tile.loadTile, ext.textureCache, frame, 0, 4096,
                                                                  tile.sampleWidth, tile.sampleHeight, tile.tlut);
                } else {
                    tile.tmemHashOrID = textureManager.uploadTexture(this, tile.loadTile, ext.textureCache, frame,
                                                                     tile.sampleWidth, tile.sampleHeight, tile.tlut);
                }
            }
        }
    }
}

} // namespace Lantern
