// The game's image format, image patches and the two title repairs, with
// expected pixels worked out from the formats' rules.
#include <content/game_image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using quarn::Image8;
using quarn::Overlay;

// Builds the bytes by hand, so the decoder is tested without help from the encoder: a 32-byte
// header, then the pixels, high byte first. Byte 3 is the kind and byte 7 the format; width,
// height and the two extra words follow big-endian from byte 8, so width 1025 is stored as 0, 0,
// 4, 1. The pixel count is not tied to width and height, which lets tests make files that are too
// short.
std::vector<uint8_t> image_file(uint32_t width, uint32_t height, const std::vector<uint16_t>& pixels) {
    std::vector<uint8_t> file = {'w', 'n', 7, 0x42, 0, 0, 0, 8};
    for (uint32_t value : {width, height, 0x11223344u, 0x55667788u}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<uint8_t>(value >> shift));
    }
    file.resize(32, 0xEE);
    for (uint16_t pixel : pixels) {
        file.push_back(static_cast<uint8_t>(pixel >> 8));
        file.push_back(static_cast<uint8_t>(pixel));
    }
    return file;
}

// Nothing is masked, so a channel above 31 spills into its neighbour: g = 32 would set the lowest
// bit of red.
uint16_t rgba5551(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | a);
}

TEST(GameImage, ChannelsWidenToEightBits) {
    struct Case {
        uint32_t channel;
        uint8_t wide;
    };
    // A channel c widens to c x 255 / 31, cut toward zero. The 16 is the telling case: 4080 / 31
    // gives 131, while repeating the top bits below would give 132.
    for (const Case& c : {Case{0, 0}, Case{1, 8}, Case{16, 131}, Case{31, 255}}) {
        Image8 image;
        ASSERT_TRUE(quarn::decode_wms8(image_file(1, 1, {rgba5551(c.channel, c.channel, c.channel, 1)}), image));
        EXPECT_EQ(image.pixels, (std::vector<uint8_t>{c.wide, c.wide, c.wide, 255})) << c.channel;
    }
    Image8 image;
    // Unequal channels show a swapped order, which the equal ones above cannot. The first pixel
    // keeps its red although its alpha is 0.
    ASSERT_TRUE(quarn::decode_wms8(image_file(2, 1, {rgba5551(31, 0, 0, 0), rgba5551(0, 31, 16, 1)}), image));
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 131, 255}));
    EXPECT_EQ(image.kind, 0x42);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.extra1, 0x11223344u);
    EXPECT_EQ(image.extra2, 0x55667788u);
}

TEST(GameImage, OnlyWholeImagesOfAllowedSizesDecode) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool decodes;
    };
    std::vector<uint8_t> wrong_magic = image_file(1, 1, {0});
    wrong_magic[1] = 'm';
    std::vector<uint8_t> wrong_format = image_file(1, 1, {0});
    wrong_format[7] = 4;
    std::vector<uint8_t> short_data = image_file(4, 4, std::vector<uint16_t>(16));
    short_data.pop_back();
    std::vector<uint8_t> one_byte_short = image_file(1, 1, {0});
    one_byte_short.pop_back();
    std::vector<uint8_t> header_only = image_file(1, 1, {});
    header_only.pop_back();
    // The files with a side of 0 or a width of 1025 carry enough pixel bytes, so it is their size
    // alone that gets them refused.
    const Case cases[] = {
        {"1 x 1 in 34 bytes", image_file(1, 1, {0}), true},
        {"1 x 1 in 33 bytes", one_byte_short, false},
        {"31 bytes of a header", header_only, false},
        {"width 0", image_file(0, 1, {0}), false},
        {"width 1025", image_file(1025, 1, std::vector<uint16_t>(1025)), false},
        {"height 0", image_file(1, 0, {0}), false},
        {"1024 x 1024", image_file(1024, 1024, std::vector<uint16_t>(1024 * 1024)), true},
        {"a pixel short", short_data, false},
        {"another magic", wrong_magic, false},
        {"another format", wrong_format, false},
    };
    for (const Case& c : cases) {
        Image8 image;
        EXPECT_EQ(quarn::decode_wms8(c.file, image), c.decodes) << c.name;
    }
}

TEST(GameImage, DecodingThenEncodingGivesTheFileBack) {
    std::vector<uint16_t> pixels;
    // The encoder has to undo the cut made in widening: 2 becomes 16, and 16 x 31 / 255 cut toward
    // zero would come back as 1.
    for (uint32_t i = 0; i < 12; ++i)
        pixels.push_back(rgba5551(i * 2, 31 - i, i + 7, i & 1));
    std::vector<uint8_t> file = image_file(4, 3, pixels);
    Image8 image;
    ASSERT_TRUE(quarn::decode_wms8(file, image));
    const std::vector<uint8_t> encoded = quarn::encode_wms8(image);
    // image_file put 7 and 0xEE in these places. Kind, size and both extra words get no such edit,
    // so they must pass through Image8 unchanged.
    file[2] = 2;
    std::fill(file.begin() + 24, file.begin() + 32, 0);
    EXPECT_EQ(encoded, file) << "byte 2 is written as 2 and bytes 24-31 as zero";
}

Image8 grey(int32_t width, int32_t height, uint8_t value) {
    Image8 image;
    image.width = width;
    image.height = height;
    image.pixels.assign(4 * static_cast<std::size_t>(width * height), value);
    return image;
}

TEST(ImagePatch, BlendsByAlphaAndClipsToTheImage) {
    Image8 image = grey(4, 2, 100);
    Overlay patch;
    patch.x = 2;
    patch.y = 1;
    patch.width = 3;
    patch.height = 1;
    // The patch covers columns 2 to 4 of an image four wide. Its first pixel lands at byte 16 + 2
    // x 4 = 24; unclipped, the third would start at byte 32, just past the end of the buffer.
    patch.pixels = {200, 10, 0, 255, /**/ 50, 60, 70, 0, /**/ 1, 2, 3, 128};
    quarn::paste(image, patch);
    const std::vector<uint8_t> row0(16, 100);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.begin(), image.pixels.begin() + 16), row0);
    // Alpha 255 replaces the pixel, alpha 0 leaves it; the third pixel lies
    // right of the image.
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.begin() + 16, image.pixels.begin() + 24),
              (std::vector<uint8_t>{100, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.begin() + 24, image.pixels.end()),
              (std::vector<uint8_t>{200, 10, 0, 255, 100, 100, 100, 100}));

    Image8 half = grey(1, 1, 100);
    patch.x = 0;
    patch.y = 0;
    patch.width = 1;
    patch.pixels = {1, 2, 3, 128};
    // With s = 1 the sum is 12700 + 128 + 127, and 12955 / 255 gives 50. Alpha is blended like a
    // colour, from 100 and 128 to 114.
    quarn::paste(half, patch);
    // ((255 - 128) x 100 + 128 x s + 127) / 255
    EXPECT_EQ(half.pixels, (std::vector<uint8_t>{50, 51, 51, 114}));
}

TEST(ImagePatch, OnlyAWholePatchFileIsRead) {
    // The header is 12 bytes: the magic, then x = 3, y = 4, width and height, big-endian.
    // pixel_bytes is given apart from the size so that the two can disagree.
    auto patch_file = [](uint16_t width, uint16_t height, std::size_t pixel_bytes) {
        std::vector<uint8_t> file = {'L',
                                     'O',
                                     'V',
                                     '1',
                                     0,
                                     3,
                                     0,
                                     4,
                                     static_cast<uint8_t>(width >> 8),
                                     static_cast<uint8_t>(width),
                                     static_cast<uint8_t>(height >> 8),
                                     static_cast<uint8_t>(height)};
        file.resize(12 + pixel_bytes, 9);
        return file;
    };
    Overlay patch;
    EXPECT_TRUE(quarn::parse_overlay(patch_file(2, 3, 24), patch));
    EXPECT_EQ(patch.x, 3);
    EXPECT_EQ(patch.y, 4);
    EXPECT_EQ(patch.width, 2);
    EXPECT_EQ(patch.height, 3);
    EXPECT_EQ(patch.pixels, std::vector<uint8_t>(24, 9));
    EXPECT_FALSE(quarn::parse_overlay(patch_file(2, 3, 23), patch));
    EXPECT_FALSE(quarn::parse_overlay(patch_file(2, 3, 25), patch));
    // The claim comes to about 17 GB, more than 32 bits can count, so it has to be checked against
    // the file's length before memory is taken for it.
    EXPECT_FALSE(quarn::parse_overlay(patch_file(65535, 65535, 100), patch)) << "a huge claim in a short file";
    EXPECT_FALSE(quarn::parse_overlay(std::vector<uint8_t>(11, 0), patch));
    std::vector<uint8_t> other = patch_file(1, 1, 4);
    other[3] = '2';
    EXPECT_FALSE(quarn::parse_overlay(other, patch));

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmor-patch-" + std::to_string(::getpid()) + ".ovl");
    const std::vector<uint8_t> file = patch_file(1, 2, 8);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before read_overlay opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 12 + 8);
    EXPECT_TRUE(quarn::read_overlay(path, patch));
    std::filesystem::remove(path);
    EXPECT_FALSE(quarn::read_overlay(path, patch));
}

TEST(ImageRepairs, AlphaBecomesAllOrNothing) {
    Image8 image = grey(3, 1, 0);
    // The cut lies between alpha 109, which clears the colour too, and 110, which keeps the pixel.
    // A kept colour is scaled by its old alpha: 200 x 110 / 255 = 86.
    image.pixels = {200, 100, 52, 109, /**/ 200, 100, 52, 110, /**/ 200, 100, 52, 255};
    quarn::one_bit(image);
    // 110 / 255 of each channel, cut toward zero.
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 0, 0, 0, 86, 43, 22, 255, 200, 100, 52, 255}));
}

TEST(ImageRepairs, TheLogoCornerIsPaintedFromTheRowBelowIt) {
    Image8 image = grey(512, 256, 0);
    auto pixel = [&](int32_t x, int32_t y) { return &image.pixels[4 * static_cast<std::size_t>(y * 512 + x)]; };
    auto set = [&](int32_t x, int32_t y, std::array<uint8_t, 4> value) {
        std::copy(value.begin(), value.end(), pixel(x, y));
    };
    for (int32_t x = 0; x < 512; ++x)
        set(x, 84, {240, 200, 160, 255});
    set(300, 0, {10, 20, 30, 40});    // weight 0
    set(312, 10, {100, 100, 100, 9}); // weight 12 / 24
    set(310, 40, {100, 100, 100, 9}); // left of 320, below row 28: kept
    set(330, 50, {100, 100, 100, 9}); // weight 0 below row 28 before column 336
    set(352, 50, {100, 100, 100, 9}); // weight 16 / 32
    set(330, 60, {150, 100, 109, 9}); // chroma 50: replaced outright
    set(330, 61, {150, 110, 111, 9}); // chroma 40: weight 0
    set(511, 83, {0, 0, 0, 0});       // weight 1
    set(400, 85, {1, 2, 3, 4});       // below the corner
    // One row short of 512 x 256. The corner would still fit, so leaving this image alone shows
    // that the repair goes by the whole image's size.
    Image8 narrow = grey(512, 255, 7);
    const Image8 narrow_before = narrow;
    quarn::erase_new_features_logo(narrow);
    EXPECT_EQ(narrow.pixels, narrow_before.pixels);

    quarn::erase_new_features_logo(image);
    // Above row 28 the weight rises over 24 columns from column 300; from row 28 on it rises over
    // 32 columns from column 336, and it stops at 1. At 312, 10 it is 12 / 24, so red becomes 100
    // x 0.5 + 240 x 0.5 = 170. Painted pixels get alpha 255 even at weight 0, while 310, 40 keeps
    // its 9 because it lies outside the area.
    struct Case {
        int32_t x, y;
        std::array<uint8_t, 4> expected;
    };
    // pixel x (1 - w) + fill x w, cut toward zero; alpha 255.
    const Case cases[] = {
        {300, 0, {10, 20, 30, 255}},     {312, 10, {170, 150, 130, 255}}, {310, 40, {100, 100, 100, 9}},
        {330, 50, {100, 100, 100, 255}}, {352, 50, {170, 150, 130, 255}}, {330, 60, {240, 200, 160, 255}},
        {330, 61, {150, 110, 111, 255}}, {511, 83, {240, 200, 160, 255}}, {400, 85, {1, 2, 3, 4}},
        {299, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const uint8_t* at = pixel(c.x, c.y);
        EXPECT_EQ((std::array<uint8_t, 4>{at[0], at[1], at[2], at[3]}), c.expected) << c.x << ", " << c.y;
    }
}

} // namespace
