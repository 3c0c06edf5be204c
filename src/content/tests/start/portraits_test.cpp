// Player portraits from the game's half faces: the picture for every skin
// tone equals one worked out by hand from the drawing rules below, with
// the club's helmet colour behind it, and damaged face files are refused.
#include "game_start.hpp"
#include "portrait_faces.hpp"

#include <content/portraits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using content_test::face_palette;
using content_test::face_pixels;

using Rgb = std::array<uint8_t, 3>;

constexpr uint32_t skins[6] = {0x5E3628, 0xC08A66, 0x93603F, 0x7E5037, 0x6E412F, 0xE4BA9E};

// The rules, written out: a colour's channels are its 5-bit fields over
// 31; luma weighs them 0.3, 0.59 and 0.11; warm means no more blue than
// red. The lower 32 rows' warm opaque pixels give the mean and the
// brightest luma; the darkest warm opaque colour, halved, stands in for the
// cool ones. Each channel of the tone is scaled by the colour's luma over
// the mean (brighter ones toned down by k), softly held under 1 above 0.9.
std::array<std::array<uint8_t, 4>, 16> reference_palette(int face, int tone) {
    struct C {
        float r, g, b;
        bool opaque;
        float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
        bool warm() const { return b <= r; }
    };
    std::array<C, 16> colours;
    for (std::size_t i = 0; i < 16; ++i) {
        const uint16_t v = face_palette[i];
        colours[i] = {float(v >> 11) / 31.0f, float((v >> 6) & 31) / 31.0f, float((v >> 1) & 31) / 31.0f, (v & 1) == 1};
    }
    const std::vector<uint8_t> pixels = face_pixels(face);
    double sum = 0;
    int count = 0;
    float top = 0;
    for (std::size_t i = 512; i < 1024; ++i) {
        const C& c = colours[pixels[i]];
        if (c.opaque && c.warm()) {
            sum += c.luma();
            ++count;
            top = std::max(top, c.luma());
        }
    }
    const float mean = std::max(count ? float(sum / count) : 0.5f, 0.01f);
    C dark{0, 0, 0, true};
    float dark_luma = 1;
    for (const C& c : colours)
        if (c.opaque && c.warm() && c.luma() < dark_luma) {
            dark = c;
            dark_luma = c.luma();
        }
    const float t[3] = {float(skins[tone] >> 16) / 255.0f, float((skins[tone] >> 8) & 255) / 255.0f,
                        float(skins[tone] & 255) / 255.0f};
    const float k = top / mean > 1 ? std::min((0.95f / std::max({t[0], t[1], t[2]}) - 1) / (top / mean - 1), 1.0f) : 1;
    std::array<std::array<uint8_t, 4>, 16> out{};
    for (std::size_t i = 0; i < 16; ++i) {
        const C source = colours[i].warm() ? colours[i] : C{dark.r / 2, dark.g / 2, dark.b / 2, true};
        float rel = source.luma() / mean;
        if (rel > 1)
            rel = 1 + (rel - 1) * k;
        for (int c = 0; c < 3; ++c) {
            float v = t[c] * rel;
            if (v > 0.9f)
                v = 0.9f + 0.1f * (1 - std::exp((v - 0.9f) / -0.1f));
            out[i][static_cast<std::size_t>(c)] = static_cast<uint8_t>(std::round(std::clamp(v, 0.0f, 1.0f) * 255));
        }
        out[i][3] = colours[i].opaque ? 255 : 0;
    }
    return out;
}

// The half face mirrored and turned upside down, enlarged 2.6 times about
// the picture's centre; the helmet colour at 70 % wherever no opaque face
// pixel falls.
std::vector<uint8_t> reference_portrait(int tone, Rgb background) {
    const int face = tone == 0 || tone == 4 ? 1 : 0;
    const auto palette = reference_palette(face, tone);
    const std::vector<uint8_t> pixels = face_pixels(face);
    std::vector<uint8_t> image;
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 96; ++x) {
            const int cx = int(std::floor((float(x) + 0.5f - 48) / 2.6f + 16));
            const int cy = int(std::floor((float(y) + 0.5f - 35) / 2.6f + 15));
            Rgb rgb = background;
            if (cx >= 0 && cx < 32 && cy >= 0 && cy < 31) {
                const int u = 63 - cy;
                const int i = cx < 16 ? cx : 31 - cx;
                const auto& colour = palette[pixels[static_cast<std::size_t>(u * 16 + i)]];
                if (colour[3] != 0)
                    rgb = {colour[0], colour[1], colour[2]};
            }
            image.insert(image.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    return image;
}

std::vector<uint8_t> portrait(int skin, const std::string& team) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(quarn::quarn_portrait(skin, team, rgba, width, height)) << skin;
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 70);
    return rgba;
}

TEST(Portraits, EachToneIsTheFaceRetintedOnTheClubsColour) {
    content_test::game_start();
    // Cincinnati's orange at 70 %, cut toward zero.
    const Rgb cincinnati{175, 55, 14};
    for (int tone = 0; tone < 6; ++tone)
        EXPECT_EQ(portrait(tone, "CIN"), reference_portrait(tone, cincinnati)) << tone;
    for (const int odd_skin : {-1, 6, 100})
        EXPECT_EQ(portrait(odd_skin, "CIN"), reference_portrait(3, cincinnati)) << odd_skin;
    const Rgb fallback{128, 137, 152};
    EXPECT_EQ(portrait(1, "XYZ"), reference_portrait(1, fallback));
    EXPECT_EQ(portrait(1, ""), reference_portrait(1, fallback));
    EXPECT_EQ(portrait(2, "NE"), portrait(2, "NE")) << "the same twice";
}

TEST(Portraits, TheDrawingRulesPlaceTheFaceInTheMiddle) {
    content_test::game_start();
    const std::vector<uint8_t> image = portrait(1, "CIN");
    for (int y = 0; y < 70; ++y) {
        for (const int x : {0, 5, 90, 95}) {
            const uint8_t* pixel = &image[static_cast<std::size_t>(y * 96 + x) * 4];
            EXPECT_EQ(Rgb({pixel[0], pixel[1], pixel[2]}), Rgb({175, 55, 14})) << x << "," << y;
        }
    }
    // A see-through face pixel shows the background: face row 35, column
    // 9 lands on canvas row 28, columns 9 and 22, which output row 69
    // shows at columns 30-31 and 64-65.
    ASSERT_EQ(face_pixels(0)[35 * 16 + 9], 0);
    for (const int x : {30, 31, 64, 65}) {
        const uint8_t* pixel = &image[static_cast<std::size_t>(69 * 96 + x) * 4];
        EXPECT_EQ(Rgb({pixel[0], pixel[1], pixel[2]}), Rgb({175, 55, 14})) << x;
    }
}

TEST(Portraits, DamagedFaceFilesAreRefused) {
    content_test::game_start();
    ASSERT_TRUE(quarn::read_ci4("facea.wms"));
    EXPECT_EQ(quarn::read_ci4("facea.wms")->pixels, face_pixels(0));
    EXPECT_EQ(quarn::read_ci4("facea.wms")->palette, face_palette);
    EXPECT_FALSE(quarn::read_ci4("nosuchface.wms"));
    EXPECT_FALSE(quarn::read_ci4("title.wms")) << "another format word";
    EXPECT_FALSE(quarn::read_ci4("faceshort.wms"));
    EXPECT_FALSE(quarn::read_ci4("facehuge.wms")) << "sizes whose product no 32-bit count holds";
}

} // namespace
