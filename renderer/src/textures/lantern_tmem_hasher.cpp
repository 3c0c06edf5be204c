/*
 * Computes the 64-bit hash that identifies a texture by the TMEM bytes it reads, the palette bytes
 * it needs and its shape. hash turns the tile into byte ranges, hashRange splits those at the wrap
 * and on odd rows, and TMEMStream feeds them to XXH3 while noting the palette entries used. Texels
 * have to be fed before the palette, because from version 5 on the noted entries decide which
 * palette bytes count. The version selects the rules, so changing what an existing version feeds
 * changes its hashes.
 */
#include "lantern/textures/lantern_tmem_hasher.hpp"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <algorithm>

namespace Lantern {

namespace {

constexpr uint32_t tmemBytes = 4096;

// Feeds TMEM byte ranges into one streaming hash and keeps the set of
// palette entries the fed texels use.
class TMEMStream {
public:
    TMEMStream(const uint8_t* tmem_, bool fourBit_, bool markPalette_)
        : tmem(tmem_), fourBit(fourBit_), markPalette(markPalette_) {
        XXH3_INITSTATE(&state);
        XXH3_64bits_reset(&state);
    }

    // Feeds n bytes from TMEM byte (half | x). The callers' ranges stay
    // inside TMEM; anything beyond its end is never read.
    void feedTexels(uint32_t half, uint32_t x, uint32_t n) {
        // The OR acts as an addition: half is 0 or 2048, and where it is 2048, x stays below that.
        const uint32_t start = half | x;
        if (start >= tmemBytes) {
            return;
        }
        n = std::min(n, tmemBytes - start);
        feed(tmem + start, n);
        if (markPalette) {
            for (uint32_t i = 0; i < n; i++) {
                mark(tmem[start + i]);
            }
        }
    }

    void feedPalette(uint32_t x, uint32_t n) {
        if (x < tmemBytes) {
            feed(tmem + x, std::min(n, tmemBytes - x));
        }
    }

    void feed(const void* bytes, size_t n) { XXH3_64bits_update(&state, bytes, n); }

    template <typename T>
    void feedValue(T value) {
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); i++) {
            // Lowest byte first whatever the host's byte order: a 16-bit 0x0140 is fed as 40 01.
            // The width of the type sets how many bytes enter the hash, so changing a field's type
            // changes the result.
            bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
        }
        feed(bytes, sizeof(T));
    }

    uint64_t digest() { return XXH3_64bits_digest(&state); }

    uint64_t usage[4] = {};

private:
    void mark(uint8_t texel) {
        // A byte holds two texels: 0x3A marks entries 10 and 3. An 8-bit texel of 133 sets bit 5
        // of word 2.
        if (fourBit) {
            usage[0] |= (uint64_t(1) << (texel & 15)) | (uint64_t(1) << (texel >> 4));
        } else {
            usage[texel >> 6] |= uint64_t(1) << (texel & 63);
        }
    }

    const uint8_t* tmem;
    bool fourBit;
    bool markPalette;
    XXH3_state_t state;
};

struct RangeContext {
    TMEMStream& stream;
    uint32_t size;
    uint32_t version;
};

void hashRange(const RangeContext& context, uint32_t a, uint32_t half, uint64_t n, bool oddRow) {
    TMEMStream& stream = context.stream;
    const uint32_t size = context.size;
    if (a + n > size) {
        stream.feedTexels(half, a, size - a);
        // With size 2048, a 2000 and n 100, 48 bytes come from the end and 52 from the start. The
        // limit of a keeps a long range from feeding any byte twice.
        n = std::min<uint64_t>(a, n - (size - a));
        a = 0;
    }
    if (oddRow && context.version >= 4) {
        // Odd rows hold each word with its halves exchanged, so the first
        // bytes of a partial last word lie in its second half.
        if (n >= 8) {
            const uint32_t whole = uint32_t(n - n % 8);
            stream.feedTexels(half, a, whole);
            a += whole;
            n %= 8;
        }
        const uint32_t r = uint32_t(n);
        // Six bytes feed two at a and four at a + 4; three bytes feed only the three at a + 4.
        if (r >= 5) {
            stream.feedTexels(half, a, r - 4);
            stream.feedTexels(half, a + 4, 4);
        } else if (r >= 1) {
            stream.feedTexels(half, a + 4, r);
        }
        return;
    }
    stream.feedTexels(half, a, uint32_t(n));
}

// The palette block of one usage word: whole when every entry is used,
// nothing when none is, else each used entry (8 bytes in TMEM) in order.
void feedUsedEntries(TMEMStream& stream, uint64_t usage, uint32_t base) {
    if (usage == ~uint64_t(0)) {
        stream.feedPalette(base, 512);
        return;
    }
    for (uint32_t b = 0; b < 64; b++) {
        if (usage & (uint64_t(1) << b)) {
            stream.feedPalette(base + 8 * b, 8);
        }
    }
}

} // namespace

uint64_t TMEMHasher::hash(const uint8_t* tmem, const LoadTile& tile, uint16_t width, uint16_t height, uint32_t tlut,
                          uint32_t version) {
    const bool rgba32 = tile.fmt == 0 && tile.siz == 3;
    const bool usesTLUT = tlut != 0;
    const bool fourBit = tile.siz == 0;
    // RGBA32 keeps half of each texel in either half of TMEM, and palettes occupy the upper half,
    // so texels wrap within 2048 bytes in those cases. The size must be a power of two for the
    // mask to work.
    const uint32_t size = (rgba32 || (usesTLUT && version > 2)) ? 2048 : 4096;
    const uint32_t mask = size - 1;
    const uint32_t bits = uint32_t(width) << (rgba32 ? 2 : (tile.siz & 3));
    // The width is first counted in half bytes: 32 texels of siz 0 give 16 bytes, of siz 2 give
    // 64. RGBA32 counts 2 bytes per texel for each half.
    const uint32_t rowBytes = std::max<uint32_t>(bits, 2) >> 1;
    const uint32_t stride = uint32_t(tile.line) * 8;
    const uint32_t start = (uint32_t(tile.tmem) * 8) & mask;

    TMEMStream stream(tmem, fourBit, version >= 5 && usesTLUT);
    const RangeContext context = {stream, size, version};
    if (version < 2 || stride <= rowBytes) {
        // The last row adds only its own bytes: 64-byte rows at stride 64 and height 32 give 2048.
        // A height of 0 can make this negative, hence the clamp.
        const int64_t length = int64_t(rowBytes) + int64_t(stride) * (int64_t(height) - 1);
        const uint64_t n = uint64_t(std::max<int64_t>(length, 0));
        hashRange(context, start, 0, n, false);
        if (rgba32) {
            hashRange(context, start, 2048, n, false);
        }
    } else {
        const uint32_t halves = rgba32 ? 2 : 1;
        for (uint32_t h = 0; h < halves; h++) {
            for (uint32_t row = 0; row < height; row++) {
                // Going row by row leaves out the bytes between rows, so unrelated data there does
                // not change the hash.
                hashRange(context, (start + row * stride) & mask, h * 2048, rowBytes, row & 1);
            }
        }
    }

    if (usesTLUT) {
        // The palette field has four bits on the console.
        const uint32_t paletteBase = fourBit ? 2048 + (tile.palette & 15) * 128 : 2048;
        if (version < 5) {
            stream.feedPalette(paletteBase, fourBit ? 128 : 2048);
        } else if (fourBit && stream.usage[0] == 0xFFFF) {
            stream.feedPalette(paletteBase, 128);
        } else {
            const uint32_t words = fourBit ? 1 : 4;
            for (uint32_t w = 0; w < words; w++) {
                feedUsedEntries(stream, stream.usage[w], paletteBase + 512 * w);
            }
        }
    }

    // Equal bytes read with another shape or format must hash differently. The TMEM address is not
    // fed, so the same texels loaded elsewhere can share a hash.
    stream.feedValue(width);
    stream.feedValue(height);
    stream.feedValue(tlut);
    stream.feedValue(tile.line);
    stream.feedValue(tile.siz);
    stream.feedValue(tile.fmt);
    return stream.digest();
}

// Hashes a plain byte range, cut at the end of TMEM without wrapping. The offset and the requested
// count are part of the result.
uint64_t TMEMHasher::hashRaw(const uint8_t* tmem, uint16_t offset, uint16_t byteCount) {
    TMEMStream stream(tmem, false, false);
    stream.feedPalette(offset, byteCount);
    stream.feedValue(offset);
    stream.feedValue(byteCount);
    return stream.digest();
}

} // namespace Lantern
