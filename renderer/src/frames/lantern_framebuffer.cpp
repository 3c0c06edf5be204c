/*
 * Moves framebuffer pixels between console memory, whose bytes are swapped within each 32-bit word
 * on the host, and buffers in plain byte order. Both copies swap whole words where the address is
 * aligned and go byte by byte elsewhere. The remaining methods keep the dither counts and change
 * flags that the framebuffer manager resets or sets.
 */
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

// The strict comparison lets the lowest index win a tie, so counts that are all zero give pattern
// 0.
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

// nativeBytes grows but does not shrink here, so the returned size, not the vector's, tells how
// many bytes are valid.
uint32_t Framebuffer::copyRAMToNativeBytes(const ConsoleRange& src, uint32_t rowCount) {
    const uint32_t size = rowCount * imageRowBytes(width);
    if (nativeBytes.size() < size) {
        if (nativeBytes.capacity() < size) {
            nativeBytes.reserve(std::max<size_t>(size, 2 * nativeBytes.capacity()));
        }
        nativeBytes.resize(size, 0);
    }
    const uint32_t copied = std::min(size, src.size);
    uint32_t i = 0;
    if (src.first == 0) {
        for (; i + 4 <= copied; i += 4) {
            uint32_t word;
            std::memcpy(&word, src.words + i, sizeof(word));
            word = byteSwap(word);
            std::memcpy(nativeBytes.data() + i, &word, sizeof(word));
        }
    }
    for (; i < copied; i++) {
        nativeBytes[i] = src.at(i);
    }
    // Rows past the end of console memory read as zero instead of keeping bytes from an earlier,
    // larger copy.
    std::fill(nativeBytes.begin() + copied, nativeBytes.begin() + size, uint8_t(0));
    return size;
}

void Framebuffer::copyNativeBytesToRAM(uint8_t* rdram, uint64_t rdramSize, const uint8_t* native, uint32_t rowWidth,
                                       uint32_t rowStart, uint32_t byteCount) const {
    const uint64_t start = addressStart + uint64_t(imageRowBytes(rowWidth)) * rowStart;
    // Rounding down to whole words keeps the index with ^ 3 inside memory: with a size of 10, byte
    // 9 would land at 10.
    const uint64_t end = rdramSize & ~uint64_t(3);
    if (start >= end) {
        return;
    }
    const uint64_t size = std::min<uint64_t>(byteCount, end - start);
    uint64_t i = 0;
    if (start % 4 == 0) {
        for (; i + 4 <= size; i += 4) {
            uint32_t word;
            std::memcpy(&word, native + i, sizeof(word));
            word = byteSwap(word);
            std::memcpy(rdram + start + i, &word, sizeof(word));
        }
    }
    // Console byte a of RAM lies at host byte a ^ 3. Bytes outside whole
    // words go one by one, so a row that starts or ends inside a word
    // leaves that word's other bytes as they were.
    for (; i < size; i++) {
        rdram[(start + i) ^ 3] = native[i];
    }
}

} // namespace Lantern
