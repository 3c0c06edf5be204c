// Team logos from game image files made in the test: the pixels of each
// format, the row order, the aspect and the primary colour as the decoding
// rules give them, damaged files that leave the side its short name with
// one log line, and each logo read from the ROM once.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_view/ds_drive_sections.hpp"

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace quarn::ds;

// Colours as the files store them (RGBA 5-5-5-1, first byte first) and as
// the decoding widens them: c x 255 / 31 a channel.
constexpr uint8_t red_0 = 0xF8, red_1 = 0x01;     // 31, 0, 0, opaque
constexpr uint8_t green_0 = 0x07, green_1 = 0xC0; // 0, 31, 0, clear
constexpr uint8_t blue_0 = 0x00, blue_1 = 0x3F;   // 0, 0, 31, opaque
constexpr uint8_t dim_0 = 0x08, dim_1 = 0x21;     // 1, 0, 16, opaque
using Rgba = std::array<uint8_t, 4>;
constexpr Rgba red{255, 0, 0, 255};
// A clear pixel keeps its colour channels; only its alpha is 0.
constexpr Rgba green{0, 255, 0, 0};
constexpr Rgba blue{0, 0, 255, 255};
// The division drops the remainder: 1 x 255 / 31 gives 8 and 16 x 255 / 31 gives 131, where
// rounding would give 132.
constexpr Rgba dim{8, 0, 131, 255};

// The brace lists below rely on this field order: {2, 8, 2, 2} is flags 2, format 8, 2 x 2 pixels.
// A drawn size left at 0 makes the decoder take the aspect from the stored size.
struct Header {
    uint8_t flags = 0;
    uint32_t format = 8;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t drawn_w = 0;
    uint32_t drawn_h = 0;
};

// Writes the high byte first whatever the host's byte order: 2000, or 0x7D0, becomes 00 00 07 D0.
// The file must already reach four bytes past the start position.
void put_word(std::vector<uint8_t>& file, size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b) {
        file[at + static_cast<size_t>(b)] = static_cast<uint8_t>(value >> (24 - 8 * b));
    }
}

// Lays out a 32-byte header and then the data; header bytes not written here stay 0. The sizes are
// not checked against the data, which lets the damaged-file cases claim more pixels than they
// carry.
std::vector<uint8_t> image(const Header& header, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> file(32 + data.size(), 0);
    std::copy(data.begin(), data.end(), file.begin() + 32);
    file[3] = header.flags;
    put_word(file, 4, header.format);
    put_word(file, 8, header.width);
    put_word(file, 12, header.height);
    put_word(file, 16, header.drawn_w);
    put_word(file, 20, header.drawn_h);
    return file;
}

Rgba pixel(const Logo& logo, size_t i) {
    return {logo.rgba[i * 4], logo.rgba[i * 4 + 1], logo.rgba[i * 4 + 2], logo.rgba[i * 4 + 3]};
}

TEST(DsLogoDecode, EachFormatGivesItsPixels) {
    // 4-bit: a 3 x 2 picture, indices 1-6 two a byte, high nibble first
    // across the row's end; the 16 colours right after the 3 index bytes.
    std::vector<uint8_t> four = {0x12, 0x34, 0x56};
    std::vector<uint8_t> palette(32, 0);
    const uint8_t colours[7][2] = {{0, 0},         {red_0, red_1}, {green_0, green_1}, {blue_0, blue_1},
                                   {dim_0, dim_1}, {red_0, red_1}, {blue_0, blue_1}};
    for (int k = 0; k < 7; ++k) {
        palette[static_cast<size_t>(2 * k)] = colours[k][0];
        palette[static_cast<size_t>(2 * k + 1)] = colours[k][1];
    }
    four.insert(four.end(), palette.begin(), palette.end());
    // 8-bit: 5 x 2, ten indices padded to 16 bytes; the padding holds junk
    // that must not be read as the palette.
    std::vector<uint8_t> eight = {1, 2, 3, 4, 0, 0, 4, 3, 2, 1, 9, 9, 9, 9, 9, 9};
    // Room for all 256 two-byte entries, though only five are filled. Were the palette taken from
    // byte 10, right after the indices, the six junk bytes would become entries 0 to 2 and red
    // would move from entry 1 to entry 4.
    std::vector<uint8_t> eight_palette(512, 0);
    for (int k = 0; k < 5; ++k) {
        eight_palette[static_cast<size_t>(2 * k)] = colours[k][0];
        eight_palette[static_cast<size_t>(2 * k + 1)] = colours[k][1];
    }
    eight.insert(eight.end(), eight_palette.begin(), eight_palette.end());
    // The same eight bytes serve as 2 x 2 in format 8 and as 4 x 1 in format 19, so both formats
    // must read a pixel alike.
    const std::vector<uint8_t> direct = {red_0, red_1, green_0, green_1, blue_0, blue_1, dim_0, dim_1};
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        uint32_t width, height;
        std::vector<Rgba> pixels;
    } cases[] = {
        {"4-bit", image({0, 16, 3, 2}, four), 3, 2, {red, green, blue, dim, red, blue}},
        {"8-bit",
         image({0, 0, 5, 2}, eight),
         5,
         2,
         {red, green, blue, dim, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, dim, blue, green, red}},
        {"direct 8", image({0, 8, 2, 2}, direct), 2, 2, {red, green, blue, dim}},
        {"direct 19", image({0, 19, 4, 1}, direct), 4, 1, {red, green, blue, dim}},
        // Bottom row first: the stored rows swap places.
        {"direct, rows upward", image({2, 8, 2, 2}, direct), 2, 2, {blue, dim, red, green}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Logo> logo = decode_logo(c.file);
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->width, c.width);
        EXPECT_EQ(logo->height, c.height);
        // Fatal, because pixel() indexes the buffer without a bounds check.
        ASSERT_EQ(logo->rgba.size(), c.pixels.size() * 4);
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            EXPECT_EQ(pixel(*logo, i), c.pixels[i]) << "pixel " << i;
        }
    }
}

TEST(DsLogoDecode, TheAspectComesFromTheDrawnSizeWhenItIsSane) {
    // The stored picture is 8 x 2 at two bytes a pixel, so an aspect of 4 below means the drawn
    // size was turned down. A side of 0 or a width over 1024 is refused, while 1024 itself is
    // taken; 2000 x 32 would otherwise give 62.5.
    const std::vector<uint8_t> direct(2 * 8 * 2, 0);
    const struct {
        uint32_t drawn_w, drawn_h;
        float aspect;
    } cases[] = {
        {64, 32, 2.0f},   {30, 120, 0.25f},   {0, 32, 4.0f},     {64, 0, 4.0f},
        {2000, 32, 4.0f}, {1024, 1024, 1.0f}, {1025, 100, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawn_w) + "x" + std::to_string(c.drawn_h));
        const std::optional<Logo> logo = decode_logo(image({0, 8, 8, 2, c.drawn_w, c.drawn_h}, direct));
        ASSERT_TRUE(logo);
        EXPECT_FLOAT_EQ(logo->aspect, c.aspect);
    }
}

TEST(DsLogoDecode, ThePrimaryColourIsTheCommonestColourfulCell) {
    // Builds a picture one row high with one pixel for each colour listed.
    const auto direct_of = [](const std::vector<std::array<uint8_t, 2>>& colours) {
        std::vector<uint8_t> data;
        for (const auto& c : colours) {
            data.insert(data.end(), c.begin(), c.end());
        }
        return image({0, 8, static_cast<uint32_t>(colours.size()), 1}, data);
    };
    const std::array<uint8_t, 2> r{red_0, red_1};
    const std::array<uint8_t, 2> b{blue_0, blue_1};
    const std::array<uint8_t, 2> g{green_0, green_1};  // clear
    const std::array<uint8_t, 2> grey{0x84, 0x21};     // 16, 16, 16
    const std::array<uint8_t, 2> dark{0x28, 0x01};     // 5, 0, 0: 41, not bright
    const std::array<uint8_t, 2> dark_red{0xC0, 0x01}; // 24, 0, 0: 197
    const auto many = [](std::array<uint8_t, 2> c, size_t n) { return std::vector<std::array<uint8_t, 2>>(n, c); };
    const auto join = [](std::vector<std::array<uint8_t, 2>> a, const std::vector<std::array<uint8_t, 2>>& b2) {
        a.insert(a.end(), b2.begin(), b2.end());
        return a;
    };
    // Twenty pixels in the winning cell are enough and nineteen are not, even with five greys
    // bringing the picture to 24. Grey, dark and clear come thirty each, so they lose by their
    // kind and not their number. In the two-shade case neither shade reaches twenty alone; 255 and
    // 246 share the same high four bits, so they fall in one cell and count as thirty.
    const struct {
        const char* what;
        std::vector<std::array<uint8_t, 2>> colours;
        std::string primary;
    } cases[] = {
        {"twenty reds", many(r, 20), "#ff0000"},
        {"nineteen reds", join(many(r, 19), many(grey, 5)), ""},
        {"grey, dark and clear", join(join(many(grey, 30), many(dark, 30)), many(g, 30)), ""},
        {"more blue than red", join(many(r, 21), many(b, 22)), "#0000ff"},
        // Equal counts: the lower cell wins, blue's 0x00F before red's 0xF00.
        {"a tie", join(many(r, 25), many(b, 25)), "#0000ff"},
        // Two reds in one cell, 255 and 246: their average, 250.
        {"one cell, two shades", join(many(r, 15), many(std::array<uint8_t, 2>{0xF0, 0x01}, 15)), "#fa0000"},
        {"a darker red", many(dark_red, 20), "#c50000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Logo> logo = decode_logo(direct_of(c.colours));
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->primary, c.primary);
    }
}

// The side logos over console RAM with a logo word in side 0's team record
// and a ROM file reader of the test's own.
class SideLogos : public testing::Test {
protected:
    // Static so that the lambdas in SetUp, which capture nothing, can reach them. SetUp resets the
    // others but not file, so a test that expects a read sets it first.
    static inline std::vector<uint8_t> file;
    static inline bool have_file = true;
    static inline int reads = 0;
    static inline std::vector<std::string> queued;
    static inline velmor_test::ConsoleRam* ram = nullptr;
    static inline bool original = false;

    void SetUp() override {
        ram = &ram_;
        reads = 0;
        queued.clear();
        have_file = true;
        original = false;
        Neighbours wired;
        wired.rdram = [] { return ram->rdram(); };
        wired.original_game = [] { return original; };
        wired.rom_file = [](int index) -> std::optional<std::vector<uint8_t>> {
            // Counted before the answer is chosen, so a try that finds no file shows up in reads
            // as well.
            ++reads;
            EXPECT_EQ(index, 0xC7) << "the file index is the file number less one";
            return have_file ? std::optional(file) : std::nullopt;
        };
        wired.queue_image = [](const std::string& name, const std::vector<uint8_t>& pixels, uint32_t width,
                               uint32_t height) {
            EXPECT_EQ(pixels.size(), size_t(width) * height * 4);
            queued.push_back(name);
        };
        set_neighbours(wired);
        // Tried logos are remembered beyond one test; without this, a word used earlier could be
        // answered from memory and reads would stay 0.
        reset_logos_for_test();
    }
    void TearDown() override {
        set_neighbours({});
        reset_logos_for_test();
    }

    // The side's image name, with what went to standard error meanwhile.
    std::string logo_of_side_0(std::string& log) {
        testing::internal::CaptureStderr();
        std::string name;
        {
            std::lock_guard lock(drive_mutex);
            name = side_logo(0);
        }
        log = testing::internal::GetCapturedStderr();
        return name;
    }

    velmor_test::ConsoleRam ram_;
};

TEST_F(SideLogos, ADamagedFileLeavesTheShortNameAndOneLine) {
    const std::vector<uint8_t> pixels8(8, 0x11);
    // Three files miss by one byte: the 4 x 2 picture needs 4 index bytes and 32 of palette but
    // gets 35 in all, the 5 x 2 one needs 16 and 512 but gets 527, and four direct pixels need 8
    // but get 7. The last case would need 2,097,152 bytes and has 8.
    const struct {
        const char* what;
        bool present;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no file", false, {}},
        {"28 bytes", true, std::vector<uint8_t>(28, 0)},
        {"width 0", true, image({0, 8, 0, 2}, pixels8)},
        {"height 2000", true, image({0, 8, 2, 2000}, pixels8)},
        {"width 2^32 - 1", true, image({0, 8, 0xFFFFFFFF, 1}, pixels8)},
        {"unknown format", true, image({0, 7, 2, 2}, pixels8)},
        {"4-bit, a byte short", true, image({0, 16, 4, 2}, std::vector<uint8_t>(4 + 31, 0))},
        {"8-bit, a byte short", true, image({0, 0, 5, 2}, std::vector<uint8_t>(16 + 511, 0))},
        {"direct, a byte short", true, image({0, 19, 2, 2}, std::vector<uint8_t>(7, 0))},
        {"1024 x 1024, almost no data", true, image({0, 8, 1024, 1024}, pixels8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one logo word, so the memory of the last failure must go or the new file
        // would not be read.
        reset_logos_for_test();
        reads = 0;
        file = c.bytes;
        have_file = c.present;
        ram_.write_word(0x802E9464, 0x0A0000C8);
        std::string log;
        EXPECT_EQ(logo_of_side_0(log), "");
        EXPECT_EQ(log, "[ds] no logo for file 0000C8\n");
        // Never tried again.
        EXPECT_EQ(logo_of_side_0(log), "");
        EXPECT_EQ(log, "");
        EXPECT_EQ(reads, 1);
        EXPECT_TRUE(queued.empty());
        // Taken after the last lookup and dropped at the end of the pass, so the next case's
        // side_logo call runs without it.
        std::lock_guard lock(primary_mutex);
        EXPECT_TRUE(logo_aspects.empty());
    }
}

TEST_F(SideLogos, ALogoIsReadOnceAndGivesItsColourAndAspect) {
    // Twenty reds in 5 x 4 are just enough for a primary colour, and the drawn 64 x 32 makes the
    // aspect 2 where the stored size would give 1.25.
    file = image({0, 8, 5, 4, 64, 32}, [] {
        std::vector<uint8_t> reds;
        for (int i = 0; i < 20; ++i) {
            reds.insert(reds.end(), {red_0, red_1});
        }
        return reds;
    }());
    ram_.write_word(0x802E9464, 0x0A0000C8);
    std::string log;
    EXPECT_EQ(logo_of_side_0(log), "?/dslogo0000C8.png");
    EXPECT_EQ(log, "[ds] logo 0000C8: 5x4 stored, drawn 64x32\n");
    EXPECT_EQ(logo_of_side_0(log), "?/dslogo0000C8.png");
    EXPECT_EQ(log, "");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(queued, std::vector<std::string>{"?/dslogo0000C8.png"});
    EXPECT_EQ(team_color(0), "#ff0000");
    std::lock_guard lock(primary_mutex);
    // The map is keyed by the whole word, 0x0A included, not by the file number alone. If the
    // entry is missing, at() throws and the test fails.
    EXPECT_FLOAT_EQ(logo_aspects.at(0x0A0000C8), 2.0f);
}

TEST_F(SideLogos, WordsThatNameNoLogoAreLeftAlone) {
    // The first word has the 0x0A top byte but file number 0, the second has a file number under
    // another top byte, and the third is zero.
    for (const uint32_t word : {0x0A000000u, 0x0B0000C8u, 0u}) {
        SCOPED_TRACE(word);
        ram_.write_word(0x802E9464, word);
        std::string log;
        EXPECT_EQ(logo_of_side_0(log), "");
        EXPECT_EQ(log, "");
    }
    // This word gives a logo in the test above, so the empty name here comes from original being
    // set.
    ram_.write_word(0x802E9464, 0x0A0000C8);
    original = true;
    std::string log;
    EXPECT_EQ(logo_of_side_0(log), "") << "the 1999 teams";
    EXPECT_EQ(log, "");
    // Covers all four lookups of this test, since nothing clears reads between them.
    EXPECT_EQ(reads, 0);
}

} // namespace
