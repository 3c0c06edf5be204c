// One emulated framebuffer: where it lies in console memory, its pixel size
// and width, what the GPU last drew into it and when, and what the CPU
// rewrote of it since.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct Framebuffer {
    enum class Type : uint32_t {
        None = 0,
        Color = 1,
        Depth = 2,
    };

    // The colour-image format that marks a write of the depth image.
    static constexpr uint8_t DepthWriteFmt = 5;

    uint32_t addressStart = 0;
    uint32_t addressEnd = 0; // one past the last byte of the latest height
    uint8_t siz = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxHeight = 0;  // since the last tracking reset; 0: not drawn since
    uint32_t loadedRows = 0; // rows already loaded from RAM into the render target
    std::vector<uint8_t> nativeBytes;
    FixedRect lastWriteRect;
    uint8_t lastWriteFmt = 0;
    Type lastWriteType = Type::None;
    uint64_t lastWriteTimestamp = 0;
    uint32_t modifiedBytes = 0; // rewritten by the CPU since the GPU drew
    uint32_t ramBytes = 0;      // tracked bytes from addressStart; only grows
    uint64_t ramHash = 0;
    std::array<uint32_t, 4> ditherPatterns = {};
    // Tile hash to tile-copy id, valid while both stamps below still match
    // the manager's used counter and this framebuffer's last write.
    std::unordered_map<uint64_t, uint64_t> tileCopyIds;
    uint64_t tileCopiesUsedTimestamp = 0;
    uint64_t tileCopiesWriteTimestamp = 0;
    bool widthChanged = false;
    bool sizChanged = false;
    bool rdramChanged = false;
    bool displayed = false;
    bool usedAsDepth = false;

    Framebuffer() {
        tileCopyIds.max_load_factor(1.0f);
        lastWriteRect.reset();
    }

    uint32_t imageRowBytes(uint32_t rowWidth) const { return (rowWidth << siz) >> 1; }
    bool contains(uint32_t start, uint32_t end) const { return start >= addressStart && end <= addressEnd; }
    bool overlaps(uint32_t start, uint32_t end) const { return addressStart < end && addressEnd > start; }
    void discardLastWrite();
    bool isLastWriteDifferent(Type type) const { return lastWriteType != Type::None && lastWriteType != type; }
    // The dither mode drawn with most often; the lowest wins a tie.
    uint32_t bestDitherPattern() const;
    void addDitherPatterns(const uint32_t counts[4]);
    void clearChanged();
    // Copies rowCount rows starting at the RAM row src points at into
    // nativeBytes in console byte order (each 32-bit word reversed); a tail
    // shorter than a word is not copied. Returns the bytes copied.
    uint32_t copyRAMToNativeBytes(const uint8_t* src, uint32_t rowCount);
    // Writes rows [rowStart, rowEnd) held in console byte order in native
    // back to RAM as host-order words. A write shorter than a word leaves
    // the word's other bytes as they were.
    void copyNativeBytesToRAM(uint8_t* rdram, const uint8_t* native, uint32_t rowStart, uint32_t rowEnd) const;
};

} // namespace Lantern
