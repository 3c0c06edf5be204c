// The recording side of tile copies: which rectangle of a framebuffer a
// texture load reads, and the ids under which the render side keeps the
// copies of such rectangles.
#include "lantern/frames/lantern_framebuffer_manager.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// Bytes of one pixel; 0 for 4-bit pixels, two to a byte.
uint32_t bytesPerPixel(uint8_t siz) {
    switch (siz) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 4;
    }
}

uint32_t alignTo32(uint32_t value) { return (value + 31) & ~31u; }

} // namespace

bool FramebufferManager::makeFramebufferTile(const Framebuffer* f, uint32_t start, uint32_t end, uint32_t lineWidth,
                                             uint32_t rows, FramebufferTile& tile) const {
    const uint64_t rowBytes = f->imageRowBytes(f->width);
    if (rowBytes == 0) {
        return false;
    }
    // A range starting before the framebuffer moves into it by whole rows.
    uint64_t a = start;
    if (a < f->addressStart) {
        a += (uint64_t(f->addressStart) - a + rowBytes - 1) / rowBytes * rowBytes;
    }
    if (end <= a || a >= f->addressEnd) {
        return false;
    }
    const uint64_t offset = a - f->addressStart;
    const uint64_t lastRow = (std::min<uint64_t>(f->addressEnd, end) - f->addressStart + rowBytes - 1) / rowBytes;
    const uint32_t pixelBytes = bytesPerPixel(f->siz);
    if (pixelBytes == 0 ? offset != 0 : offset % pixelBytes != 0) {
        return false;
    }
    // 4-bit rows hold two pixels a byte and always start at column 0.
    const uint32_t shift4 = f->siz == 0 ? 1 : 0;
    const uint64_t step = std::max<uint32_t>(pixelBytes, 1);
    const uint64_t row = offset / rowBytes;
    const uint64_t col = offset % rowBytes;
    const uint64_t left = (col / step) << shift4;
    uint64_t right = lineWidth != 0 ? left + lineWidth : (col / step + (rowBytes - col) / step) << shift4;
    uint64_t bottom;
    if (rows != 0) {
        bottom = row + rows;
    } else {
        const uint64_t length = end - a;
        const uint64_t count = length < rowBytes ? 1 : length / rowBytes;
        // Several rows that do not start at a row start are no rectangle.
        if (col != 0 && count > 1) {
            return false;
        }
        bottom = row + count;
    }
    right = std::min<uint64_t>(f->width, right);
    bottom = std::min({lastRow, uint64_t(f->height), bottom});
    if (bottom <= row || right <= left) {
        return false;
    }
    tile.left = uint32_t(left);
    tile.top = uint32_t(row);
    tile.right = uint32_t(right);
    tile.bottom = uint32_t(bottom);
    tile.lineWidth = lineWidth != 0 ? lineWidth : uint32_t(right - left);
    tile.address = f->addressStart;
    tile.siz = f->siz;
    tile.fmt = f->lastWriteFmt;
    tile.ditherPattern = f->bestDitherPattern();
    return true;
}

uint64_t FramebufferManager::findTileCopyId(uint32_t width, uint32_t height) {
    const uint32_t alignedWidth = alignTo32(width);
    const uint32_t alignedHeight = alignTo32(height);
    uint64_t largest = 0;
    for (auto& [id, copy] : tileCopies) {
        largest = std::max(largest, id);
        // A copy without a texture (the recording side makes none) is
        // matched by the size it was asked for, so that the same loads frame
        // after frame reuse their ids instead of adding copies without end.
        const bool textured = copy.textureWidth != 0;
        const uint32_t copyWidth = textured ? copy.textureWidth : alignTo32(copy.usedWidth);
        const uint32_t copyHeight = textured ? copy.textureHeight : alignTo32(copy.usedHeight);
        if (copy.usedTimestamp != usedTimestamp && copyWidth == alignedWidth && copyHeight == alignedHeight) {
            copy.usedWidth = width;
            copy.usedHeight = height;
            copy.usedTimestamp = usedTimestamp;
            return id;
        }
    }
    const uint64_t id = largest + 1;
    TileCopy& copy = tileCopies[id];
    copy.id = id;
    copy.usedWidth = width;
    copy.usedHeight = height;
    copy.usedTimestamp = usedTimestamp;
    return id;
}

FramebufferOperation FramebufferManager::makeTileCopyTMEM(uint64_t id, const FramebufferTile& tile) const {
    FramebufferOperation op;
    op.type = FramebufferOperation::Type::TileCopyTMEM;
    op.address = tile.address;
    op.id = id;
    op.tile = tile;
    return op;
}

FramebufferOperation
FramebufferManager::makeTileReintepretation(uint64_t sourceId, uint8_t sourceSiz, uint8_t sourceFmt,
                                            uint64_t destinationId, uint8_t destinationSiz, uint8_t destinationFmt,
                                            bool applyScaleX, bool applyScaleY, const uint32_t texelShift[2],
                                            const uint32_t texelMask[2], uint64_t tlutHash, uint32_t tlutLast) const {
    FramebufferOperation op;
    op.type = FramebufferOperation::Type::TileReinterpretation;
    FramebufferOperation::Reinterpretation& r = op.reinterpret;
    r.sourceId = sourceId;
    r.sourceSiz = sourceSiz;
    r.sourceFmt = sourceFmt;
    r.destinationId = destinationId;
    r.destinationSiz = destinationSiz;
    r.destinationFmt = destinationFmt;
    r.applyScaleX = applyScaleX;
    r.applyScaleY = applyScaleY;
    r.texelShift[0] = texelShift[0];
    r.texelShift[1] = texelShift[1];
    r.texelMask[0] = texelMask[0];
    r.texelMask[1] = texelMask[1];
    r.tlutHash = tlutHash;
    r.tlutLast = tlutLast;
    return op;
}

} // namespace Lantern
