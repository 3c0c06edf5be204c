// Text printing on crafted RAM: the format expansion from the MIPS argument
// layout, escape codes, measuring, glyph drawing, placement and the texts'
// bookkeeping, with a font whose descriptor the test plants.
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
namespace text = main_segment::text;

constexpr uint32_t descriptor = 0x806F1000;
constexpr uint32_t format = 0x806F1200;
constexpr uint32_t argument_text = 0x806F1400;
constexpr uint32_t font_id = 3;
// A glyph's index is its character code less this: 'A', 0x41, has index 49.
constexpr uint32_t first_code = 0x10;
constexpr uint32_t space_advance = 4;
constexpr uint32_t letter_spacing = 1;
constexpr uint32_t line_height = 12;
constexpr uint32_t stack_top = boot_test::test_stack_top;
constexpr uint32_t glyph_pitch = 4;
constexpr uint32_t sheet_width = 256;
constexpr uint32_t sheet_height = 64;

// Widths run from 3 to 7 and differ between neighbours, so a wrong advance moves the pen off the
// expected glyph: A is 7 wide, B 3 and C 4.
uint32_t glyph_width(uint32_t index) { return index % 5 + 3; }

// The font's sheet, 8 bits a texel: glyph i's cell starts at column 4i and
// wraps to the next band of line-height rows; every byte of the sheet holds
// the number of the cell it begins, plus 1, so a glyph's first byte is its
// index + 1.
std::vector<uint8_t> font_sheet() {
    // Index 70 lies in the second band at column 24 and gives 1 * 64 + 6 + 1 = 71. The cast wraps
    // some numbers of the lower rows, beyond the two bands that the 81 glyphs use.
    std::vector<uint8_t> sheet(sheet_width * sheet_height);
    for (uint32_t row = 0; row < sheet_height; ++row)
        for (uint32_t column = 0; column < sheet_width; ++column)
            sheet[row * sheet_width + column] =
                static_cast<uint8_t>(row / line_height * (sheet_width / glyph_pitch) + column / glyph_pitch + 1);
    return sheet;
}

// Each test starts from a console with one font registered and selected, scale 1, and a known
// owner tag and colour. Most of the checks read the text record, its sprite and the sprite's image
// back from RAM after a call to print().
class TextPrinting : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // The font: glyph codes 0x10 .. 0x60, its sheet image entry 4.
        word(rdram(), descriptor + 0x00) = 0x50;
        word(rdram(), descriptor + 0x04) = first_code;
        word(rdram(), descriptor + 0x0C) = line_height;
        word(rdram(), descriptor + 0x10) = space_advance;
        word(rdram(), descriptor + 0x14) = letter_spacing;
        word(rdram(), descriptor + 0x18) = 0x0A000005;
        // Registration stops the game without this word, as the last test shows.
        word(rdram(), descriptor + 0x1C) = 0xA1B2C3D4;
        word(rdram(), descriptor + 0x20) = 0x77;
        for (uint32_t index = 0; index <= 0x50; ++index)
            byte(rdram(), descriptor + 0x28 + index) = static_cast<uint8_t>(glyph_width(index));
        word(rdram(), descriptor + 0x24) = glyph_pitch;
        console.start_image_files(
            {{4, {.format = 24, .width = sheet_width, .height = sheet_height, .body = font_sheet()}}});
        // Registering needs the descriptor and the image file in place, and the selection after it
        // needs the registered id: an unknown id leaves no font selected.
        font = console.call_on_console_thread(func_80279100, {descriptor, font_id});
        console.call(func_802796A4, {font_id});
        single(rdram(), main_segment::text_scale_x) = 1.0f;
        single(rdram(), main_segment::text_scale_y) = 1.0f;
        console.call(func_80279748, {0x68D});
        console.call(func_802796EC, {0xFFFFFF00});
        console.ram().write_string(main_segment::star_format, "%d");
        console.ram().write_string(main_segment::percent_text, "%");
    }

    uint8_t* rdram() { return console.rdram(); }

    // Prints `pattern` with a1 .. a3 and the stack words after them.
    uint32_t print(const std::string& pattern, std::vector<uint32_t> arguments = {}) {
        // The pattern's address takes a0, so three arguments fit in registers; the fourth lies at
        // sp + 0x10 and the fifth at sp + 0x14. Every print reuses the same pattern buffer.
        console.ram().write_string(format, pattern);
        // Missing arguments become 0, which keeps the three register reads below in range.
        arguments.resize(std::max<size_t>(arguments.size(), 3));
        for (size_t i = 3; i < arguments.size(); ++i)
            word(rdram(), stack_top + 0x10 + 4 * static_cast<uint32_t>(i - 3)) = arguments[i];
        return console.call(func_8027A374, {format, arguments[0], arguments[1], arguments[2]});
    }

    std::string stored(uint32_t handle) { return console.ram().read_string(handle + text::string); }
    uint32_t text_sprite(uint32_t handle) { return console.call(func_8027A960, {handle}); }
    uint32_t glyph_index(char character) { return static_cast<uint32_t>(character) - first_code; }
    // The glyph drawn at `pen` of a text sprite's image: its index + 1, or
    // 0 where none begins.
    uint32_t glyph_at(uint32_t sprite_record, uint32_t pen) {
        // The word at 0x3C is the address of the pixels. With one byte a texel, the pen is a byte
        // offset in the image's first row.
        const uint32_t image = word(rdram(), sprite_record + sprite::image);
        return byte(rdram(), word(rdram(), image + 0x3C) + pen);
    }

    MainConsole console{};
    uint32_t font = 0;
};

TEST_F(TextPrinting, ConversionsReadTheirArgumentsAsTheMipsConventionLaysThemOut) {
    struct Case {
        std::string pattern;
        std::vector<uint32_t> arguments;
        std::string expected;
    };
    console.ram().write_string(argument_text, "QB");
    // 0x3FF80000 is the high word of the double 1.5; a low word of 0x12345678 changes it by less
    // than a ten-millionth, which six decimals do not show. In the third case 0x40091EB8, the high
    // word of about 3.14, sits in a3 right after the character, with no step to an aligned pair.
    const std::vector<Case> cases = {
        // The second integer is read 8 bytes after the word the float used.
        {"%d %f %d", {5, 0x3FF80000, 0x12345678, 7}, "5 1.500000 7"},
        {"%*d|", {3, 7}, "  7|"},
        {"%s-%c %5.1f%%", {argument_text, 'x', 0x40091EB8}, "QB-x   3.1%"},
        {"%03d", {9}, "009"},
    };
    for (const Case& test : cases) {
        const uint32_t handle = print(test.pattern, test.arguments);
        ASSERT_NE(handle, 0u) << test.pattern;
        EXPECT_EQ(stored(handle), test.expected) << test.pattern;
    }
    // No report may come from the patterns above, so the one entry after "%x" is its own.
    EXPECT_TRUE(boot_test::fakes().prints.empty());
    print("%x", {1});
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u) << "an unknown conversion letter is reported";
    EXPECT_EQ(boot_test::fakes().prints[0].format, main_segment::unknown_conversion_message);
    EXPECT_EQ(boot_test::fakes().prints[0].argument, format);
}

TEST_F(TextPrinting, TheLineIsDrawnWholeButStoredCutTo127Characters) {
    const std::string line(200, 'A');
    const uint32_t handle = print(line);
    EXPECT_EQ(stored(handle), line.substr(0, 127));
    // Each A advances by 7 + 1, so the last glyph begins at 199 * 8 = 1592.
    EXPECT_EQ(glyph_at(text_sprite(handle), 199 * (glyph_width(glyph_index('A')) + letter_spacing)),
              glyph_index('A') + 1)
        << "the 200th glyph is drawn";
    EXPECT_EQ(console.ram().read_string(word(rdram(), text_sprite(handle) + sprite::image) + 0x0E), line.substr(0, 15));
}

// Texts from pak images and league packs reach the expansion: a name of any
// length, a field of any width and a line of any number of conversions end
// up inside the buffers.
TEST_F(TextPrinting, ExpansionStaysInsideItsBuffersWhateverTheArguments) {
    const std::string name(1000, 'N');
    console.ram().write_string(argument_text, name);
    // One conversion yields at most 87 characters. For a number the padding is what shrinks, so
    // the digit survives behind 86 spaces.
    EXPECT_EQ(stored(print("%s", {argument_text})), std::string(87, 'N'));
    EXPECT_EQ(stored(print("%500d", {1})), std::string(86, ' ') + "1");
    // Five times 87 would be 435: the line buffer stops at 255 characters and the record at 127.
    const uint32_t many =
        print("%s%s%s%s%s", {argument_text, argument_text, argument_text, argument_text, argument_text});
    EXPECT_EQ(console.ram().read_string(main_segment::text_buffer).size(), 255u);
    EXPECT_EQ(stored(many).size(), 127u);
    // A percent sign with nothing behind it adds nothing and still leaves an ended string in the
    // buffer.
    print("%");
    EXPECT_EQ(console.ram().read_string(main_segment::text_buffer), "");
}

TEST_F(TextPrinting, GlyphsAreTheUpperCaseFormsAndTheFourExtraCodes) {
    const uint32_t record = text_sprite(print("a{ B"));
    const uint32_t a = glyph_index('A');
    // The brace is drawn from code 22, not from its own: index 6, 4 wide. So the pens are 0 for A,
    // 8 for the brace, 13 for the space and 17 for B; a space advances by 4 without letter
    // spacing.
    const uint32_t brace = 22 - first_code;
    EXPECT_EQ(glyph_at(record, 0), a + 1);
    EXPECT_EQ(glyph_at(record, glyph_width(a) + letter_spacing), brace + 1);
    EXPECT_EQ(glyph_at(record, glyph_width(a) + glyph_width(brace) + 2 * letter_spacing + space_advance),
              glyph_index('B') + 1);
    EXPECT_EQ(glyph_at(record, glyph_width(a) + glyph_width(brace) + 2 * letter_spacing), 0u) << "the space";
}

TEST_F(TextPrinting, ALineOfSpacesGetsAnEvenWidthImageAndNoGlyphs) {
    // The arena's free memory, where the image will lie, holds old bytes:
    // the image is cleared over them.
    const uint32_t free_block = word(rdram(), word(rdram(), boot::arena_a_heap) + 0x04);
    console.ram().write_bytes(free_block + 0x20, std::vector<uint8_t>(0x1000, 0xEE));
    const uint32_t handle = print("   ");
    const uint32_t record = text_sprite(handle);
    ASSERT_NE(record, 0u);
    const uint32_t image = word(rdram(), record + sprite::image);
    // 12 for the spaces plus 3, rounded down to even: 14.
    const uint32_t width = (3 * space_advance + 3) & ~1u;
    EXPECT_EQ(word(rdram(), image + 0x2C), width);
    EXPECT_EQ(word(rdram(), image + 0x30), line_height);
    EXPECT_EQ(word(rdram(), image + 0x28), 24u);
    EXPECT_EQ(console.ram().read_bytes(word(rdram(), image + 0x3C), width * line_height),
              std::vector<uint8_t>(width * line_height, 0))
        << "cleared, and no glyph";
    EXPECT_EQ(single(rdram(), handle + text::width), static_cast<float>((3 * space_advance + 3) & ~1u));
}

TEST_F(TextPrinting, EscapeCodesChangeTheStateForThisLineAndLaterPrints) {
    console.call(func_80279670, {100, 50, std::bit_cast<uint32_t>(2.0f)});
    // The literals are split because a hex escape takes every hex digit that follows it: unsplit,
    // the 10 would become part of the escape.
    const uint32_t handle = print("\x1b"
                                  "10jAB\x1b"
                                  "3;4cC");
    // Centred both ways: x0 = x - trunc(w / 2), y0 = y + trunc(h) / 2.
    const uint32_t record = text_sprite(handle);
    // 7 + 3 + 4 + 3 + 3 = 20, so x is 100 - 10 = 90 and y is 50 + 6 = 56.
    const uint32_t width = (glyph_width(glyph_index('A')) + glyph_width(glyph_index('B')) +
                            glyph_width(glyph_index('C')) + 3 * letter_spacing + 3) &
                           ~1u;
    EXPECT_EQ(single(rdram(), record + sprite::x), 100.0f - static_cast<float>(width / 2));
    EXPECT_EQ(single(rdram(), record + sprite::y), 50.0f + static_cast<float>(line_height / 2));
    EXPECT_EQ(single(rdram(), record + sprite::z), 2.0f);
    // The escape outlives its line: later prints start from justification 10.
    EXPECT_EQ(word(rdram(), main_segment::text_justification), 10u);
    EXPECT_EQ(word(rdram(), record + sprite::colour), 0xFFFFFF00u) << "a code with ';' is not applied";
    EXPECT_EQ(word(rdram(), record + sprite::tag), 0x68Du);
    // The record holds a copy of the state as it stands after the line's escape codes.
    EXPECT_EQ(console.ram().read_bytes(handle + text::state, 56), console.ram().read_bytes(main_segment::text_x, 56));

    // Justification 0: the line hangs below y from x.
    console.call(func_80279710, {0});
    const uint32_t below = text_sprite(print("A"));
    EXPECT_EQ(single(rdram(), below + sprite::x), 100.0f);
    EXPECT_EQ(single(rdram(), below + sprite::y), 50.0f + static_cast<float>(line_height));
}

TEST_F(TextPrinting, ColourAndImageFormatChooseTheRenderBytes) {
    console.call(func_80279704, {1});
    console.call(func_802796EC, {0xFF000000});
    // The transparency switch set above stays for the second print too, so the two prints differ
    // in the colour alone.
    const uint32_t black = text_sprite(print("A"));
    EXPECT_EQ(byte(rdram(), black + 0xBC), 4);
    EXPECT_EQ(byte(rdram(), black + 0xC0), 1) << "format 24 follows the transparency switch";
    console.call(func_802796EC, {0x80000001});
    EXPECT_EQ(byte(rdram(), text_sprite(print("A")) + 0xBC), 5);
}

TEST_F(TextPrinting, WidthAtScaleMeasuresWithEscapesAndFontsAnswerTheirHeights) {
    single(rdram(), main_segment::text_scale_x) = 2.0f;
    console.ram().write_string(argument_text, "A B\x1b"
                                              "5c");
    // 2 * (7 + 3 + 2 + 4) = 32; the escape adds no width.
    const uint32_t expected =
        2 * (glyph_width(glyph_index('A')) + glyph_width(glyph_index('B')) + 2 * letter_spacing + space_advance);
    EXPECT_EQ(console.call(func_80279B28, {argument_text}), expected);
    // Measuring applies escape codes to the global state, though nothing is drawn.
    EXPECT_EQ(word(rdram(), main_segment::text_colour), 5u);
    EXPECT_EQ(console.call(func_8027951C, {font_id}), line_height);
    EXPECT_EQ(console.call(func_8027951C, {9}), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_80279100, {descriptor, font_id}), font) << "registered once";
    EXPECT_EQ(word(rdram(), main_segment::font_value), 0x77u);
}

TEST_F(TextPrinting, DeletingByOwnerTakesTheTextsAndTheirSprites) {
    const uint32_t first = print("A");
    console.call(func_80279748, {0x700});
    const uint32_t second = print("B");
    console.call(func_8027A840, {second});
    EXPECT_NE(word(rdram(), word(rdram(), text_sprite(second) + sprite::node) + 0xC) & 2, 0u);
    console.call(func_8027A808, {first, 0xFFA3A300});
    EXPECT_EQ(word(rdram(), text_sprite(first) + sprite::colour), 0xFFA3A300u);

    // The first argument is compared with the owner tag under the mask in the second. The full
    // mask takes the text tagged 0x700 and leaves the one with 0x68D; the mask 0 below matches
    // every text.
    console.call(func_8027A010, {0x700, 0xFFFFFFFF});
    EXPECT_EQ(text_sprite(second), 0u);
    EXPECT_NE(text_sprite(first), 0u);
    EXPECT_EQ(word(rdram(), main_segment::text_list), first);
    console.call(func_8027A010, {0, 0});
    EXPECT_EQ(word(rdram(), main_segment::text_list), 0u);
    EXPECT_EQ(text_sprite(first), 0u);
    // The text of this handle is already deleted; the call has to come back all the same.
    console.call(func_80279EB0, {first});
}

TEST_F(TextPrinting, WithoutAFontOrAnImageThePrintKeepsItsRecordAndDrawsNothing) {
    // An arena word of 0: no blank image can be had.
    const uint32_t arena = word(rdram(), boot::arena_a_heap);
    word(rdram(), boot::arena_a_heap) = 0;
    // The record is made and linked although no image could be had, so the caller gets a handle
    // but no sprite.
    const uint32_t handle = print("AB");
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(word(rdram(), main_segment::text_list), handle);
    EXPECT_EQ(text_sprite(handle), 0u);
    // The arena has to be back before the second half, where only the font is missing and an image
    // must be allocated.
    word(rdram(), boot::arena_a_heap) = arena;
    console.call(func_802796A4, {9});
    EXPECT_EQ(word(rdram(), main_segment::text_font), 0u);
    const uint32_t record = text_sprite(print("AB"));
    ASSERT_NE(record, 0u);
    EXPECT_EQ(word(rdram(), word(rdram(), record + sprite::image) + 0x30), 0u)
        << "no font, no line height: an image of no rows, where no glyph can go";
}

// A plain test without the fixture, whose SetUp would write the magic word.
TEST(TextFonts, ADescriptorWithoutItsMagicStopsTheGame) {
    // The threadsafe style runs the test anew in a fresh process instead of going on in a bare
    // fork. The console is built inside the statement, so it exists in that process alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MainConsole console;
            console.call(func_80279100, {descriptor, font_id});
        },
        testing::ExitedWithCode(1), "");
}

} // namespace
