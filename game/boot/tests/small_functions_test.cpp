// The boot segment's small functions on crafted RAM: single display-list
// commands at the scene head, fixed-point matrices, image fills, Controller
// Pak note names both ways, the float math wrappers and the empty bodies.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "library_data.hpp"

#include <boot/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t list = 0x80300000;
constexpr uint32_t matrix_in = 0x80310000;
constexpr uint32_t matrix_out = 0x80310100;
constexpr uint32_t sprite = 0x80320000;
constexpr uint32_t image = 0x80320100;
constexpr uint32_t texels = 0x80330000;
constexpr uint32_t codes = 0x80340000;
constexpr uint32_t text = 0x80340100;

class SmallFunctions : public testing::Test {
protected:
    // Each test gets a new fixture and so a new console and RAM, but the fakes are reached outside
    // the fixture and have to be reset by hand.
    void SetUp() override { boot_test::reset_fakes(); }
    uint8_t* rdram() { return console.rdram(); }
    BootConsole console;
};

TEST_F(SmallFunctions, AppendsWriteOneCommandAtTheSceneHeadAndAdvanceIt) {
    // The head word holds the address of the next free command. Each of the four calls writes 8
    // bytes there and moves the head on by 8, so it ends at list + 32.
    word(rdram(), boot::scene_list_head) = list;
    console.call(func_8000F760, {0x80123450});
    // 0x4006 comes out as offset 0x0018: 6 × 4, with the higher bits of the argument dropped. The
    // address loses its top byte here, 0x80123456 becoming 0x00123456, while the commands on
    // either side keep theirs whole.
    console.call(func_8000F79C, {0x4006, 0x80123456});
    console.call(func_80010278, {0x80200040});
    console.call(func_8000F7F8);
    EXPECT_EQ(word(rdram(), boot::scene_list_head), list + 32);
    EXPECT_EQ(console.ram().read_words(list, 8), (std::vector<uint32_t>{0xDE000000, 0x80123450, 0xDB060018, 0x00123456,
                                                                        0xDA380003, 0x80200040, 0xDF000000, 0}));
    // This getter answers the address of the head word itself, not what it holds; the two after it
    // answer the contents of their words.
    EXPECT_EQ(console.call(func_8000F120), boot::scene_list_head);
    word(rdram(), boot::building_matrices) = 0x8004D718;
    EXPECT_EQ(console.call(func_8000F12C), 0x8004D718u);
    word(rdram(), boot::tick_rate) = 60;
    EXPECT_EQ(console.call(func_8000FBA0), 60u);
}

TEST_F(SmallFunctions, FloatMatrixBecomesTheTransposedFixedPointMatrixScaledBy65535) {
    // Rows of the float matrix: (1, 0, 0, tx), (0, 1, 0, ty), (0, 0, 1, tz)
    // with tx = -2.5, ty = 0.5, tz = 3.
    const float rows[3][4] = {{1.0f, 0.0f, 0.0f, -2.5f}, {0.0f, 1.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f, 3.0f}};
    // Only three rows are written, 16 bytes apart. The fourth column of the result (elements 3, 7,
    // 11 and 15) has no source here and is filled in by the conversion as 0, 0, 0, 1.
    for (uint32_t r = 0; r < 3; ++r) {
        for (uint32_t c = 0; c < 4; ++c)
            boot_test::write_float(rdram(), matrix_in + 16 * r + 4 * c, rows[r][c]);
    }
    console.call(func_800100C0, {matrix_out, matrix_in});
    // 65535 × 1 = 0x0000FFFF; 65535 × -2.5 = -163837.5, truncated -163837 =
    // 0xFFFD8003; 65535 × 0.5 = 32767.5 → 0x00007FFF; 65535 × 3 = 0x0002FFFD.
    const std::vector<uint16_t> integer{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFD, 0, 2, 1};
    // The 16 integer halves come first and the 16 fraction halves 32 bytes later. Element 12 is
    // tx: 0xFFFD8003 splits into 0xFFFD and 0x8003. The diagonal ones are 0x0000FFFF, just under
    // 1, but the corner is exactly 1: integer 1, fraction 0.
    const std::vector<uint16_t> fraction{0xFFFF, 0, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0xFFFF, 0, 0x8003, 0x7FFF, 0xFFFD, 0};
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(half(rdram(), matrix_out + 2 * i), integer[i]) << i;
        EXPECT_EQ(half(rdram(), matrix_out + 32 + 2 * i), fraction[i]) << i;
    }

    // The destination comes first here too, so the transposed matrix overwrites the floats at
    // matrix_in. Element 3 of the result, row 0 and column 3, must be element 12 of the source:
    // 0xFFFD and 0x8003.
    console.call(func_800102B8, {matrix_in, matrix_out});
    for (uint32_t r = 0; r < 4; ++r) {
        for (uint32_t c = 0; c < 4; ++c) {
            EXPECT_EQ(half(rdram(), matrix_in + 2 * (4 * r + c)), integer[4 * c + r]);
            EXPECT_EQ(half(rdram(), matrix_in + 32 + 2 * (4 * r + c)), fraction[4 * c + r]);
        }
    }
}

// One fill and what it must leave: `texel` is the expected 16-bit value and `mask` the expected
// mask byte. `alpha` counts only when `with_alpha` picks the second function, and the expected
// values go unread when a dimension is zero.
struct FillCase {
    const char* name;
    int32_t format;
    int32_t width;
    int32_t height;
    bool with_alpha;
    uint32_t alpha;
    uint16_t texel;
    uint8_t mask;
};

void PrintTo(const FillCase& test, std::ostream* out) { *out << test.name; }

class Fill : public SmallFunctions, public testing::WithParamInterface<FillCase> {};

// Texels are red 31, green 0x21 (kept to 1), blue 5; a masked image's 4-bit
// mask starts at the next multiple of 8 after the texels.
TEST_P(Fill, TexelsAndMaskGetTheColour) {
    const FillCase& test = GetParam();
    // The whole area is set to 0x5A first, so that a byte the fill did not write can be told from
    // one it did.
    console.ram().write_bytes(texels, std::vector<uint8_t>(0x200, 0x5A));
    // The function gets only the sprite: it finds the image record through the sprite's word 0x0C,
    // and format, size and texel address in that record.
    word(rdram(), sprite + 0x0C) = image;
    word(rdram(), image + 0x28) = static_cast<uint32_t>(test.format);
    word(rdram(), image + 0x2C) = static_cast<uint32_t>(test.width);
    word(rdram(), image + 0x30) = static_cast<uint32_t>(test.height);
    word(rdram(), image + 0x3C) = texels;
    if (test.with_alpha) {
        // Alpha is the fifth argument, so it goes on the stack at 0x10, above the room kept for
        // the four register arguments.
        dideve_context ctx = velmor_test::make_call_context({sprite, 31, 0x21, 5}, boot_test::test_stack_top);
        word(rdram(), boot_test::test_stack_top + 0x10) = test.alpha;
        func_8001048C(rdram(), &ctx);
    } else {
        console.call(func_800103C0, {sprite, 31, 0x21, 5});
    }
    const uint32_t count = test.width > 0 && test.height > 0 ? static_cast<uint32_t>(test.width * test.height) : 0;
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(half(rdram(), texels + 2 * i), test.texel) << i;
    // The masked format is left out because its mask can start right behind the texels: 4 × 2
    // texels take 16 bytes, already a multiple of 8, so the next half is mask.
    if (test.format != 0x13) {
        EXPECT_EQ(half(rdram(), texels + 2 * count), 0x5A5Au) << "nothing past the texels";
    }
    // 5 × 3 texels take 30 bytes, so the mask starts at byte 32. Each row takes whole bytes, (5 +
    // 1) ÷ 2 = 3, which makes 9 for three rows. Without a mask the count is 0, and the byte at
    // this place must still be 0x5A.
    const uint32_t mask = (texels + 2 * count + 7) & ~7u;
    const uint32_t mask_bytes = test.format == 0x13 && count != 0
                                    ? static_cast<uint32_t>(test.height) * ((static_cast<uint32_t>(test.width) + 1) / 2)
                                    : 0;
    for (uint32_t i = 0; i < mask_bytes; ++i)
        ASSERT_EQ(byte(rdram(), mask + i), test.mask) << i;
    EXPECT_EQ(byte(rdram(), mask + mask_bytes), 0x5Au) << "nothing past the mask";
}

// Five bits each for red, green and blue above one alpha bit: 0xF800 | 0x0040 | 0x000A = 0xF84A.
constexpr uint16_t colour = (31 << 11) | (1 << 6) | (5 << 1);
// The mask byte holds the 4-bit alpha twice, so 6 gives 0x66 and 15 gives 0xFF. The texel's lowest
// bit follows the lowest bit of alpha: set for 15, clear for 0 and 6. The fill without alpha
// behaves like 15.
INSTANTIATE_TEST_SUITE_P(Cases, Fill,
                         testing::Values(FillCase{"opaque_plain_image", 16, 5, 3, false, 0, colour | 1, 0},
                                         FillCase{"opaque_masked_odd_width", 0x13, 5, 3, false, 0, colour | 1, 0xFF},
                                         FillCase{"alpha_0_clears_the_bit_and_the_mask", 0x13, 4, 2, true, 0, colour,
                                                  0x00},
                                         FillCase{"alpha_15_sets_both", 0x13, 3, 3, true, 15, colour | 1, 0xFF},
                                         FillCase{"alpha_6_even_bit_four_bit_mask", 0x13, 3, 1, true, 6, colour, 0x66},
                                         FillCase{"zero_width_is_left_alone", 0x13, 0, 4, false, 0, 0, 0},
                                         FillCase{"zero_height_is_left_alone", 0x13, 4, 0, true, 15, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes ints so that character literals and codes can stand in one list; each is converted to a
// byte as the vector is built.
std::vector<uint8_t> bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

TEST_F(SmallFunctions, NoteNamesTurnIntoTextWithSpacesUntilTheLastByte) {
    // Letters run from 0x1A for A, so 0x23 is the tenth, J. The last code is not zero here, so all
    // four places hold characters and no terminator is written.
    console.ram().write_bytes(codes, bytes({0x23, 0x28, 0x21, 0x27}));
    console.call(func_800047B4, {codes, text, 4});
    EXPECT_EQ(console.ram().read_bytes(text, 4), bytes({'J', 'O', 'H', 'N'}));

    // A name that ends early: spaces, and the terminator in the last place.
    std::vector<uint8_t> name(16, 0);
    // Digits run from 0x10, so 0x10 is 0 and 0x19 is 9. The zero codes after them become spaces,
    // except for the one in the last place.
    name[0] = 0x10;
    name[1] = 0x19;
    console.ram().write_bytes(codes, name);
    console.call(func_800047B4, {codes, text, 16});
    std::vector<uint8_t> expected(16, ' ');
    expected[0] = '0';
    expected[1] = '9';
    expected[15] = 0;
    EXPECT_EQ(console.ram().read_bytes(text, 16), expected);

    // Punctuation, and the asterisk for every code without a character.
    console.ram().write_bytes(codes, bytes({0x0F, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E,
                                            0x3F, 0x40, 0x41, 0x42, 0x05, 0xFF}));
    console.call(func_800047B4, {codes, text, 18});
    EXPECT_EQ(console.ram().read_bytes(text, 18),
              bytes({' ', '!', '"', '#', '\'', '*', '+', ',', '-', '.', '/', ':', '=', '?', '@', '*', '*', '*'}));
}

TEST_F(SmallFunctions, TextTurnsIntoPakCodesAndUnknownCharactersLeaveTheirByte) {
    // A space becomes 0x0F, not 0, although both codes read back as a space.
    console.ram().write_string(text, "A1 ");
    console.call(func_8000469C, {text, codes, 3});
    EXPECT_EQ(console.ram().read_bytes(codes, 3), bytes({0x1A, 0x11, 0x0F}));

    console.ram().write_bytes(
        text, bytes({'Z', '9', 'a', '!', '"', '#', '\'', '*', '+', ',', '-', '.', '/', ':', '=', '?', '@', '%', 0}));
    // The 0x77 filling shows which codes were not written: the lowercase a and the percent sign
    // leave theirs at places 2 and 17, and the characters after them keep their own places. The
    // closing zero is written as 0.
    console.ram().write_bytes(codes, std::vector<uint8_t>(19, 0x77));
    console.call(func_8000469C, {text, codes, 19});
    EXPECT_EQ(console.ram().read_bytes(codes, 19), bytes({0x33, 0x19, 0x77, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A,
                                                          0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x77, 0x00}));
}

// The wrappers hand the float to the double routines and round the result
// to float: arc cosine and arc sine of 0.5.
TEST_F(SmallFunctions, FloatWrappersGoThroughTheDoubleRoutines) {
    boot_test::plant_math_constants(rdram());
    dideve_context ctx = velmor_test::make_call_context({}, boot_test::test_stack_top);
    // The float argument travels in f12 and the result comes back in f0. f12 is set again before
    // the second call because a call need not preserve it.
    ctx.f12.fl = 0.5f;
    func_80004928(rdram(), &ctx);
    EXPECT_NEAR(ctx.f0.fl, static_cast<float>(std::acos(0.5)), 1e-6f);
    ctx.f12.fl = 0.5f;
    func_80004948(rdram(), &ctx);
    EXPECT_NEAR(ctx.f0.fl, static_cast<float>(std::asin(0.5)), 1e-6f);
}

TEST_F(SmallFunctions, EmptyBodiesReturnAtOnceAndThreeOfThemAnswerZero) {
    // The result register is seeded with 0x55, so a body that wrote any other result would show.
    // The stack pointer must come back as it was.
    for (dideve_func_t* empty : {func_80004900, func_80004908, func_80004918, func_80004920, func_80004A70,
                                 func_80004A78, func_8000F758, func_8000FAE0, func_8000FB10, func_8000FB90}) {
        dideve_context ctx = velmor_test::make_call_context({1, 2, 3, 4}, boot_test::test_stack_top);
        ctx.r2 = 0x55;
        empty(rdram(), &ctx);
        EXPECT_EQ(ctx.r2, 0x55u);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), boot_test::test_stack_top);
    }
    for (dideve_func_t* zero : {func_80004910, func_8000FB00, func_8000FB08})
        EXPECT_EQ(console.call(zero, {7}), 0u);
}

} // namespace
