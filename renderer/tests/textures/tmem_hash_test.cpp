// Texture identity: every hash version against XXH3 of the byte stream the
// rules say it feeds, written out here range by range.
#include <lantern/textures/lantern_tmem_hasher.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

using namespace Lantern;

namespace {

using Range = std::pair<uint32_t, uint32_t>; // [first, last) of TMEM bytes
using Ranges = std::vector<Range>;

struct Case {
    const char* name;
    LoadTile tile;
    uint16_t width;
    uint16_t height;
    uint32_t tlut;
    std::function<void(uint8_t*)> fill;
    std::function<Ranges(uint32_t version)> ranges;
};

void randomFill(uint8_t* tmem) {
    std::mt19937 random(7);
    for (uint32_t i = 0; i < 4096; i++) {
        tmem[i] = uint8_t(random());
    }
}

LoadTile tileOf(uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmem, uint8_t palette = 0) {
    LoadTile tile{};
    tile.fmt = fmt;
    tile.siz = siz;
    tile.line = line;
    tile.tmem = tmem;
    tile.palette = palette;
    return tile;
}

// The stream: the listed TMEM bytes, then width, height, tlut, line, siz
// and fmt as little-endian values of 2, 2, 4, 2, 1 and 1 bytes.
uint64_t referenceHash(const uint8_t* tmem, const Case& c, const Ranges& ranges) {
    std::vector<uint8_t> stream;
    for (const auto& [first, last] : ranges) {
        stream.insert(stream.end(), tmem + first, tmem + last);
    }
    const auto little = [&stream](uint64_t value, int bytes) {
        for (int i = 0; i < bytes; i++) {
            stream.push_back(uint8_t(value >> (8 * i)));
        }
    };
    little(c.width, 2);
    little(c.height, 2);
    little(c.tlut, 4);
    little(c.tile.line, 2);
    little(c.tile.siz, 1);
    little(c.tile.fmt, 1);
    return XXH3_64bits(stream.data(), stream.size());
}

const Case cases[] = {
    {"rows that touch", tileOf(0, 2, 2, 0), 8, 4, 0, randomFill,
     [](uint32_t) {
         return Ranges{{0, 64}};
     }},
    {"rows apart", tileOf(0, 2, 2, 4), 4, 3, 0, randomFill,
     [](uint32_t v) {
         return v < 2 ? Ranges{{32, 72}} : Ranges{{32, 40}, {48, 56}, {64, 72}};
     }},
    // Six bytes a row: on the odd row the partial word's bytes lie in the
    // second half of the exchanged word from version 4 on.
    {"partial words on odd rows", tileOf(0, 2, 2, 0), 3, 2, 0, randomFill,
     [](uint32_t v) {
         if (v < 2) {
             return Ranges{{0, 22}};
         }
         return v < 4 ? Ranges{{0, 6}, {16, 22}} : Ranges{{0, 6}, {16, 18}, {20, 24}};
     }},
    {"32-bit in both halves", tileOf(0, 3, 1, 0), 2, 2, 0, randomFill,
     [](uint32_t v) {
         if (v < 2) {
             return Ranges{{0, 12}, {2048, 2060}};
         }
         return v < 4 ? Ranges{{0, 4}, {8, 12}, {2048, 2052}, {2056, 2060}}
                      : Ranges{{0, 4}, {12, 16}, {2048, 2052}, {2060, 2064}};
     }},
    // Eight bytes before the end of a 2048-byte half, 24 long: wraps to 0.
    {"wrap at the end of a half", tileOf(0, 3, 1, 255), 4, 3, 0, randomFill,
     [](uint32_t) {
         return Ranges{{2040, 2048}, {0, 16}, {4088, 4096}, {2048, 2064}};
     }},
    // A 4-bit palette texture using entries 0 and 15 only.
    {"4-bit palette, two entries", tileOf(2, 0, 1, 0, 3), 16, 1, 0x8000,
     [](uint8_t* tmem) {
         randomFill(tmem);
         const uint8_t texels[8] = {0x0F, 0xF0, 0x00, 0xFF, 0x0F, 0x0F, 0xF0, 0x00};
         std::copy(texels, texels + 8, tmem);
     },
     [](uint32_t v) {
         const uint32_t base = 2048 + 3 * 128;
         return v < 5 ? Ranges{{0, 8}, {base, base + 128}} : Ranges{{0, 8}, {base, base + 8}, {base + 120, base + 128}};
     }},
    // An 8-bit texture using all 256 entries: four 512-byte blocks.
    {"8-bit palette, every entry", tileOf(2, 1, 32, 0), 256, 1, 0xC000,
     [](uint8_t* tmem) {
         randomFill(tmem);
         for (uint32_t i = 0; i < 256; i++) {
             tmem[i] = uint8_t(i);
         }
     },
     [](uint32_t v) {
         return v < 5 ? Ranges{{0, 256}, {2048, 4096}}
                      : Ranges{{0, 256}, {2048, 2560}, {2560, 3072}, {3072, 3584}, {3584, 4096}};
     }},
    // With a palette only the lower 2048 bytes hold texels from version 3
    // on, so this range wraps there instead of running into the palette.
    {"palette textures wrap at 2048", tileOf(2, 1, 8, 200), 64, 8, 0x8000,
     [](uint8_t* tmem) {
         randomFill(tmem);
         std::fill(tmem, tmem + 2048, uint8_t(5));
     },
     [](uint32_t v) {
         if (v < 3) {
             return Ranges{{1600, 2112}, {2048, 4096}};
         }
         return v < 5 ? Ranges{{1600, 2048}, {0, 64}, {2048, 4096}} : Ranges{{1600, 2048}, {0, 64}, {2088, 2096}};
     }},
};

} // namespace

TEST(TMEMHashTest, EveryVersionHashesTheBytesItsRulesName) {
    for (const Case& c : cases) {
        uint8_t tmem[4096];
        c.fill(tmem);
        for (uint32_t version = 0; version <= TMEMHasher::CurrentHashVersion; version++) {
            EXPECT_EQ(TMEMHasher::hash(tmem, c.tile, c.width, c.height, c.tlut, version),
                      referenceHash(tmem, c, c.ranges(version)))
                << c.name << ", version " << version;
        }
    }
}

TEST(TMEMHashTest, ParametersAndPlacementChangeTheHash) {
    uint8_t tmem[4096];
    randomFill(tmem);
    const LoadTile base = tileOf(0, 2, 2, 0);
    const uint64_t hash = TMEMHasher::hash(tmem, base, 8, 4, 0, 5);
    LoadTile other = base;
    other.fmt = 3;
    EXPECT_NE(TMEMHasher::hash(tmem, other, 8, 4, 0, 5), hash);
    EXPECT_NE(TMEMHasher::hash(tmem, base, 8, 5, 0, 5), hash);
    EXPECT_NE(TMEMHasher::hash(tmem, base, 8, 4, 0x8000, 5), hash);

    // The same image loaded at another TMEM word hashes the same.
    uint8_t moved[4096] = {};
    std::copy(tmem, tmem + 64, moved + 800);
    LoadTile placed = base;
    placed.tmem = 100;
    EXPECT_EQ(TMEMHasher::hash(moved, placed, 8, 4, 0, 5), hash);
}

TEST(TMEMHashTest, RawHashesCoverTheirRangeAndItsPlace) {
    uint8_t tmem[4096];
    randomFill(tmem);
    std::vector<uint8_t> stream(tmem + 2048, tmem + 2048 + 256);
    stream.insert(stream.end(), {0x00, 0x08, 0x00, 0x01});
    EXPECT_EQ(TMEMHasher::hashRaw(tmem, 2048, 256), XXH3_64bits(stream.data(), stream.size()));
}
