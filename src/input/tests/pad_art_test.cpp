// The touch controls' painted pad art and the stylus fan's pictures: shapes
// and colours from their painting rules.
#include "fan_art.hpp"
#include "pad_art.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarn::touch;

namespace {

// Pixels are four bytes each, row after row without padding: in a picture 900 wide, (2, 1) starts
// at byte 3608. Coordinates are not checked, and the pointer lasts only as long as the image's
// pixels.
const uint8_t* pixel(const Image& image, int x, int y) {
    return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

// Allows a difference of 1 per channel for rounding and does not look at alpha.
void expect_colour(const Image& image, int x, int y, int r, int g, int b, const char* what) {
    const uint8_t* p = pixel(image, x, y);
    EXPECT_NEAR(p[0], r, 1) << what;
    EXPECT_NEAR(p[1], g, 1) << what;
    EXPECT_NEAR(p[2], b, 1) << what;
}

// Searches upward from the bottom edge for the first pixel with any alpha at all; -1 means that
// the column is empty.
int lowest_covered_row(const Image& image, int column) {
    for (int y = image.height - 1; y >= 0; y--) {
        if (pixel(image, column, y)[3] != 0)
            return y;
    }
    return -1;
}

} // namespace

TEST(PadArt, CompositingOverAStraightAlphaPixel) {
    std::vector<uint8_t> pixels(4, 0);
    put(pixels, 1, 0, 0, {200, 100, 50}, 0);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 0, 0})) << "no coverage leaves the pixel alone";
    put(pixels, 1, 0, 0, {200, 100, 50}, 1);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{200, 100, 50, 255}));
    // Half of each side: red 200 falls to 100, green 100 to 50, and blue is 125 + 25 = 150. Alpha
    // stays at 255.
    put(pixels, 1, 0, 0, {0, 0, 250}, 0.5);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{100, 50, 150, 255})) << "half over an opaque pixel mixes evenly";
}

TEST(PadArt, GroundIsOpaqueAndOtherPicturesAreCutOut) {
    const std::vector<NamedImage> art = pad_art();
    ASSERT_EQ(art.size(), 10u);
    const char* names[] = {"?/quarn/pad_ground", "?/quarn/pad_ring",    "?/quarn/pad_knob", "?/quarn/start_tri",
                           "?/quarn/pad_pass",   "?/quarn/pad_pass_on", "?/quarn/pad_jump", "?/quarn/pad_jump_on",
                           "?/quarn/pad_turbo",  "?/quarn/pad_turbo_on"};
    for (size_t i = 0; i < art.size(); i++)
        EXPECT_EQ(art[i].name, names[i]);
    const Image& ground = art[0].image;
    EXPECT_EQ(ground.width, 900);
    EXPECT_EQ(ground.height, 675);
    // Starting at 3 in steps of 4 visits just the alpha bytes. ASSERT stops at the first bad
    // pixel, where EXPECT could report 607500 of them.
    for (size_t i = 3; i < ground.pixels.size(); i += 4)
        ASSERT_EQ(ground.pixels[i], 255) << "ground pixel " << i / 4;
    // Starts at 1 because the ground, picture 0, is the opaque one.
    for (size_t i = 1; i < art.size(); i++) {
        const Image& image = art[i].image;
        for (const auto& [x, y] : {std::pair{0, 0}, {image.width - 1, 0}, {0, image.height - 1}})
            EXPECT_EQ(pixel(image, x, y)[3], 0) << art[i].name << " at " << x << "," << y;
    }
}

TEST(PadArt, GroundIsLitFromTwoCorners) {
    const Image ground = ground_pixels();
    // Purple glow at the top right corner.
    expect_colour(ground, 899, 0, 53, 9, 83, "top right");
    // Blue glow at the bottom left, off the grid lines.
    expect_colour(ground, 1, 674, 7, 18, 46, "bottom left");
    // A grid line darkened by nothing but its own cyan.
    EXPECT_GT(pixel(ground, 33, 100)[1], pixel(ground, 34, 100)[1]);
    // Both rows have the same green here; a grid line on one of them would set them apart, as it
    // does for columns 33 and 34.
    EXPECT_EQ(pixel(ground, 400, 132)[1], pixel(ground, 400, 131)[1]) << "no grid beyond the stick's side";
}

TEST(PadArt, PressedCapSitsLowerShadowAndShinesBrighter) {
    for (const CapColours& cap : caps) {
        const Image normal = cap_pixels(cap.light, cap.base, cap.dark, false);
        const Image pressed = cap_pixels(cap.light, cap.base, cap.dark, true);
        // Rows count downward, so a difference of 5 means that the pressed picture's covered area
        // ends five rows higher than the normal one's.
        EXPECT_EQ(lowest_covered_row(normal, 128) - lowest_covered_row(pressed, 128), 5) << cap.name;
        for (const auto& [x, y] : {std::pair{117, 77}, {128, 120}, {100, 160}}) {
            const uint8_t* a = pixel(normal, x, y);
            const uint8_t* b = pixel(pressed, x, y);
            // Each colour channel grows by 35 % and stops at 255: 100 becomes 135, and 200 would
            // be 270 but stays at 255. Both pictures are already rounded to whole numbers, which
            // the tolerance of 1.5 allows for.
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(b[c], std::min(a[c] * 1.35, 255.0), 1.5) << cap.name << " channel " << c;
        }
    }
}

TEST(PadArt, TrianglePointsRightAndKnobHasADarkRim) {
    const Image triangle = start_triangle_pixels();
    // Inside the shape the alpha only has to be high, while the two points outside it have to be
    // fully clear.
    EXPECT_GT(pixel(triangle, 35, 48)[3], 200);
    EXPECT_EQ(pixel(triangle, 70, 30)[3], 0) << "above the tip";
    EXPECT_EQ(pixel(triangle, 20, 48)[3], 0) << "left of the base";
    const Image knob = knob_pixels();
    // The rim is sampled 56 pixels straight below the point used for the face.
    expect_colour(knob, 64, 64 + 56, 10, 16, 34, "rim");
    EXPECT_EQ(pixel(knob, 64, 64)[2], 255) << "blue face";
}

TEST(StylusFanArt, LightsOneSectorPerPicture) {
    // Red alone serves as the measure, and a value above 200 counts as lit.
    const auto brightness = [](const Image& image, int x, int y) { return pixel(image, x, y)[0]; };
    // Points in the left, middle and right sectors, halfway out.
    const std::pair<int, int> sectors[] = {{128, 148}, {255, 86}, {383, 148}};
    for (int image = 0; image < 4; image++) {
        const Image fan = quarn::stylus::fan_pixels(image);
        EXPECT_EQ(pixel(fan, 0, 0)[3], 0) << "outside the disc";
        EXPECT_EQ(pixel(fan, 255, 255)[3], 255) << "the hub is drawn";
        for (int sector = 0; sector < 3; sector++) {
            const auto [x, y] = sectors[sector];
            // Pictures 1 to 3 light sectors 0 to 2. For picture 0 the comparison is with -1, so no
            // sector may be lit.
            const bool lit = sector == image - 1;
            EXPECT_EQ(brightness(fan, x, y) > 200, lit) << "picture " << image << " sector " << sector;
        }
    }
}
