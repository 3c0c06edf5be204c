#include "lantern/frames/lantern_framebuffer.hpp"

#include <algorithm>
#include <cstring>

namespace Lantern {

namespace {

uint32_t byteSwap(uint32_t word) { return __builtin_bswap32(word); }

} // namespace

void Framebuffer::discardLastWrite() {
    lastWriteType = Type::None;
    lastWriteRect.reset();
}

uint32_t Framebuffer::bestDitherPattern() const {
    uint32_t best = 0;
    for (uint32_t i = 1; i < ditherPatterns.size(); i++) {
        if (ditherPatterns[i] > ditherPatterns[best]) {
            best = i;
        }
    }
    return best;
}

void Framebuffer::addDitherPatterns(const uint32_t counts[4]) {
    for (uint32_t i = 0; i < ditherPatterns.size(); i++) {
        ditherPatterns[i] += counts[i];
    }
}

void Framebuffer::clearChanged() {
    widthChanged = false;
    sizChanged = false;
    rdramChanged = false;
}

uint32_t Framebuffer::copyRAMToNativeBytes(const uint8_t* src, uint32_t rowCount) {
    const uint32_t size = rowCount * imageRowBytes(width);
    if (nativeBytes.size() < size) {
        if (nativeBytes.capacity() < size) {
            nativeBytes.reserve(std::max<size_t>(size, 2 * nativeBytes.capacity()));
        }
        nativeBytes.resize(size, 0);
    }
    for (uint32_t i = 0; i < size / 4; i++) {
        uint32_t word;
        std::memcpy(&word, src + 4 * i, sizeof(word));
        word = byteSwap(word);
        std::memcpy(nativeBytes.data() + 4 * i, &word, sizeof(word));
    }
    return size;
}

void Framebuffer::copyNativeBytesToRAM(uint8_t* rdram, const uint8_t* native, uint32_t rowStart,
                                       uint32_t rowEnd) const {
    const uint32_t rowBytes = imageRowBytes(width);
    uint8_t* dst = rdram + size_t(rowBytes) * rowStart;
    const uint32_t size = rowBytes * (rowEnd - rowStart);
    if (size >= 4) {
        for (uint32_t i = 0; i < size / 4; i++) {
            uint32_t word;
            std::memcpy(&word, native + 4 * i, sizeof(word));
            word = byteSwap(word);
            std::memcpy(dst + 4 * i, &word, sizeof(word));
        }
        return;
    }
    // Console byte i of a word lies at host byte i ^ 3.
    for (uint32_t i = 0; i < size; i++) {
        dst[i ^ 3] = native[i];
    }
}

} // namespace Lantern
