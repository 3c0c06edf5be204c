// The own rasteriser (the Windows build's) drawn against librsvg (the Linux
// build's) on the UI's own icons, and on shapes whose coverage follows from
// their geometry.
#include "svg_picture.hpp"
#include "svg_rasteriser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace doc {
namespace {

// A file that cannot be opened reads as an empty string; binary mode keeps the bytes unchanged.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Pixels are four bytes each, row after row without padding, alpha last: at size 16, pixel (4, 4)
// is byte (4 * 16 + 4) * 4 + 3 = 275. Indices are not checked, so the tests assert the buffer's
// size first.
double alpha_at(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] / 255.0;
}

// The largest difference of mean coverage over 4 x 4 blocks: edges may be
// smoothed apart by a pixel's fraction, a misplaced or missing stroke is not.
double largest_block_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int size) {
    // Differences keep their sign until a block is summed, so coverage shifted between neighbours
    // inside one block cancels out, while a missing run of four opaque pixels leaves 4 / 16 =
    // 0.25. `size` must be a multiple of 4, or the last blocks would reach past the row.
    double largest = 0;
    for (int by = 0; by < size; by += 4)
        for (int bx = 0; bx < size; bx += 4) {
            double sum = 0;
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x)
                    sum += alpha_at(a, size, x, y) - alpha_at(b, size, x, y);
            largest = std::max(largest, std::fabs(sum) / 16);
        }
    return largest;
}

TEST(SvgRasteriser, DrawsTheUiIconsAsLibrsvgDoes) {
    const std::filesystem::path icons = std::filesystem::path(DOCUMENT_ICONS);
    int drawn = 0;
    for (const auto& entry : std::filesystem::directory_iterator(icons)) {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string text = read_text(entry.path());
        // 24 is the icons' own size; 64 scales them by 8/3, which is no whole number.
        for (const int size : {24, 64}) {
            std::string error;
            const std::vector<uint8_t> reference = draw_svg_picture(entry.path().string(), {size, size}, error);
            ASSERT_EQ(reference.size(), static_cast<size_t>(size * size * 4)) << entry.path() << error;
            const std::vector<uint8_t> own = svg::rasterise(text, size, size);
            ASSERT_EQ(own.size(), reference.size()) << entry.path();
            // 0.08 of a block is 1.28 fully covered pixels out of 16.
            EXPECT_LT(largest_block_difference(own, reference, size), 0.08) << entry.path() << " at " << size;
            // White icons stay white wherever they cover.
            for (size_t i = 0; i < own.size(); i += 4) {
                // Red must be 255 at partial alpha too, so colour is not multiplied by alpha:
                // white at alpha 128 would then read about 128. Fainter pixels are passed over.
                if (own[i + 3] > 32) {
                    ASSERT_EQ(own[i], 255) << entry.path();
                }
            }
        }
        const std::optional<svg::Size> intrinsic = svg::intrinsic_size(text);
        ASSERT_TRUE(intrinsic.has_value());
        EXPECT_EQ(intrinsic->width, 24);
        EXPECT_EQ(intrinsic->height, 24);
        ++drawn;
    }
    // Without this count, a folder holding no .svg files would pass with nothing compared.
    EXPECT_GE(drawn, 10);
}

TEST(SvgRasteriser, CoverageFollowsTheGeometry) {
    struct Case {
        const char* name;
        const char* document;
        double covered; // share of the 16 x 16 picture
    };
    // The line covers 12 x 2 = 24 pixels, and round caps add two half circles of radius 1. Both
    // squares of the ring run the same way round, so the nonzero rule would fill all 256 pixels;
    // even-odd leaves the 8 x 8 hole. The scaled view box doubles each unit, turning 4 x 8 into 8
    // x 16 pixels.
    const Case cases[] = {
        {"filled square", R"(<svg viewBox="0 0 16 16"><rect x="4" y="4" width="8" height="8" fill="#fff"/></svg>)",
         64.0 / 256},
        {"relative path", R"(<svg viewBox="0 0 16 16"><path d="m4 4h8v8h-8z" fill="#fff"/></svg>)", 64.0 / 256},
        {"circle", R"(<svg viewBox="0 0 16 16"><circle cx="8" cy="8" r="6" fill="#fff"/></svg>)",
         3.14159265 * 36 / 256},
        {"butt-capped line", R"(<svg viewBox="0 0 16 16"><path d="M2 8H14" stroke="#fff" stroke-width="2"/></svg>)",
         24.0 / 256},
        {"round-capped line",
         R"(<svg viewBox="0 0 16 16"><path d="M2 8H14" stroke="#fff" stroke-width="2" stroke-linecap="round"/></svg>)",
         (24.0 + 3.14159265) / 256},
        {"half-circle arc", R"(<svg viewBox="0 0 16 16"><path d="M2 8a6 6 0 0 1 12 0z" fill="#fff"/></svg>)",
         3.14159265 * 18 / 256},
        {"even-odd ring",
         R"(<svg viewBox="0 0 16 16"><path fill-rule="evenodd" fill="#fff" d="M0 0h16v16H0zM4 4h8v8H4z"/></svg>)",
         192.0 / 256},
        {"view box scaled", R"(<svg viewBox="0 0 8 8"><rect width="4" height="8" fill="#fff"/></svg>)", 0.5},
        {"no paint", R"(<svg viewBox="0 0 16 16"><rect width="16" height="16" fill="none"/></svg>)", 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> rgba = svg::rasterise(c.document, 16, 16);
        ASSERT_EQ(rgba.size(), 16u * 16 * 4) << c.name;
        double covered = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                covered += alpha_at(rgba, 16, x, y);
        EXPECT_NEAR(covered / 256, c.covered, 0.02) << c.name;
    }
}

TEST(SvgRasteriser, RefusesWhatIsNoSvgDocument) {
    // A cut-off file (an attribute never closed) is no document either.
    for (const char* text : {"", "not a picture", "<html><body/></html>", "<svg viewBox=\"0 0 4 4\"><path d=\"M1 1"})
        EXPECT_TRUE(svg::rasterise(text, 8, 8).empty()) << text;
    // A valid document with nothing to draw still gives a buffer, so an empty result means refusal
    // and not a blank picture.
    EXPECT_FALSE(svg::rasterise(R"(<svg viewBox="0 0 4 4"/>)", 8, 8).empty());
    EXPECT_FALSE(svg::intrinsic_size("<div/>").has_value());
    // The document accepted above is refused once a side is 0.
    EXPECT_TRUE(svg::rasterise(R"(<svg viewBox="0 0 4 4"/>)", 0, 8).empty());
}

} // namespace
} // namespace doc
