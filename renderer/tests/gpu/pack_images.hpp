// Images for texture packs made in the tests: a PNG of patterned RGBA
// pixels and a 64 x 32 BC1 DDS with two levels.
#pragma once

#include "../dds_builder.hpp"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace lantern_test {

inline std::vector<uint8_t> pngFile(uint32_t width, uint32_t height) {
    const std::vector<uint8_t> pixels = patternBytes(size_t(width) * height * 4, 3);
    std::vector<uint8_t> bytes;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, int(width), int(height), 4, pixels.data(), int(width) * 4);
    return bytes;
}

inline std::vector<uint8_t> ddsFile() {
    DDSFile dds;
    dds.width = 64;
    dds.height = 32;
    dds.mips = 2;
    dds.fourCC = DDSFile::fourCCOf("DXT1");
    dds.data = patternBytes(16 * 8 * 8 + 8 * 4 * 8, 4);
    return dds.build();
}

} // namespace lantern_test
