// The video mode on crafted RAM: a table entry rewritten for the 512 x 256
// buffers, and the picture offset and size adjustment within their limits.
#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using dideve::memory::byte;
using dideve::memory::word;

// Table entry 0: horizontal 108-748, field-1 vertical 37-511; the other
// words are numbered so that a copy shows.
constexpr uint32_t h_start = 108;
constexpr uint32_t h_end = 748;
constexpr uint32_t v_start = 37;
constexpr uint32_t v_end = 511;
// Byte offset of the word that packs the horizontal start into its upper 16 bits and the end into
// the lower 16: 108 and 748 give 0x006C02EC.
constexpr uint32_t horizontal = 0x1C;
constexpr uint32_t x_scale = 0x20;
// Byte offset of the first field's words. The vertical scale lies 4 bytes further on and the
// packed vertical start and end 8 bytes further on; the second field at 0x3C is laid out alike.
constexpr uint32_t field_1 = 0x28;
constexpr uint32_t field_2 = 0x3C;

class VideoMode : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // The words of entry 0 count up from 0x1000 and those of entry 28 from 0x1D000, so a
        // copied word shows which entry it came from.
        for (uint32_t entry : {0u, 28u}) {
            const uint32_t base = boot::video_mode_table + boot::video_mode_size * entry;
            for (uint32_t offset = 0; offset < boot::video_mode_size; offset += 4)
                word(rdram(), base + offset) = 0x1000 * (entry + 1) + offset;
            // The real ranges go in after the numbering loop, which would overwrite them. The
            // second field keeps its numbered words.
            word(rdram(), base + horizontal) = (h_start << 16) | h_end;
            word(rdram(), base + field_1 + 8) = (v_start << 16) | v_end;
        }
    }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t mode(uint32_t offset) { return word(rdram(), boot::video_mode + offset); }
    // These 20 words are compared with a list built over video_mode_size bytes, so both must cover
    // the same 80 bytes.
    std::vector<uint32_t> mode_words() { return console.ram().read_words(boot::video_mode, 20); }
    // Offsets and adjustments can be negative, so the raw word is read back as signed before it is
    // compared.
    int32_t stored(uint32_t address) { return static_cast<int32_t>(word(rdram(), address)); }

    BootConsole console;
};

TEST_F(VideoMode, TvTypeTwoSelectsTheAlternativeEntry) {
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it could not supply one.
    for (auto [type, index] : {std::pair{0u, 0u}, {1u, 0u}, {2u, 28u}}) {
        word(rdram(), boot::tv_type) = type;
        EXPECT_EQ(console.call(func_8000FBAC), index) << type;
    }
}

TEST_F(VideoMode, ANewModeClearsBothBuffersAndSpreadsTheBuffersOverTheEntry) {
    console.ram().write_words(boot::frame_buffer_0, std::vector<uint32_t>{1, 2});
    // A buffer of 512 x 256 pixels at two bytes each takes 0x40000 bytes, so these are the last
    // two words of the second one.
    console.ram().write_words(boot::frame_buffer_1 + 0x3FFF8, std::vector<uint32_t>{3, 4});
    word(rdram(), boot::frame_buffer_1 + 0x40000) = 5;
    // Only the low byte of 0x11C picks the entry: the stored index and the copied words below are
    // those of 28.
    console.call(func_8000FE44, {0x100 + 28});

    EXPECT_EQ(console.ram().read_words(boot::frame_buffer_0, 2), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(console.ram().read_words(boot::frame_buffer_1 + 0x3FFF8, 2), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(word(rdram(), boot::frame_buffer_1 + 0x40000), 5u) << "nothing past the second buffer";
    EXPECT_EQ(byte(rdram(), boot::video_mode_index), 28u);
    for (auto [address, value] : {std::pair{boot::video_base_h_start, h_start},
                                  {boot::video_base_h_end, h_end},
                                  {boot::video_base_v_start, v_start},
                                  {boot::video_base_v_end, v_end}})
        EXPECT_EQ(word(rdram(), address), value);
    // 512 pixels over the entry's width (0.8 in 2.10) and 256 lines over its
    // height; everything else as the entry has it.
    std::vector<uint32_t> expected;
    for (uint32_t offset = 0; offset < boot::video_mode_size; offset += 4)
        expected.push_back(0x1000 * 29 + offset);
    expected[0x08 / 4] = 512;
    expected[horizontal / 4] = (h_start << 16) | h_end;
    expected[x_scale / 4] = 819;
    // Both fields get the first field's vertical range, although the entry's own second field
    // holds other, numbered words.
    for (uint32_t field : {field_1, field_2}) {
        expected[field / 4] = 0x400;
        // In 2.10 this is 256 / 240: 1.0667 x 1024 = 1092.27, with the fraction dropped.
        expected[field / 4 + 1] = 1092;
        expected[field / 4 + 2] = (v_start << 16) | v_end;
    }
    EXPECT_EQ(mode_words(), expected);
}

TEST_F(VideoMode, OffsetAndSizeMoveTheEndsAndScaleThePicture) {
    console.call(func_8000FE44, {0});
    console.call(func_8000FFF0, {10, 2});
    console.call(func_8000FF50, {static_cast<uint32_t>(-20), static_cast<uint32_t>(-10)});
    // The offset moves both ends and the size adjustment only the far one: 108-748 becomes
    // 118-738, and 37-511 becomes 39-503.
    EXPECT_EQ(mode(horizontal), ((h_start + 10) << 16) | (h_end + 10 - 20));
    EXPECT_EQ(mode(field_1 + 8), ((v_start + 2) << 16) | (v_end + 2 - 10));
    EXPECT_EQ(mode(field_2 + 8), mode(field_1 + 8));
    // 640 / 620 × 819.2 and 474 / 464 × 1092.2667, in single precision.
    EXPECT_EQ(mode(x_scale), 845u);
    EXPECT_EQ(mode(field_1 + 4), 1115u);
    EXPECT_EQ(mode(field_2 + 4), 1115u);

    // The two getters write through the pointers they are given, offset first and then size, so
    // four adjacent words show all the values with their signs.
    console.call(func_8000FFD4, {0x80300000, 0x80300004});
    console.call(func_8000FF34, {0x80300008, 0x8030000C});
    EXPECT_EQ(console.ram().read_words(0x80300000, 4),
              (std::vector<uint32_t>{10, 2, static_cast<uint32_t>(-20), static_cast<uint32_t>(-10)}));

    // A new mode keeps them and takes only the entry's base values.
    console.call(func_8000FE44, {0});
    EXPECT_EQ(mode(horizontal), ((h_start + 10) << 16) | (h_end + 10 - 20));
}

struct LimitCase {
    const char* name;
    bool offset; // the offset, else the size adjustment
    int32_t x;   // offset x or width adjustment
    int32_t y;   // offset y or height adjustment
    bool x_taken;
    bool y_taken;
};

// GoogleTest finds this through the argument's namespace and shows the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const LimitCase& test, std::ostream* out) { *out << test.name; }

class Limits : public VideoMode, public testing::WithParamInterface<LimitCase> {};

// From offsets and adjustments of 0 each change is tried; a refused one
// keeps the old value, and the mode is applied in every case.
TEST_P(Limits, EachValueIsKeptOnlyWithinItsLimits) {
    const LimitCase& test = GetParam();
    console.call(func_8000FE44, {0});
    const std::vector<uint32_t> before = mode_words();
    // Wiping one word of the applied mode makes a new application visible even when the resulting
    // mode is the same as before.
    word(rdram(), boot::video_mode + x_scale) = 0;
    console.call(test.offset ? func_8000FFF0 : func_8000FF50,
                 {static_cast<uint32_t>(test.x), static_cast<uint32_t>(test.y)});
    const uint32_t x_word = test.offset ? boot::screen_offset_x : boot::screen_size_width;
    const uint32_t y_word = test.offset ? boot::screen_offset_y : boot::screen_size_height;
    // A refused value must read back as the 0 it started from. The x and y values are judged
    // separately, so one can be taken while the other is refused.
    EXPECT_EQ(stored(x_word), test.x_taken ? test.x : 0);
    EXPECT_EQ(stored(y_word), test.y_taken ? test.y : 0);
    if (!test.x_taken && !test.y_taken)
        EXPECT_EQ(mode_words(), before) << "an identical mode once more";
    else
        EXPECT_NE(mode(x_scale), 0u) << "applied";
}

// Each change is written as the wanted edge minus the entry's edge: 81 - 108 is an offset of -27,
// which also moves the end to 721, still within 636-759. An offset has to satisfy the limits at
// both ends: 204 - 108 = 96 puts the end at 844, and a vertical offset of 4 puts it at 515, one
// past 514.
INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    testing::Values(LimitCase{"start_at_81_is_taken", true, 81 - 108, 0, true, true},
                    LimitCase{"start_at_80_is_refused", true, 80 - 108, 0, false, true},
                    LimitCase{"start_at_204_end_past_759_is_refused", true, 204 - 108, 0, false, true},
                    LimitCase{"end_at_759_is_taken", false, 759 - 748, 0, true, true},
                    LimitCase{"end_at_760_is_refused", false, 760 - 748, 0, false, true},
                    LimitCase{"end_at_636_is_taken", false, 636 - 748, 0, true, true},
                    LimitCase{"end_at_635_is_refused", false, 635 - 748, 0, false, true},
                    LimitCase{"vertical_end_514_is_taken", false, 0, 514 - 511, true, true},
                    LimitCase{"vertical_end_515_refused", false, 0, 515 - 511, true, false},
                    LimitCase{"vertical_start_11_with_end_in_range", true, 0, 11 - 37, true, true},
                    LimitCase{"vertical_start_10_refused", true, 0, 10 - 37, true, false},
                    LimitCase{"vertical_offset_moving_the_end_past_514_is_refused", true, 0, 4, true, false},
                    LimitCase{"both_refused", true, -100, 200, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
