// Skin shades 2 to 5: the three drawing hooks on crafted skin blocks, with
// the expected colours worked out from the recolouring rules by hand.
#include "skin_shades.hpp"

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

extern "C" {
// The three hooks share the shade kept for each player: quarn_skin_param stores it, and the other
// two look it up from the player's address in r16. C linkage carries no parameter types, so these
// declarations have to be kept in step with the definitions by hand.
int32_t quarn_skin_param(uint8_t* rdram, uint32_t player, int32_t shade);
void quarn_skin_pass(uint8_t* rdram, dideve_context* ctx);
void quarn_skin_bare_head(uint8_t* rdram, dideve_context* ctx);
}

namespace {

using main_segment::skin_banks;
constexpr uint32_t block1 = skin_banks + main_segment::skin_bank_size;
using main_segment::draw_records;
using main_segment::extra_skin_heads;
using main_segment::extra_skin_palettes;
constexpr uint32_t list_at = dideve::memory::console_base + 0x380100;

// Five bits each for red, green and blue, with alpha in the lowest bit: rgba(20, 10, 5) is 0xA28B.
// Channels run from 0 to 31, and a larger one would spill into its neighbour.
uint16_t rgba(int r, int g, int b, int a = 1) { return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | a); }

// Block 0's skin is (20, 10, 5) in half its body texels, the other half
// transparent index 0; block 1's is (16, 8, 4) everywhere. Each also shows a
// bluish colour that is not skin.
struct SkinRam : velmor_test::ConsoleRam {
    // Body texels are 4-bit palette indices, two to a byte: 0x12 shows entry 1, the skin, and
    // entry 2, the bluish colour, while 0x33 shows entry 3 twice. The first palette is at 0x400,
    // the second at 0x820 and the head's texels, plain 16-bit colours, at 0x840.
    SkinRam() {
        for (uint32_t i = 0; i < 256; ++i) {
            write_byte(skin_banks + i, i < 128 ? 0x12 : 0x00);
            write_byte(block1 + i, 0x33);
        }
        // Not a meaningful colour, only a value to recognise when entry 0 is expected to be copied
        // unchanged.
        write_half(skin_banks + 0x400, 0x1234);
        write_half(skin_banks + 0x400 + 2, rgba(20, 10, 5));
        write_half(skin_banks + 0x400 + 4, rgba(4, 8, 20));
        write_half(skin_banks + 0x820 + 2, rgba(24, 12, 6, 1));
        // A grey with alpha clear, to show that recolouring keeps the alpha bit.
        write_half(skin_banks + 0x820 + 10, rgba(10, 10, 10, 0));
        write_half(block1 + 0x400 + 6, rgba(16, 8, 4));
        write_half(skin_banks + 0x840, rgba(20, 10, 5));
        // A very dark texel next to the mean colour and a pure blue one: the three cases the
        // head's recolouring tells apart.
        write_half(skin_banks + 0x840 + 2, rgba(2, 1, 0));
        write_half(skin_banks + 0x840 + 4, rgba(0, 0, 31));
    }
    // Each shade owns 64 bytes, 32 for each of its two palettes of 16 entries. Shade 2 comes
    // first, hence shade - 2.
    uint16_t palette_a(int shade, int entry) const {
        return read_half(extra_skin_palettes + 64 * (shade - 2) + 2 * entry);
    }
    uint16_t palette_b(int shade, int entry) const {
        return read_half(extra_skin_palettes + 0x20 + 64 * (shade - 2) + 2 * entry);
    }
    // 4096 bytes per shade and two per texel.
    uint16_t head(int shade, int texel) const { return read_half(extra_skin_heads + 4096 * (shade - 2) + 2 * texel); }
};

// Draw records are 68 bytes apart, and a player is recognised only by the exact start of one.
uint32_t slot(int k) { return draw_records + 68 * static_cast<uint32_t>(k); }

int nearest(double value) { return static_cast<int>(std::lround(value)); }

// The registers as the hooks find them: r16 holds the player, r5 the place where the list is
// written, and r9 the head address that quarn_skin_bare_head may replace. Addresses are
// sign-extended because the registers are wider than the 32-bit addresses.
dideve_context pass_registers(uint32_t player) {
    dideve_context ctx{};
    ctx.r16 = dideve::sign_extend(player);
    ctx.r5 = dideve::sign_extend(list_at);
    ctx.r3 = 2;
    ctx.r9 = dideve::sign_extend(0x802DC020);
    return ctx;
}

// Runs the pass for a player of the shade and returns what it logged.
std::string draw(SkinRam& ram, int k, int shade) {
    // The shade has to be stored before the pass, which finds it by the same slot address.
    quarn_skin_param(ram.rdram(), slot(k), shade);
    dideve_context ctx = pass_registers(slot(k));
    // Captured around the pass alone, so the text returned is what building the shades wrote, or
    // empty when nothing was built.
    testing::internal::CaptureStderr();
    quarn_skin_pass(ram.rdram(), &ctx);
    return testing::internal::GetCapturedStderr();
}

TEST(SkinTones, TheGameIsToldWhichOfItsVariantsToStartFrom) {
    velmor_test::ConsoleRam ram;
    struct Case {
        int32_t shade;
        int32_t answer;
    };
    // The game draws its block 1 for 0 and block 0 for 1; shades 2, 3 and 5
    // are made from block 0 and shade 4 from block 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 6}, {9, 9}, {-1, -1}};
    // Shades outside 0 to 5 come back unchanged, negative ones included. The answer depends on the
    // shade alone, so an address that is no slot gets it too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shade);
        EXPECT_EQ(quarn_skin_param(ram.rdram(), slot(3), c.shade), c.answer);
        EXPECT_EQ(quarn_skin_param(ram.rdram(), slot(3) + 4, c.shade), c.answer) << "answered off a slot too";
    }
}

TEST(SkinTones, DarkerShadesScaleEachChannelByAimOverReference) {
    SkinRam ram;
    for (const int shade : {2, 3})
        draw(ram, 0, shade);
    // Reference (145, 91, 54); aims (133, 81, 52) and (119, 74, 51).
    EXPECT_EQ(ram.palette_a(2, 0), 0x1234) << "entry 0 copied";
    // 18.3, 8.9 and 4.8 round to (18, 9, 5).
    EXPECT_EQ(ram.palette_a(2, 1), rgba(nearest(20 * 133 / 145.0), nearest(10 * 81 / 91.0), nearest(5 * 52 / 54.0)));
    EXPECT_EQ(ram.palette_a(2, 2), rgba(4, 8, 20)) << "blue above red is not skin";
    // The second palette takes the same factors: 22.0, 10.7 and 5.8 give (22, 11, 6).
    EXPECT_EQ(ram.palette_b(2, 1), rgba(nearest(24 * 133 / 145.0), nearest(12 * 81 / 91.0), nearest(6 * 52 / 54.0)));
    // Grey has no more blue than red, so it is recoloured like skin, to (9, 9, 10).
    EXPECT_EQ(ram.palette_b(2, 5), rgba(nearest(10 * 133 / 145.0), nearest(10 * 81 / 91.0), nearest(10 * 52 / 54.0), 0))
        << "alpha kept";
    // The darker aim gives 16.4, 8.1 and 4.7, so (16, 8, 5).
    EXPECT_EQ(ram.palette_a(3, 1), rgba(nearest(20 * 119 / 145.0), nearest(10 * 74 / 91.0), nearest(5 * 51 / 54.0)));
    // Darkening has nothing to blend: the head takes the gain alone.
    EXPECT_EQ(ram.head(2, 0), ram.palette_a(2, 1));
    EXPECT_EQ(ram.head(2, 1), rgba(nearest(2 * 133 / 145.0), nearest(1 * 81 / 91.0), 0));
    EXPECT_EQ(ram.head(2, 2), rgba(0, 0, 31));
}

// Lighter aims blend towards white so that the mean skin colour lands on
// mean x aim / reference, never beyond 0.98 of full.
TEST(SkinTones, LighterShadesMoveTheMeanToAimOverReferenceTimesTheMean) {
    SkinRam ram;
    draw(ram, 1, 4);
    draw(ram, 1, 5);
    // Shade 4 from block 1: reference (99, 58, 43), aim (110, 63, 46).
    EXPECT_EQ(ram.palette_a(4, 3), rgba(nearest(16 * 110 / 99.0), nearest(8 * 63 / 58.0), nearest(4 * 46 / 43.0)));
    // Shade 5 from block 0: reference (145, 91, 54), aim (226, 214, 223);
    // red would pass full and stops at 0.98.
    const uint16_t lifted = rgba(nearest(0.98 * 31), nearest(10 * 214 / 91.0), nearest(5 * 223 / 54.0));
    // Entry 1 is the only skin colour among block 0's body texels, so it is itself the mean and
    // lands exactly on the target.
    EXPECT_EQ(ram.palette_a(5, 1), lifted);
    EXPECT_EQ(ram.head(5, 0), lifted) << "a head texel as bright as the mean gets the whole change";
    EXPECT_EQ(ram.head(5, 1), rgba(2, 1, 0)) << "a texel below half the mean brightness keeps only the gain, 1 here";
    EXPECT_EQ(ram.head(5, 2), rgba(0, 0, 31));
}

TEST(SkinTones, ThePassLoadsTheShadesPalettesAheadOfTheGamesTiles) {
    SkinRam ram;
    for (int shade = 2; shade <= 5; ++shade) {
        SCOPED_TRACE(shade);
        // The shade's index into the output tables, which begin with shade 2.
        const auto t = static_cast<uint32_t>(shade - 2);
        const bool from_block1 = shade == 4;
        quarn_skin_param(ram.rdram(), slot(7), shade);
        dideve_context ctx = pass_registers(slot(7));
        quarn_skin_pass(ram.rdram(), &ctx);
        // The pass writes 32 words, so the list position moves on by 128 bytes, and r3 goes from 2
        // to 4.
        EXPECT_EQ(ctx.r5, dideve::sign_extend(list_at + 128));
        EXPECT_EQ(ctx.r3, 4u);
        // Two palette loads of twelve words each, the second from 0x20 bytes further on, then
        // eight words for two tiles. Shade 4 differs in the first word of each tile, by 0x60,
        // because it is made from block 1.
        const std::vector<uint32_t> expected = {0xFD100000,
                                                extra_skin_palettes + 64 * t,
                                                0xE8000000,
                                                0,
                                                0xF5000140,
                                                0x07000000,
                                                0xE6000000,
                                                0,
                                                0xF0000000,
                                                0x0703C000,
                                                0xE7000000,
                                                0,
                                                0xFD100000,
                                                extra_skin_palettes + 0x20 + 64 * t,
                                                0xE8000000,
                                                0,
                                                0xF5000150,
                                                0x07000000,
                                                0xE6000000,
                                                0,
                                                0xF0000000,
                                                0x0703C000,
                                                0xE7000000,
                                                0,
                                                from_block1 ? 0xF5400260u : 0xF5400200u,
                                                0x04494240,
                                                0xF2000000,
                                                0x0403C07C,
                                                from_block1 ? 0xF5400280u : 0xF5400220u,
                                                0x05598140,
                                                0xF2000000,
                                                0x0503C0FC};
        EXPECT_EQ(ram.read_words(list_at, 32), expected);

        // Fresh registers, since the pass has already moved r5 and r3 in the other set.
        dideve_context head = pass_registers(slot(7));
        quarn_skin_bare_head(ram.rdram(), &head);
        EXPECT_EQ(head.r9, dideve::sign_extend(extra_skin_heads + 4096 * t));
    }
}

TEST(SkinTones, OtherPlayersAndShadesLeaveRegistersAndMemoryAlone) {
    SkinRam ram;
    struct Case {
        const char* name;
        uint32_t player;
        int shade;
    };
    // Only shades 2 to 5 on one of the sixteen slot starts have an effect; these cases each miss
    // one of those conditions.
    const Case cases[] = {
        {"shade 0", slot(2), 0},
        {"shade 1", slot(2), 1},
        {"shade 6 is kept as 0", slot(2), 6},
        {"not a slot start", slot(2) + 4, 3},
        {"beyond the sixteen slots", slot(16), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shade kept for a slot outlasts a case, so slot 2 is set back to 0 before each one.
        quarn_skin_param(ram.rdram(), slot(2), 0);
        quarn_skin_param(ram.rdram(), c.player, c.shade);
        // Kept whole, so the comparison below covers every register and not just the ones the
        // hooks are expected to change.
        const dideve_context before = pass_registers(c.player);
        dideve_context pass = before;
        dideve_context head = before;
        quarn_skin_pass(ram.rdram(), &pass);
        quarn_skin_bare_head(ram.rdram(), &head);
        EXPECT_EQ(std::memcmp(&pass, &before, sizeof before), 0);
        EXPECT_EQ(std::memcmp(&head, &before, sizeof before), 0);
        // Nothing was written where the list would have gone, and the output palettes are still
        // zero.
        EXPECT_EQ(ram.read_word(list_at), 0u);
        EXPECT_EQ(ram.read_word(extra_skin_palettes), 0u) << "nothing built";
    }
}

TEST(SkinTones, ShadesAreRebuiltWhenTheGameReloadsItsBlocksOrTheOutputsAreCleared) {
    SkinRam ram;
    const std::string built = "[skin] shades made from the game's skin palettes\n";
    EXPECT_EQ(draw(ram, 4, 2), built);
    // Shade 3 was not drawn before, yet nothing is built: the first draw made it along with shade
    // 2.
    EXPECT_EQ(draw(ram, 4, 3), "") << "current";

    // Stands for the game loading a block again: one changed colour in a source palette is enough
    // for the next pass to rebuild. (12, 6, 3) then becomes (11, 5, 3).
    ram.write_half(skin_banks + 0x820 + 2, rgba(12, 6, 3));
    EXPECT_EQ(draw(ram, 4, 2), built);
    EXPECT_EQ(ram.palette_b(2, 1), rgba(nearest(12 * 133 / 145.0), nearest(6 * 81 / 91.0), nearest(3 * 52 / 54.0)));

    // Clears only shade 2's 64 bytes, its two palettes, while the source blocks stay as they were;
    // the pass has to notice the emptied output as well.
    for (uint32_t at = 0; at < 64; at += 4)
        ram.write_word(extra_skin_palettes + at, 0);
    EXPECT_EQ(draw(ram, 4, 2), built);
    EXPECT_NE(ram.palette_a(2, 1), 0);
}

TEST(SkinTones, AimsFromTheEnvironmentChangeOnlyTheShadesTheyName) {
    quarn::skin::Shades shades = quarn::skin::default_shades();
    // Only the first entry is usable. Shade 9 is out of range, "bad" and "5" have no value, and
    // "zz" is not hexadecimal, so those change nothing.
    quarn::skin::apply_aims("3=112233,9=445566,bad,4=zz,5", shades);
    const quarn::skin::Shades defaults = quarn::skin::default_shades();
    // The array starts at shade 2, so shade 3 is element 1 and the loop below covers shades 2, 4
    // and 5.
    EXPECT_EQ(shades[1].aim, 0x112233u);
    for (const std::size_t other : {0u, 2u, 3u}) {
        EXPECT_EQ(shades[other].aim, defaults[other].aim);
        EXPECT_EQ(shades[other].variant, defaults[other].variant);
    }
}

} // namespace
