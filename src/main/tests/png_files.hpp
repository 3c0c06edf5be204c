// The PNG files a program wrote, as tests read them back: the ones in a
// folder, by name, and their pixels.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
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

// Whether the files, sorted, are the three report pictures of one press of
// the report chord: "report ", one time stamp, and 1, 2, 3.
inline testing::AssertionResult are_report_pictures(const std::vector<std::filesystem::path>& files) {
    if (files.size() != 3)
        return testing::AssertionFailure() << files.size() << " files";
    std::smatch stamp;
    const std::string first = files[0].filename().string();
    if (!std::regex_match(first, stamp, std::regex(R"(report (\d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d) 1\.png)")))
        return testing::AssertionFailure() << first;
    for (size_t n = 1; n < files.size(); n++) {
        const std::string expected = "report " + stamp[1].str() + " " + std::to_string(n + 1) + ".png";
        if (files[n].filename().string() != expected)
            return testing::AssertionFailure() << files[n].filename() << " after " << first;
    }
    return testing::AssertionSuccess();
}

} // namespace quarn_test
