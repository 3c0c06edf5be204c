/*
 * Closes a framebuffer pair when its images change or when a texture load reads what it drew, and
 * links loads from a framebuffer to the TMEM words they fill. checkImageOverlap sets the
 * image-changed flags and startFramebufferPair clears them, so a pair submitted early is followed
 * by a new one on the same images. checkFramebufferOverlap lets loads of the same tile share one
 * GPU copy until the framebuffer is written again or the used timestamp moves.
 */
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// Whether [start, end) overlaps the image bytes of the rows an area covers.
bool overlapsRows(uint32_t start, uint32_t end, uint32_t address, uint32_t rowBytes, const FixedRect& area) {
    // Whole rows count, even where few columns were drawn. With 640 bytes a row, an area from row
    // 10 to 20 covers bytes 6400 to 12800 after the address; ranges that merely touch do not
    // overlap.
    const uint32_t top = uint32_t(area.top(false));
    const uint32_t bottom = uint32_t(area.bottom(true));
    const uint32_t areaStart = address + rowBytes * top;
    const uint32_t areaEnd = areaStart + rowBytes * (bottom - top);
    return end > areaStart && start < areaEnd;
}

} // namespace

void RDP::startFramebufferPair() {
    // The pending call belongs to the old pair, so it is flushed before that pair is submitted and
    // the new one added.
    state->flush();
    state->submitFramebufferPair(colorImageChanged ? FramebufferPair::FlushReason::ColorImageChanged
                                                   : FramebufferPair::FlushReason::DepthImageChanged);
    state->currentWorkload().addFramebufferPair(colorImage.address, colorImage.fmt, colorImage.siz, colorImage.width,
                                                depthImageAddress);
    colorImageChanged = false;
    depthImageChanged = false;
    state->updateDrawStatusAttribute(DrawAttribute::FramebufferPair);
}

void RDP::checkImageOverlap(uint32_t start, uint32_t end) {
    // What the pending call drew counts as drawn.
    state->rsp->applyDrawnArea();
    const FramebufferPair& pair = state->currentFramebufferPair();
    if (pair.drawColorRect.isEmpty()) {
        return;
    }
    // siz 2 is 16 bits a pixel: a width of 320 gives (320 << 2) >> 1 = 640 bytes. siz 0 packs two
    // pixels into a byte and gives 160.
    const uint32_t colorRowBytes = (uint32_t(pair.colorImage.width) << pair.colorImage.siz) >> 1;
    if (overlapsRows(start, end, pair.colorImage.address, colorRowBytes, pair.drawColorRect)) {
        colorImageChanged = true;
    } else if (pair.depthWrite && overlapsRows(start, end, pair.depthImage.address, uint32_t(pair.colorImage.width) * 2,
                                               pair.drawDepthRect)) {
        depthImageChanged = true;
    } else {
        return;
    }
    // The flags stay set, so the next draw starts a new pair on the same
    // images.
    state->flush();
    state->submitFramebufferPair(colorImageChanged ? FramebufferPair::FlushReason::SamplingFromColorImage
                                                   : FramebufferPair::FlushReason::SamplingFromDepthImage);
}

void RDP::checkFramebufferOverlap(uint32_t tmemStart, uint32_t tmemWordCount, uint32_t tmemMask, uint32_t addressStart,
                                  uint32_t addressEnd, uint32_t tileWidth, uint32_t tileHeight, bool rgba32,
                                  bool makeTile) {
    FramebufferManager& manager = state->framebufferManager;
    Framebuffer* framebuffer = manager.findMostRecentContaining(addressStart, addressEnd);
    if (framebuffer == nullptr || !state->ext.emulatorConfig->framebuffer.copyWithGPU) {
        return;
    }
    FramebufferTile tile = {};
    const bool tileMade =
        makeTile && manager.makeFramebufferTile(framebuffer, addressStart, addressEnd, tileWidth, tileHeight, tile);
    const bool overlap = framebuffer->overlaps(addressStart, addressEnd);
    insertedTMEMRegions.clear();
    // The region is recorded even when no tile was made. The count is capped because a load can
    // cover more words than TMEM has.
    manager.insertRegionsTMEM(framebuffer->addressStart, tmemStart, std::min<uint32_t>(tmemWordCount, tmemWords),
                              tmemMask, rgba32, overlap, tileMade ? &insertedTMEMRegions : nullptr);
    if (!tileMade) {
        return;
    }

    const uint64_t usedTimestamp = manager.getUsedTimestamp();
    if (framebuffer->tileCopiesUsedTimestamp != usedTimestamp ||
        framebuffer->tileCopiesWriteTimestamp != framebuffer->lastWriteTimestamp) {
        // A write to the framebuffer makes its earlier copies stale, so their ids are dropped
        // before the lookup below.
        framebuffer->tileCopyIds.clear();
        framebuffer->tileCopiesUsedTimestamp = usedTimestamp;
        framebuffer->tileCopiesWriteTimestamp = framebuffer->lastWriteTimestamp;
    }

    const uint64_t tileHash = tile.hash();
    uint64_t tileCopyId;
    const auto known = framebuffer->tileCopyIds.find(tileHash);
    if (known != framebuffer->tileCopyIds.end()) {
        tileCopyId = known->second;
    } else {
        tileCopyId = manager.findTileCopyId(tile.right - tile.left, tile.bottom - tile.top);
        state->framebufferOperations.push_back(manager.makeTileCopyTMEM(tileCopyId, tile));
        framebuffer->tileCopyIds.emplace(tileHash, tileCopyId);
    }
    for (FramebufferManager::RegionIterator region : insertedTMEMRegions) {
        region->tile = tile;
        region->tileCopyId = tileCopyId;
    }
}

} // namespace Lantern
