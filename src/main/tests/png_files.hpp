// The PNG files a program wrote, as tests read them back: the ones in a
// folder, by name, and their pixels.
#pragma once

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quarn_test {

inline std::vector<std::filesystem::path> pngs_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Three bytes a pixel, rows top to bottom; width 0 when the file is not a
// picture (yet).
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

inline DecodedPng decode_png(const std::filesystem::path& path) {
    DecodedPng decoded;
    int components = 0;
    stbi_uc* rgb = stbi_load(path.c_str(), &decoded.width, &decoded.height, &components, 3);
    if (rgb != nullptr) {
        decoded.rgb.assign(rgb, rgb + size_t(decoded.width) * size_t(decoded.height) * 3);
        stbi_image_free(rgb);
    }
    return decoded;
}

} // namespace quarn_test
