// Pastes between crafted images, texel by texel: every pair of formats the
// dispatcher knows onto RGBA16 and masked RGBA16 destinations, the CI4
// remap, clipping at all four edges, sheet cells, bare buffers, glyph
// copies and byte fills.
#include "sprite_console.hpp"

#include <boot/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace boot_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t D = sprite_texels;           // the destination's texels (sprite 0)
constexpr uint32_t S = sprite_texels + 0x10000; // the source's (sprite 1)
constexpr uint16_t background = 0x110C;         // red 2, green 4, blue 6, alpha 0
constexpr uint32_t tint = 0x0000F83F;           // red 31, green 0, blue 31, alpha 1

// Four source texels: opaque, transparent, opaque, transparent for the
// copies; coverage 15, 0, 5 and 8 for the blends.
const std::vector<uint16_t> copied{0x0001, background, 0xFFFF, background};
// (31, 0, 31) over (2, 4, 6): coverage 5 gives (11, 2, 14), 8 gives (17, 1, 19).
const std::vector<uint16_t> blended{0xF83F, background, 0x589D, 0x8867};
// Bit 0 is alpha, so entries 1 and 3 are transparent although their colour bits are set. A copy
// that ignored alpha would leave 0xF83E or 0x07C0 where the background is expected.
const std::vector<uint16_t> colours{0x0001, 0xF83E, 0xFFFF, 0x07C0};

// Each case encodes the same four logical texels in its own format, so one of two expected rows,
// copied or blended, serves them all. plant writes the texel bytes at S together with the palette
// or mask which that format keeps behind them.
struct SourceCase {
    const char* name;
    int32_t format;
    bool blends;
    void (*plant)(BootConsole&);
};

// Also used for RGBA16 texels, which share the 16-bit layout of palette colours. Entries beyond
// the list keep whatever memory held.
void plant_palette(BootConsole& console, uint32_t palette, std::vector<uint16_t> entries) {
    for (uint32_t i = 0; i < entries.size(); ++i)
        console.ram().write_half(palette + 2 * i, entries[i]);
}

std::vector<SourceCase> source_cases() {
    return {
        {"rgba16", 8, false, [](BootConsole& c) { plant_palette(c, S, colours); }},
        {"ci8", 0, false,
         [](BootConsole& c) {
             c.ram().write_bytes(S, std::vector<uint8_t>{0, 1, 2, 3});
             // The palette starts at the next multiple of 8 after the texels: four CI8 bytes here,
             // or two CI4 bytes in the next case, both put it at S + 8.
             plant_palette(c, S + 8, colours);
         }},
        {"ci4", 16, false,
         [](BootConsole& c) {
             // The high nibble is the left texel, so these bytes read as indices 0, 1, 2, 3.
             c.ram().write_bytes(S, std::vector<uint8_t>{0x01, 0x23});
             plant_palette(c, S + 8, colours);
         }},
        {"i4", 17, true,
         [](BootConsole& c) {
             // No colour is planted here: the one that gets blended has to come from the tint
             // images() gives the source sprite.
             c.ram().write_bytes(S, std::vector<uint8_t>{0xF0, 0x58});
         }},
        {"rgba16_masked", 19, true,
         [](BootConsole& c) {
             // All four texels share one opaque colour, so only the mask nibbles 15, 0, 5 and 8
             // can make the results differ. The mask follows the 4 * 2 = 8 texel bytes.
             plant_palette(c, S, {0xF83F, 0xF83F, 0xF83F, 0xF83F});
             c.ram().write_bytes(S + 8, std::vector<uint8_t>{0xF0, 0x58});
         }},
        {"ci8_masked", 21, true,
         [](BootConsole& c) {
             c.ram().write_bytes(S, std::vector<uint8_t>{2, 2, 2, 2});
             // Only entry 2 holds the colour; index 0 or 1 would blend black and miss the expected
             // row.
             plant_palette(c, S + 8, {0, 0, 0xF83F});
             // The mask lies behind a full palette of 256 entries, 256 * 2 = 0x200 bytes, even
             // though just three entries are planted.
             c.ram().write_bytes(S + 8 + 0x200, std::vector<uint8_t>{0xF0, 0x58});
         }},
        {"ci4_masked", 22, true,
         [](BootConsole& c) {
             c.ram().write_bytes(S, std::vector<uint8_t>{0x22, 0x22});
             plant_palette(c, S + 8, {0, 0, 0xF83F});
             // A CI4 palette has 16 entries, so the mask comes 16 * 2 = 0x20 bytes after its
             // start.
             c.ram().write_bytes(S + 8 + 0x20, std::vector<uint8_t>{0xF0, 0x58});
         }},
        {"ia8", 24, true,
         [](BootConsole& c) {
             // Each byte repeats its nibble, so it reads as coverage 15, 0, 5 or 8 from either
             // half, and also as a fraction of the whole byte: 0x55 / 0xFF is 5 / 15.
             c.ram().write_bytes(S, std::vector<uint8_t>{0xFF, 0x00, 0x55, 0x88});
         }},
    };
}

struct PasteCase {
    SourceCase source;
    bool masked_destination;
};

// gtest finds this overload by argument-dependent lookup; without it a failing case would be shown
// as raw bytes.
void PrintTo(const PasteCase& test, std::ostream* out) {
    *out << test.source.name << (test.masked_destination ? "_onto_masked" : "_onto_rgba16");
}

// Crosses the eight sources with both destination kinds, 16 cases in all. A format added to
// source_cases() is therefore tried on both without further changes.
std::vector<PasteCase> paste_cases() {
    std::vector<PasteCase> cases;
    for (const SourceCase& source : source_cases()) {
        cases.push_back({source, false});
        cases.push_back({source, true});
    }
    return cases;
}

// A test builds both sprites with images(), plants texels at S, pastes, and reads the result back
// at D. gtest constructs a new fixture for each test, so no console memory carries over; the fakes
// are shared state and need the reset in SetUp.
class Blits : public testing::Test {
protected:
    void SetUp() override { reset_fakes(); }
    uint8_t* rdram() { return console.rdram(); }
    // Destination sprite 0, source sprite 1.
    void images(int32_t destination_format, int32_t destination_width, int32_t destination_height,
                int32_t source_format, int32_t source_width, int32_t source_height) {
        SpriteSpec destination;
        destination.format = destination_format;
        destination.width = destination_width;
        destination.height = destination_height;
        make_sprite(rdram(), 0, destination);
        SpriteSpec source;
        source.format = source_format;
        source.width = source_width;
        source.height = source_height;
        // Only the source gets the tint. The formats without colours of their own depend on it,
        // and the destination keeps the default of its spec.
        source.colour = tint;
        make_sprite(rdram(), 1, source);
    }
    // Pastes the source rectangle with its left top corner at (dx, dy), which may be negative and
    // travels as a two's complement word. Right and bottom are exclusive: 0, 0, 4, 1 covers a
    // whole 4 x 1 image.
    void paste(int32_t dx, int32_t dy, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // The MIPS o32 convention passes the first four words in registers and the rest on the
        // stack from offset 0x10, behind the 16 bytes reserved for those four.
        dideve_context ctx = velmor_test::make_call_context(
            {sprite_record(0), static_cast<uint32_t>(dx), static_cast<uint32_t>(dy), sprite_record(1)}, test_stack_top);
        for (auto [slot, value] : {std::pair{0x10u, left}, {0x14u, top}, {0x18u, right}, {0x1Cu, bottom}})
            word(rdram(), test_stack_top + slot) = static_cast<uint32_t>(value);
        func_8001288C(rdram(), &ctx);
        // r29 is the stack pointer; a callee that does not restore it would break its caller's
        // frame.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), test_stack_top);
    }
    std::vector<uint16_t> halves(uint32_t address, uint32_t count) {
        std::vector<uint16_t> values;
        for (uint32_t i = 0; i < count; ++i)
            values.push_back(half(rdram(), address + 2 * i));
        return values;
    }
    void fill_halves(uint32_t address, uint32_t count, uint16_t value) {
        for (uint32_t i = 0; i < count; ++i)
            half(rdram(), address + 2 * i) = value;
    }
    BootConsole console;
};

class PastePairs : public Blits, public testing::WithParamInterface<PasteCase> {};

// The blended row follows (source * coverage + destination * (15 - coverage)) / 15, cut to an
// integer, with alpha set. Red at coverage 5 is (31 * 5 + 2 * 10) / 15 = 11.67, hence 11. Both
// destination kinds must give the same colours; they differ only in the mask.
TEST_P(PastePairs, CopiesOpaqueTexelsOrBlendsByCoverageAndKeepsTheMask) {
    const PasteCase& test = GetParam();
    images(test.masked_destination ? 19 : 8, 4, 1, test.source.format, 4, 1);
    test.source.plant(console);
    // Filling with a known colour shows whether a transparent or zero-coverage texel really left
    // its destination alone.
    fill_halves(D, 4, background);
    // The destination mask (masked RGBA16: after the 8 texel bytes) holds
    // nibbles 2, 1, 2, 0.
    console.ram().write_bytes(D + 8, std::vector<uint8_t>{0x21, 0x20});
    paste(0, 0, 0, 0, 4, 1);
    EXPECT_EQ(halves(D, 4), test.source.blends ? blended : copied);
    // For an RGBA16 destination these two bytes lie right behind the image's 8, so the same read
    // also catches a write past its end.
    const std::vector<uint8_t> mask = console.ram().read_bytes(D + 8, 2);
    if (!test.masked_destination) {
        EXPECT_EQ(mask, (std::vector<uint8_t>{0x21, 0x20})) << "an RGBA16 destination has no mask";
    } else if (test.source.blends) {
        // 15 stays 15; 5 over 2 gives 3; 8 over 0 (below 2) gives 8.
        EXPECT_EQ(mask, (std::vector<uint8_t>{0xF1, 0x38}));
    } else {
        // Nibbles 1 and 3 keep their former 1 and 0: a transparent texel skips the mask as well as
        // the colour.
        EXPECT_EQ(mask, (std::vector<uint8_t>{0xF1, 0xF0})) << "copied texels are fully covered";
    }
}

// gtest needs a distinct name for each case, made of letters, digits and underscores only, which
// the source names already satisfy.
INSTANTIATE_TEST_SUITE_P(Formats, PastePairs, testing::ValuesIn(paste_cases()), [](const auto& info) {
    return std::string(info.param.source.name) + (info.param.masked_destination ? "_onto_masked" : "_onto_rgba16");
});

TEST_F(Blits, Ci4OntoCi4RemapsTheFirstThreeColoursToTheLastThree) {
    images(16, 4, 1, 16, 4, 1);
    // Shifting by 3 tells the two mappings apart: the table would turn index 1 into 4 and 2 into
    // 5, whereas the fixed rule gives 13 and 14.
    for (uint32_t i = 0; i < 16; ++i)
        byte(rdram(), boot::ci4_remap_table + i) = static_cast<uint8_t>((i + 3) & 15);
    console.ram().write_bytes(S, std::vector<uint8_t>{0x12, 0x35});
    // Entry 3 is even and so transparent. Its texel is skipped, yet its colour is still carried to
    // entry 15 of the destination palette.
    plant_palette(console, S + 8, {0, 0x1111, 0x2223, 0x3334, 0, 0x5555});
    // Index 9 comes from neither mapping for the planted texels, so a 9 afterwards marks a skipped
    // one.
    console.ram().write_bytes(D, std::vector<uint8_t>{0x99, 0x99});
    paste(0, 0, 0, 0, 4, 1);
    // Index 1 becomes 13, 2 becomes 14, transparent 3 is skipped, 5 takes
    // the table's 8.
    EXPECT_EQ(console.ram().read_bytes(D, 2), (std::vector<uint8_t>{0xDE, 0x98}));
    // The destination palette (after its 2 texel bytes, at D + 8) takes the
    // source's colours 1-3 as 13-15.
    EXPECT_EQ(halves(D + 8 + 26, 3), (std::vector<uint16_t>{0x1111, 0x2223, 0x3334}));
}

TEST_F(Blits, PairsWithoutARoutineChangeNothing) {
    images(0, 4, 1, 8, 4, 1);
    plant_palette(console, S, colours);
    // 0x40 bytes reach past the four CI8 texels into the palette behind them, so a stray palette
    // update would be noticed too.
    const std::vector<uint8_t> before = console.ram().read_bytes(D, 0x40);
    paste(0, 0, 0, 0, 4, 1);
    EXPECT_EQ(console.ram().read_bytes(D, 0x40), before);
}

// Source column c lands at dx + c - left and source row r at dy + r - top; whatever falls outside
// the 8 x 2 destination is dropped. In left_edge, column 3 lands at -3 + 3 - 0 = 0.
struct ClipCase {
    const char* name;
    int32_t dx, dy, left, top, right, bottom;
    // The destination rows 0 and 1 afterwards; a texel holds its source
    // column + 16 * source row + 1 (odd: opaque), 0 where nothing landed.
    std::vector<uint16_t> row_0;
    std::vector<uint16_t> row_1;
};

void PrintTo(const ClipCase& test, std::ostream* out) { *out << test.name; }

// Doubling and adding 1 gives each texel its own value and keeps bit 0, the alpha, set. For
// example, at(1, 3) is 2 * (1 + 48) + 1 = 99.
uint16_t at(uint32_t column, uint32_t row) { return static_cast<uint16_t>(2 * (column + 16 * row) + 1); }

std::vector<ClipCase> clip_cases() {
    const std::vector<uint16_t> none(8, 0);
    return {
        {"left_edge",
         -3,
         0,
         0,
         0,
         10,
         1,
         {at(3, 0), at(4, 0), at(5, 0), at(6, 0), at(7, 0), at(8, 0), at(9, 0), 0},
         none},
        {"top_edge", 1, -2, 0, 0, 2, 4, {0, at(0, 2), at(1, 2), 0, 0, 0, 0, 0}, {0, at(0, 3), at(1, 3), 0, 0, 0, 0, 0}},
        {"right_edge", 5, 0, 0, 0, 10, 1, {0, 0, 0, 0, 0, at(0, 0), at(1, 0), at(2, 0)}, none},
        {"bottom_edge", 0, 1, 0, 0, 1, 4, {0, 0, 0, 0, 0, 0, 0, 0}, {at(0, 0), 0, 0, 0, 0, 0, 0, 0}},
        {"right_of_the_last_column", 8, 0, 0, 0, 10, 1, none, none},
        {"below_the_last_row", 0, 2, 0, 0, 10, 1, none, none},
        // Left of the edge from column 2 on: the hidden 3 columns are skipped
        // from there, so columns 5 to 9 land at 0 to 4.
        {"left_edge_from_a_later_column",
         -3,
         0,
         2,
         0,
         10,
         1,
         {at(5, 0), at(6, 0), at(7, 0), at(8, 0), at(9, 0), 0, 0, 0},
         none},
    };
}

class PasteClipping : public Blits, public testing::WithParamInterface<ClipCase> {};

TEST_P(PasteClipping, WritesOnlyInsideTheDestination) {
    const ClipCase& test = GetParam();
    // The source is larger than the destination both ways, so each drop in the cases comes from
    // clipping or from the rectangle, not from running out of source.
    images(8, 8, 2, 8, 16, 4);
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t column = 0; column < 16; ++column)
            half(rdram(), S + 2 * (16 * row + column)) = at(column, row);
    paste(test.dx, test.dy, test.left, test.top, test.right, test.bottom);
    EXPECT_EQ(halves(D, 8), test.row_0);
    EXPECT_EQ(halves(D + 16, 8), test.row_1);
    // The test writes nothing to the destination itself, so the expected zeros are the state
    // images() leaves. Two rows of 16 bytes end at D + 32.
    EXPECT_EQ(halves(D + 32, 4), std::vector<uint16_t>(4, 0)) << "nothing past the image";
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteClipping, testing::ValuesIn(clip_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blits, TheCellWrapperPastesTheSourcesCurrentCellOrTheWholeImage) {
    images(8, 8, 4, 8, 8, 4);
    for (uint32_t i = 0; i < 32; ++i)
        half(rdram(), S + 2 * i) = static_cast<uint16_t>(2 * i + 1);
    // Cell 4 x 2, index 3: position 12 wraps to column 4 of rows 2 and 3.
    word(rdram(), sprite_record(1) + 0x98) = 2;
    // Cell width, height and index. Index 3 starts at 3 * 4 = 12 in a sheet 8 wide: column 12 - 8
    // = 4, one cell row down, so row 2. The first texel is 2 * (2 * 8 + 4) + 1 = 41.
    for (auto [offset, value] : {std::pair{0xACu, 4}, {0xAEu, 2}, {0xB0u, 3}})
        half(rdram(), sprite_record(1) + offset) = static_cast<uint16_t>(value);
    console.call(func_800126D0, {sprite_record(0), 0, 0, sprite_record(1)});
    EXPECT_EQ(halves(D, 4), (std::vector<uint16_t>{41, 43, 45, 47}));
    EXPECT_EQ(halves(D + 16, 4), (std::vector<uint16_t>{57, 59, 61, 63}));
    EXPECT_EQ(halves(D + 32, 4), std::vector<uint16_t>(4, 0));

    // The cell fields stay set, so it is this word alone that switches from the cell to the whole
    // image.
    word(rdram(), sprite_record(1) + 0x98) = 1;
    console.call(func_800126D0, {sprite_record(0), 0, 0, sprite_record(1)});
    EXPECT_EQ(halves(D, 32), halves(S, 32)) << "the whole image";
}

TEST_F(Blits, BareBuffersPasteCi4WithTheSameClippingAndRemap) {
    constexpr uint32_t destination = 0x80540000;
    constexpr uint32_t destination_palette = 0x80540100;
    constexpr uint32_t source = 0x80540200;
    constexpr uint32_t source_palette = 0x80540300;
    // An identity table leaves index 4 as 4, so only the fixed rule for the first colours changes
    // an index.
    for (uint32_t i = 0; i < 16; ++i)
        byte(rdram(), boot::ci4_remap_table + i) = static_cast<uint8_t>(i);
    plant_palette(console, source_palette, {0, 0x1111, 0x2223, 0, 0x4445});
    console.ram().write_bytes(source, std::vector<uint8_t>{0x41, 0x24}); // 4 x 1: 4, 1, 2, 4
    dideve_context ctx = velmor_test::make_call_context({destination, destination_palette, 4, 1}, test_stack_top);
    // In order: dx, dy, the source texels and palette, the source's width and height, then the
    // rectangle's left, top, right and bottom. The destination's own size went in registers.
    const uint32_t stack[] = {static_cast<uint32_t>(-1), 0, source, source_palette, 4, 1, 0, 0, 4, 1};
    for (uint32_t i = 0; i < 10; ++i)
        word(rdram(), test_stack_top + 0x10 + 4 * i) = stack[i];
    func_80012794(rdram(), &ctx);
    // One column hidden at the left: source columns 1-3 go out as 13, 14
    // and 4, each nibble chosen by the parity of dx plus the source column,
    // so column 1 takes the low nibble of byte 0.
    EXPECT_EQ(console.ram().read_bytes(destination, 2), (std::vector<uint8_t>{0x0D, 0xE4}));
    EXPECT_EQ(halves(destination_palette + 26, 2), (std::vector<uint16_t>{0x1111, 0x2223}));
}

// Adds a font record that points at the sheet's image record and at a metrics block. The glyph
// width table starts at metrics + 0x28 with one byte a character.
class Glyphs : public Blits {
protected:
    static constexpr uint32_t font = 0x80550000;
    static constexpr uint32_t metrics = 0x80550100;
    void SetUp() override {
        Blits::SetUp();
        images(24, 8, 2, 24, 8, 4); // destination 8 x 2, sheet 8 x 4, 8 bits a texel
        // The high nibble is the sheet row and the low one the column, so 0x21 in the destination
        // came from row 2, column 1.
        for (uint32_t i = 0; i < 32; ++i)
            byte(rdram(), S + i) = static_cast<uint8_t>(0x10 * (i / 8) + i % 8);
        word(rdram(), font + 0x10) = image_record(1);
        word(rdram(), font + 0x14) = metrics;
        word(rdram(), metrics + 0x0C) = 2; // rows
        word(rdram(), metrics + 0x14) = 1; // spacing
        word(rdram(), metrics + 0x24) = 3; // cell pitch
        // Only character 3 gets a width here, which is why the glyph tests copy that one.
        byte(rdram(), metrics + 0x28 + 3) = 2;
    }
    // Returns the callee's answer, the distance to the next glyph. The character is the fifth
    // argument and so goes on the stack.
    uint32_t copy(uint32_t dx, uint32_t dy, uint32_t character) {
        word(rdram(), test_stack_top + 0x10) = character;
        return console.call(func_80012E8C, {sprite_record(0), dx, dy, font});
    }
};

TEST_F(Glyphs, AGlyphsCellWrapsAlongTheSheetAndItsRowsAreItsWidthPlusOne) {
    // Character 3 at pitch 3: position 9 wraps to column 1 of rows 2 and 3.
    EXPECT_EQ(copy(1, 0, 3), 3u) << "spacing 1 + width 2";
    EXPECT_EQ(console.ram().read_bytes(D, 16), (std::vector<uint8_t>{0, 0x21, 0x22, 0x23, 0, 0, 0, 0, //
                                                                     0, 0x31, 0x32, 0x33, 0, 0, 0, 0}));
}

TEST_F(Glyphs, BytesPastTheDestinationAreLeftOutAndAMissingSheetIsReported) {
    // The 8 x 2 destination ends at D + 16, so this marker is the first byte that must survive.
    byte(rdram(), D + 16) = 0xEE;
    copy(6, 0, 3);
    // Row 0's third byte runs into row 1 as the game's does; row 1's would
    // pass the image.
    EXPECT_EQ(console.ram().read_bytes(D + 6, 11),
              (std::vector<uint8_t>{0x21, 0x22, 0x23, 0, 0, 0, 0, 0, 0x31, 0x32, 0xEE}));

    word(rdram(), font + 0x10) = 0;
    // The advance is still answered without a sheet, so text layout does not depend on the
    // drawing.
    EXPECT_EQ(copy(0, 0, 3), 3u);
    // The count must be checked before the element is read. One message also means that the
    // clipped copy above printed nothing.
    ASSERT_EQ(fakes().prints.size(), 1u);
    EXPECT_EQ(fakes().prints[0].format, boot::message_glyph_sheet);
}

TEST_F(Blits, AByteFillSetsWidthTimesHeightBytes) {
    images(24, 3, 2, 24, 1, 1);
    // 3 * 2 = 6 bytes are filled, so the byte at offset 6 must keep its marker. Of the value 0x1AB
    // only the low byte, 0xAB, is used.
    byte(rdram(), D + 6) = 0x77;
    console.call(func_80012E4C, {sprite_record(0), 0x1AB});
    EXPECT_EQ(console.ram().read_bytes(D, 7), (std::vector<uint8_t>{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0x77}));
}

} // namespace
