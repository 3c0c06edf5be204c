// DDS files made byte by byte: the 128-byte legacy header, optionally the
// DX10 extension, then the data as given.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace lantern_test {

struct DDSFile {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t mips = 1;
    // Legacy pixel format: a four-character code, or RGB masks when 0.
    uint32_t fourCC = 0;
    uint32_t bitCount = 0;
    uint32_t masks[4] = {};
    uint32_t caps2 = 0;
    // DX10 extension, written when dxgiFormat is not 0.
    uint32_t dxgiFormat = 0;
    uint32_t dx10Dimension = 3;
    uint32_t dx10Misc = 0;
    uint32_t arraySize = 1;
    std::vector<uint8_t> data;

    std::vector<uint8_t> build() const {
        std::vector<uint8_t> out;
        const auto u32 = [&](uint32_t value) {
            for (int i = 0; i < 4; i++) {
                out.push_back(uint8_t(value >> (8 * i)));
            }
        };
        const bool dx10 = dxgiFormat != 0;
        u32(0x20534444);
        u32(124);
        u32(0x1 | 0x2 | 0x4 | 0x1000 | (mips > 1 ? 0x20000 : 0));
        u32(height);
        u32(width);
        u32(0);
        u32(depth);
        u32(mips);
        for (int i = 0; i < 11; i++) {
            u32(0);
        }
        u32(32);
        const bool useFourCC = dx10 || fourCC != 0;
        u32(useFourCC ? 0x4 : 0x40 | (masks[3] ? 0x1 : 0));
        u32(dx10 ? fourCCOf("DX10") : fourCC);
        u32(bitCount);
        for (const uint32_t mask : masks) {
            u32(mask);
        }
        u32(0x1000);
        u32(caps2);
        u32(0);
        u32(0);
        u32(0);
        if (dx10) {
            u32(dxgiFormat);
            u32(dx10Dimension);
            u32(dx10Misc);
            u32(arraySize);
            u32(0);
        }
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

    static uint32_t fourCCOf(const char* text) {
        uint32_t value;
        std::memcpy(&value, text, 4);
        return value;
    }
};

// Bytes whose every position differs from its neighbours.
inline std::vector<uint8_t> patternBytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; i++) {
        bytes[i] = uint8_t(i * 31 + seed * 7 + (i >> 8));
    }
    return bytes;
}

} // namespace lantern_test
