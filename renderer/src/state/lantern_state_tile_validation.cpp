// The end-of-frame review of a frame's texture tiles: how far each tile is
// really sampled decides whether a framebuffer copy covers it and whether a
// tile that seemed to reach beyond TMEM fits after all; in developer mode
// the tiles that cannot be drawn as the game meant are reported.
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/interop/lantern_shift_scale_map.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern_draw_tile_rules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Lantern {

using namespace TileRules;

namespace {

// The texels one axis of a tile is sampled over, relative to its upper-left
// texel: from the draw's texcoord bounds, cut to the clamp extent.
struct SampledRange {
    int64_t start = INT32_MIN;
    int64_t end = INT32_MAX;
};

SampledRange sampledRange(int32_t minCoord, int32_t maxCoord, uint8_t shift, uint8_t mask, uint8_t clampMode,
                          uint16_t upperLeft, uint16_t lowerRight) {
    SampledRange range;
    if (minCoord <= maxCoord) {
        const float scale = ShiftScaleMap[shift & 15];
        const int64_t origin = upperLeft / 4;
        range.start = int64_t(std::trunc(scale * float(minCoord))) - origin;
        range.end = int64_t(std::ceil(scale * float(maxCoord))) - origin;
    }
    if (clamps(mask, clampMode)) {
        range.start = std::max<int64_t>(range.start, 0);
        range.end = std::min<int64_t>(range.end, (int64_t(lowerRight) - int64_t(upperLeft) + 3) >> 2);
    }
    return range;
}

// The texels of one axis a texture must hold for the tile's draws.
int64_t sampledSize(const SampledRange& range, uint8_t mask) {
    const int64_t maskSize = int64_t(1) << std::min<uint8_t>(mask, 15);
    if (mask == 0 || (range.start >= 0 && maskSize >= range.end)) {
        return range.end;
    }
    return maskSize;
}

void warnTile(Workload& workload, uint32_t index, CommandWarning warning) {
    warning.kind = CommandWarning::TextureTile;
    warning.indices[0] = index;
    workload.commandWarnings.push_back(std::move(warning));
}

} // namespace

void State::validateFrameTiles(Workload& workload) {
    const bool developerMode = ext.userConfig != nullptr && ext.userConfig->developerMode;
    std::vector<DrawCallTile>& tiles = workload.drawData.callTiles;
    for (uint32_t index = 0; index < uint32_t(tiles.size()); index++) {
        DrawCallTile& tile = tiles[index];
        if (tile.valid == 0) {
            continue;
        }
        const LoadTile& t = tile.loadTile;
        if (developerMode && clamps(t.masks, t.cms) && t.lrs < t.uls) {
            warnTile(workload, index,
                     CommandWarning::format("Texture tile #%u: The tile uses horizontal clamp, but the left coordinate "
                                            "is a higher value than the right coordinate. Only one column of pixels "
                                            "can be used.",
                                            index));
        }
        if (developerMode && clamps(t.maskt, t.cmt) && t.lrt < t.ult) {
            warnTile(workload, index,
                     CommandWarning::format("Texture tile #%u: The tile uses vertical clamp, but the top coordinate is "
                                            "a higher value than the bottom coordinate. Only one row of pixels can be "
                                            "used.",
                                            index));
        }
        if (tile.tileCopyUsed == 0 && tile.rawTMEM == 0) {
            continue;
        }

        const int64_t width = sampledSize(
            sampledRange(tile.minTexcoordS, tile.maxTexcoordS, t.shifts, t.masks, t.cms, t.uls, t.lrs), t.masks);
        const int64_t height = sampledSize(
            sampledRange(tile.minTexcoordT, tile.maxTexcoordT, t.shiftt, t.maskt, t.cmt, t.ult, t.lrt), t.maskt);
        if (tile.tileCopyUsed != 0) {
            if (int64_t(tile.tileCopyWidth) >= width && int64_t(tile.tileCopyHeight) >= height) {
                tile.rawTMEM = 0;
                continue;
            }
            // The copy is smaller than what the draws sample: they read TMEM
            // as loaded instead.
            tile.tileCopyUsed = 0;
            tile.reinterpretTile = 0;
            tile.tmemHashOrID = 0;
            workload.drawData.rdpTiles[index].nativeSampler = nativeSamplerOf(t);
        }
        if (tile.rawTMEM == 0) {
            continue;
        }
        if (tile.sampleWidth > 4096 || tile.sampleHeight > 4096) {
            tile.sampleWidth = uint16_t(std::clamp<int64_t>(width, 0, 0xFFFF));
            tile.sampleHeight = uint16_t(std::clamp<int64_t>(height, 0, 0xFFFF));
            tile.rawTMEM = tmemBytesSampled(t, tile.sampleWidth, tile.sampleHeight) > tmemBytesAvailable(t, tile.tlut);
        }
        if (developerMode && tile.rawTMEM != 0) {
            warnTile(workload, index,
                     CommandWarning::format("Texture tile #%u: The tile can sample more bytes than what TMEM can hold "
                                            "due to using a big mask or big clamp coordinates. Unable to provide a "
                                            "fast path for texture sampling.",
                                            index));
        }
    }
}

} // namespace Lantern
