// One emulated framebuffer: where it lies in console memory, its pixel size
// and width, what the GPU last drew into it and when, and what the CPU
// rewrote of it since.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/frames/lantern_framebuffer_storage.hpp"
#include "lantern/render/lantern_native_target.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct RenderTarget;
struct RenderWorker;
class ShaderLibrary;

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
    NativeTarget nativeTarget;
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
    // Copies rowCount rows from src, which starts at the first of them, into
    // nativeBytes in console byte order. Rows src does not hold wholly are
    // completed with zeros. Returns the bytes of the rows.
    uint32_t copyRAMToNativeBytes(const ConsoleRange& src, uint32_t rowCount);
    // Writes byteCount bytes held in console byte order in native, from row
    // rowStart of rows rowWidth pixels wide, back to console memory (rdram,
    // of rdramSize bytes) as host-order words. Bytes of a word the rows
    // cover only in part are placed one by one, and the word's other bytes
    // stay as they were; bytes past the end of console memory are dropped.
    void copyNativeBytesToRAM(uint8_t* rdram, uint64_t rdramSize, const uint8_t* native, uint32_t rowWidth,
                              uint32_t rowStart, uint32_t byteCount) const;

    // Hands rowCount rows from src, which starts at row rowStart, to the
    // native target, which decodes them into the change. Returns the pixels
    // to treat as changed: all of them when invalidateTargets is set.
    uint32_t copyRAMToNativeAndChanges(RenderWorker* worker, FramebufferChange& change, const ConsoleRange& src,
                                       uint32_t rowStart, uint32_t rowCount, uint8_t fmt, bool invalidateTargets,
                                       const ShaderLibrary* shaderLibrary);
    // A change of the pool holding the rows, or null when no pixel changed
    // or the rows hold no byte.
    FramebufferChange* readChangeFromBytes(RenderWorker* worker, FramebufferChangePool& pool, Type type, uint8_t fmt,
                                           const ConsoleRange& bytes, uint32_t rowStart, uint32_t rowCount,
                                           const ShaderLibrary* shaderLibrary);
    // The same from the snapshot of row rowStart taken at or before the
    // pair; null when there is none.
    FramebufferChange* readChangeFromStorage(RenderWorker* worker, const FramebufferStorage& storage,
                                             FramebufferChangePool& pool, Type type, uint8_t fmt, uint32_t pairIndex,
                                             uint32_t rowStart, uint32_t rowCount, const ShaderLibrary* shaderLibrary);
    // Records converting rows of the target into console format, dithered
    // with the pattern drawn with most often.
    void copyRenderTargetToNative(RenderWorker* worker, RenderTarget* target, uint32_t rowWidth, uint32_t rowStart,
                                  uint32_t rowEnd, uint8_t fmt, uint32_t ditherRandomSeed,
                                  const ShaderLibrary* shaderLibrary);
    // Writes rows the GPU converted, once its work completed, into console
    // memory (rdram, of rdramSize bytes) as host-order words; a write
    // shorter than a word keeps the word's other bytes, and nothing goes
    // past the end of console memory.
    void copyNativeToRAM(uint8_t* rdram, uint64_t rdramSize, uint32_t rowWidth, uint32_t rowStart, uint32_t rowEnd);
};

} // namespace Lantern
