// The TMEM words that hold framebuffer contents: loads add and overwrite
// them, and a draw's tile asks whether its words can be served by a tile
// copy instead.
#include "lantern/frames/lantern_framebuffer_manager.hpp"

namespace Lantern {

namespace {

// Keeps a list of word ranges in TMEM that came from framebuffers. Loads call discardRegionsTMEM
// to cut away what they overwrite and insertRegionsTMEM to add their own range; checkRegionsTMEM
// then looks for one range that covers a draw's tile whole and describes how its copy must be
// read. Ranges are half open, from tmemStart up to but not including tmemEnd. A region's dirty
// flag stays set until synchronizeRegionsTMEM clears it, and a check that meets it asks for a
// sync.
constexpr uint32_t UpperHalfWords = 256;

// Half-open ranges that only touch do not overlap: 0 to 8 and 8 to 16 are separate.
bool overlapsWords(const FramebufferManager::RegionTMEM& region, uint32_t start, uint32_t end) {
    return region.tmemStart < end && region.tmemEnd > start;
}

// Keeps only the address of a tile: its words no longer form the rectangle.
void invalidateTile(FramebufferTile& tile) {
    const uint32_t address = tile.address;
    tile = {};
    tile.address = address;
}

} // namespace

// Appends one region, or two when the load also fills the upper half. The tile gets only its
// address here; inserted hands the caller iterators to the new entries, lower half first.
void FramebufferManager::insertRegionsTMEM(uint32_t framebufferAddress, uint32_t tmemStart, uint32_t tmemWords,
                                           uint32_t tmemMask, bool upperHalf, bool dirty,
                                           std::vector<RegionIterator>* inserted) {
    if (inserted != nullptr) {
        // Cleared before the early return, so an empty load leaves no iterators from a previous
        // call.
        inserted->clear();
    }
    if (tmemWords == 0) {
        return;
    }
    const uint32_t start = tmemStart & tmemMask;
    auto append = [&](uint32_t first) {
        RegionTMEM region;
        region.tmemStart = first;
        region.tmemEnd = first + tmemWords;
        region.tile.address = framebufferAddress;
        region.dirty = dirty;
        regionsTMEM.push_back(region);
        if (inserted != nullptr) {
            inserted->push_back(std::prev(regionsTMEM.end()));
        }
    };
    append(start);
    if (upperHalf) {
        append(start + UpperHalfWords);
    }
}

// Cuts a word range out of the list. Regions fully inside are erased, and regions partly inside
// keep their remaining words but lose their tile rectangle.
void FramebufferManager::discardRegionsTMEM(uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask) {
    const uint32_t wrap = tmemMask + 1;
    uint32_t start = tmemStart & tmemMask;
    uint32_t end = start + tmemWords;
    // With mask 511, 20 words from 500 run to 520: the inner call handles 500 to 512 and this one
    // goes on with 0 to 8. The inner range ends exactly at the wrap, so the call goes only one
    // level deep.
    if (end > wrap) {
        // The words past the end of TMEM land at its start, but never beyond
        // the words already written at the top.
        discardRegionsTMEM(start, wrap - start, tmemMask);
        end = std::min(tmemWords - (wrap - start), start);
        start = 0;
    }
    for (auto it = regionsTMEM.begin(); it != regionsTMEM.end();) {
        RegionTMEM& region = *it;
        if (!overlapsWords(region, start, end)) {
            ++it;
            continue;
        }
        if (region.tmemStart >= start && region.tmemEnd <= end) {
            it = regionsTMEM.erase(it);
            continue;
        }
        invalidateTile(region.tile);
        // What is left lies above, below or on both sides of the cut. Cutting 40 to 60 out of 0 to
        // 100 leaves 0 to 40 here and appends 60 to 100, which no longer overlaps when the loop
        // reaches it.
        if (region.tmemStart >= start) {
            region.tmemStart = end;
        } else if (region.tmemEnd <= end) {
            region.tmemEnd = start;
        } else {
            RegionTMEM rest = region;
            rest.tmemStart = end;
            region.tmemEnd = start;
            regionsTMEM.push_back(rest);
        }
        ++it;
    }
}

// Clears only the flags; the regions stay and can still serve tiles.
void FramebufferManager::synchronizeRegionsTMEM() {
    for (RegionTMEM& region : regionsTMEM) {
        region.dirty = false;
    }
}

// Changes nothing in the list. A result without a match keeps its default copy fields and carries
// at most syncRequired.
RegionCheckResult FramebufferManager::checkRegionsTMEM(uint32_t tmemStart, uint32_t tmemEnd, uint32_t lineWidth,
                                                       uint8_t siz, uint8_t fmt, uint16_t, bool checkPalette,
                                                       uint8_t palette) const {
    const bool rgba32 = siz == 3 && fmt == 0;
    RegionCheckResult result;
    const RegionTMEM* found = nullptr;
    for (const RegionTMEM& region : regionsTMEM) {
        if (!result.syncRequired && region.dirty && overlapsWords(region, tmemStart, tmemEnd)) {
            result.syncRequired = true;
        }
        // The first region that covers the whole range decides; a tile spread over several regions
        // is not served.
        if (region.tile.valid() && region.tmemStart <= tmemStart && region.tmemEnd >= tmemEnd) {
            found = &region;
            break;
        }
    }

    auto match = [&](const RegionTMEM& region) {
        const FramebufferTile& tile = region.tile;
        bool reinterpret;
        if (siz == 2 && tile.siz == 2) {
            // 16-bit colour and 16-bit depth read each other's bits as they are.
            const bool colorAndDepth = (tile.fmt == 0 && fmt == 5) || (tile.fmt == 5 && fmt == 0);
            reinterpret = !colorAndDepth && tile.fmt != fmt;
        } else {
            // A copy with siz 1 is reinterpreted even when the formats agree.
            reinterpret = tile.siz == 1 || tile.fmt != fmt;
        }
        uint32_t width = tile.right - tile.left;
        uint32_t checkedLineWidth = lineWidth;
        // Different line widths are accepted only when the texel size explains them exactly. A
        // tile of line width 32 and siz 2 serves a request for 64 at siz 1, as 32 << 1 is 64, and
        // its width doubles; the reverse case halves it. Equal line widths with different siz are
        // refused.
        if (tile.lineWidth != lineWidth || tile.siz != siz) {
            if (tile.lineWidth < lineWidth && tile.siz > siz) {
                const uint32_t d = tile.siz - siz;
                if ((tile.lineWidth << d) != lineWidth) {
                    return false;
                }
                width <<= d;
            } else if (tile.lineWidth > lineWidth && tile.siz < siz) {
                const uint32_t d = siz - tile.siz;
                if ((lineWidth << d) != tile.lineWidth) {
                    return false;
                }
                width >>= d;
                checkedLineWidth = tile.lineWidth >> d;
            } else {
                return false;
            }
            reinterpret = true;
        }
        if (rgba32) {
            // The green and alpha halves of 32-bit texels lie 256 words up and
            // must come from the same copy.
            bool partner = false;
            for (const RegionTMEM& other : regionsTMEM) {
                partner = partner || (other.tileCopyId == region.tileCopyId &&
                                      other.tmemStart == region.tmemStart + UpperHalfWords &&
                                      other.tmemEnd == region.tmemEnd + UpperHalfWords);
            }
            if (!partner) {
                return false;
            }
        }
        // Written only after all checks passed, so a refused region leaves no partial result.
        result.tileCopyId = region.tileCopyId;
        result.width = width;
        result.height = tile.bottom - tile.top;
        result.lineWidth = checkedLineWidth;
        result.sourceSiz = tile.siz;
        result.sourceFmt = tile.fmt;
        result.reinterpret = reinterpret;
        return true;
    };
    if (found != nullptr && match(*found)) {
        return result;
    }

    // Reached only without a match. The draw then also depends on its palette words, so a dirty
    // region there calls for a sync as well.
    if (checkPalette && !result.syncRequired) {
        uint32_t paletteStart = UpperHalfWords;
        uint32_t paletteEnd = 2 * UpperHalfWords;
        if (rgba32) {
            paletteStart = tmemStart + UpperHalfWords;
            paletteEnd = tmemEnd + UpperHalfWords;
        } else if (siz == 0) {
            // With siz 0 each palette takes 16 words of the upper half: palette 3 covers 304 to
            // 320.
            paletteStart = UpperHalfWords + 16u * palette;
            paletteEnd = paletteStart + 16;
        }
        for (const RegionTMEM& region : regionsTMEM) {
            result.syncRequired =
                result.syncRequired || (region.dirty && overlapsWords(region, paletteStart, paletteEnd));
        }
    }
    return result;
}

} // namespace Lantern
