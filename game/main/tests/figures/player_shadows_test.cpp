// Player shadows on crafted RAM: the match's shadow files and matrix, the
// frame's shadow state with and without fog, and one player's limb quads
// and their commands.
#include "figure_console.hpp"

#include <boot/music_player.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace figure_test;

constexpr uint32_t scratch = 0x80563000;

// Records are 0xB98 bytes apart, so player 6, the one used below, starts at 0x802D5B20.
uint32_t player(uint32_t i) { return 0x802D1590 + 0xB98 * i; }

// Shadow texture k: 32x32 4-bit intensity at TMEM 0x80 k, tile k.
List texture_load(uint32_t k) {
    // The block load moves 256 16-bit units, which is the 512 bytes of a 32x32 image at 4 bits a
    // texel. For k = 2 the image is at 0x802B7F80, TMEM at 0x100 and the tile number 2.
    return {{0xFD900000, 0x802B7780 + 0x400 * k},
            {0xF5900000 | 0x80 * k, 0x07080200},
            {0xE6000000, 0},
            {0xF3000000, 0x070FF400},
            {0xE7000000, 0},
            {0xF5800400 | 0x80 * k, k << 24 | 0x00080200},
            {0xF2000000, k << 24 | 0x0007C07C}};
}

// GoogleTest builds a new fixture for each test, so RAM planted through f by one test does not
// reach the next.
class Shadows : public testing::Test {
protected:
    FigureConsole f;
};

TEST_F(Shadows, MatchSetUpLoadsTheFourTexturesAndConvertsTheMatrix) {
    for (uint32_t i = 0; i < 4; ++i) {
        // Two parallel tables drive the loads: file numbers at 0x8028AA70 and destination
        // addresses at 0x8028AA60, with entry i of one belonging to entry i of the other.
        f.word(0x8028AA70 + 4 * i) = 0x40 + i;
        f.word(0x8028AA60 + 4 * i) = 0x802B7780 + 0x400 * i;
    }
    // Twelve distinct values from -2.0 to 6.25 in steps of 0.75, so an element that is swapped or
    // skipped shows up in the comparison.
    for (uint32_t i = 0; i < 12; ++i)
        f.single(0x8028AA80 + 4 * i) = static_cast<float>(i) * 0.75f - 2.0f;
    std::map<uint32_t, boot_test::ImageFile> files;
    for (uint32_t i = 0; i < 4; ++i)
        files[0x40 + i] = coded_image(0x40 + i);
    f.image_files(files);
    f.call(func_802558F8);
    // Files 0x40-0x43 by number, without their headers.
    for (uint32_t i = 0; i < 4; ++i)
        f.expect_loaded(0x40 + i, 0x802B7780 + 0x400 * i);
    // The expected matrix comes from running the program's own converter on the same floats. This
    // checks that set-up stores that result at 0x802B7740, not that the converter itself is right.
    f.call(func_800100C0, {scratch, 0x8028AA80});
    for (uint32_t w = 0; w < 16; ++w)
        EXPECT_EQ(f.word(0x802B7740 + 4 * w), f.word(scratch + 4 * w));
}

TEST_F(Shadows, FrameStateWithAndWithoutFog) {
    f.single(0x803668B0) = 12.5f;
    f.single(0x803668B4) = -3.0f;
    f.single(0x803668B8) = 0.0f;
    f.call(func_80255970, {0x1234});
    EXPECT_EQ(f.single(0x802B8780), -12.5f);
    EXPECT_EQ(f.single(0x802B8784), 3.0f);
    // Negating 0.0f gives negative zero, which compares equal to 0.0f as a float. Only the raw
    // word shows that the sign was flipped.
    EXPECT_EQ(f.word(0x802B8788), 0x80000000u);
    // These three words are the floats 1.54, -3.07 and -1.44, the light direction that the limb
    // shadows are projected along.
    EXPECT_EQ(f.word(0x802B878C), 0x3FC51EB8u);
    EXPECT_EQ(f.word(0x802B8790), 0xC0447AE1u);
    EXPECT_EQ(f.word(0x802B8794), 0xBFB851ECu);
    EXPECT_EQ(f.single(0x802B8798), 0.0f);
    EXPECT_EQ(f.single(0x802B879C), 1.0f);
    EXPECT_EQ(f.single(0x802B87A0), 0.0f);

    // Both cases begin with these four commands; fog changes only what stands between them and the
    // texture loads.
    const List opening = {{0xE7000000, 0}, {0xE3001201, 0x00002000}, {0xE3001001, 0}, {0xFA000000, 0x0F0F145A}};
    List expected = opening;
    append_to(expected, {{0xE200001C, 0x00504240}, {0xFC11FE23, 0xFFFFF3F9}});
    for (uint32_t k = 0; k < 4; ++k)
        append_to(expected, texture_load(k));
    append_to(expected, {{0xDA380003, 0x802B7740}});
    EXPECT_EQ(appended(f.rdram()), expected);

    // With fog the match's fog state is appended through the routine's own
    // copy of the pointer, which is stored back afterwards.
    f.word(0x80282EA4) = 1;
    // Restarts the list so that the comparison below sees only the second call's commands.
    start_list(f.rdram());
    f.call(func_80255970, {0});
    expected = opening;
    append_to(expected, {{0xE3000A01, 0x00100000},
                         {0xE200001C, 0xC8104240},
                         {0xFC11FFFF, 0xFFFFF238},
                         {0xD9FFFFFF, 0x00010405},
                         {0xE3001A01, 0x00000020},
                         {fog_marker, 0}});
    for (uint32_t k = 0; k < 4; ++k)
        append_to(expected, texture_load(k));
    append_to(expected, {{0xDA380003, 0x802B7740}});
    EXPECT_EQ(appended(f.rdram()), expected);
    ASSERT_EQ(figures().fog_pointers.size(), 1u);
    EXPECT_NE(figures().fog_pointers[0], list_pointer_word);
    // The stack grows downwards, so a local of the called routine lies below its caller's stack
    // pointer.
    EXPECT_LT(figures().fog_pointers[0], FigureConsole::caller_sp) << "a word of its frame";
}

class PlayerShadow : public Shadows {
protected:
    void SetUp() override {
        f.word(0x802A9B70) = 1;
        f.single(0x802B878C) = 1.54f;
        f.single(0x802B8794) = -1.44f;
        f.single(0x802B879C) = 1.0f;
        // The table skips joint 11 and ends with 12, the joint where limb 9 ends.
        const uint32_t joints[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
        for (uint32_t i = 0; i < 12; ++i)
            f.word(0x802AB9D0 + 4 * i) = joints[i];
        // Joint j stands at (j, 10 + 3 j, 2 j - 5), except joint 4 on the
        // ground.
        const uint32_t at = player(6);
        f.word(at + 0xB14) = 6;
        f.word(at + 0x1A4) = 0x2;
        for (uint32_t j = 0; j < 15; ++j) {
            f.single(at + 0x768 + 12 * j) = static_cast<float>(j);
            // Joint 2 stands at (2, 16, -1). Joint 4, at height 0, covers the case where the
            // projection must leave a point where it is.
            f.single(at + 0x768 + 12 * j + 4) = j == 4 ? 0.0f : 10.0f + 3.0f * static_cast<float>(j);
            f.single(at + 0x768 + 12 * j + 8) = 2.0f * static_cast<float>(j) - 5.0f;
        }
        // A limb record holds its two joints, the half width at each end, the fraction of its
        // length added beyond each end, and its tile. Limb 3 runs from joint 3 to 4 with half
        // widths 5 and 1.5 and extensions of 0.25 and 0.375.
        for (uint32_t i = 0; i < 10; ++i) {
            const uint32_t limb = 0x802AB8B8 + 28 * i;
            f.word(limb + 0x00) = i;
            f.word(limb + 0x04) = i == 9 ? 12 : i + 1;
            f.single(limb + 0x08) = 2.0f + static_cast<float>(i);
            f.single(limb + 0x0C) = 1.5f;
            f.single(limb + 0x10) = 0.25f;
            f.single(limb + 0x14) = 0.125f * static_cast<float>(i);
            f.word(limb + 0x18) = tiles[i];
        }
    }

    // The ground point of joint j, pushed along the light by its height.
    std::pair<float, float> ground(uint32_t j) {
        const uint32_t position = player(6) + 0x768 + 12 * j;
        // The constant is about -0.32573, or 1 / -3.07, so h counts the light steps down to height
        // 0. Joint 1 at (1, 13, -3) gives h of about -4.23 and lands near (-5.52, 3.10).
        const float h = f.single(position + 4) * std::bit_cast<float>(0xBEA6C677u);
        return {f.single(position) + h * f.single(0x802B878C), f.single(position + 8) + h * f.single(0x802B8794)};
    }

    static constexpr uint32_t tiles[10] = {0, 0, 1, 1, 1, 8, 2, 2, 3, 3};
    // A player's block is 0x280 bytes: ten limbs of four 16-byte vertices. The 0x2300 skips
    // fourteen such blocks.
    static constexpr uint32_t vertices = 0x802B3140 + 6 * 0x280 + 0x2300;
};

TEST_F(PlayerShadow, LimbQuadsAroundTheGroundPointsOfTheirJoints) {
    f.call(func_80255E58, {player(6)});
    for (uint32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const uint32_t limb = 0x802AB8B8 + 28 * i;
        const auto [ax, az] = ground(f.word(limb));
        const auto [bx, bz] = ground(f.word(limb + 4));
        const float dx = bx - ax, dz = bz - az;
        const float length = std::sqrt(dx * dx + dz * dz);
        const float ux = dx / length, uz = dz / length;
        // The cross product of the limb's ground direction with the up vector (0, 1, 0), giving
        // the sideways direction in which the quad is widened.
        const float cx = -dz * 1.0f, cz = dx * 1.0f;
        const float across = std::sqrt(cx * cx + cz * cz);
        const float nx = cx / across, nz = cz / across;
        const float wa = f.single(limb + 8), wb = f.single(limb + 12);
        const float ea = length * f.single(limb + 16), eb = length * f.single(limb + 20);
        // Corners go round the quad: start, end, end, start. Keep the grouping of the sums, since
        // float rounding depends on it and the results are truncated to integers below.
        const float corners[4][2] = {{(ax + wa * nx) - ea * ux, (az + wa * nz) - ea * uz},
                                     {(bx + wb * nx) + eb * ux, (bz + wb * nz) + eb * uz},
                                     {(bx - wb * nx) + eb * ux, (bz - wb * nz) + eb * uz},
                                     {(ax - wa * nx) - ea * ux, (az - wa * nz) - ea * uz}};
        // With the texture scale of 0x1000, one sixteenth, 0x4000 in S10.5 comes to 32 texels, the
        // full width of the image.
        const uint16_t st[4][2] = {{0x4000, 0x4000}, {0x4000, 0}, {0, 0}, {0, 0x4000}};
        for (uint32_t v = 0; v < 4; ++v) {
            const uint32_t vertex = vertices + 0x40 * i + 16 * v;
            EXPECT_EQ(dideve::memory::half(f.rdram(), vertex),
                      static_cast<uint16_t>(static_cast<int32_t>(corners[v][0])));
            EXPECT_EQ(dideve::memory::half(f.rdram(), vertex + 2), 1u);
            EXPECT_EQ(dideve::memory::half(f.rdram(), vertex + 4),
                      static_cast<uint16_t>(static_cast<int32_t>(corners[v][1])));
            EXPECT_EQ(dideve::memory::half(f.rdram(), vertex + 8), st[v][0]);
            EXPECT_EQ(dideve::memory::half(f.rdram(), vertex + 10), st[v][1]);
        }
    }

    // A texture command only where the tile changes (tile 8 is tile 0), a
    // load of twenty vertices before limbs 0 and 5, two triangles a limb.
    List expected;
    // No tile has the number 0xFF, so the first limb always emits its texture command.
    uint32_t last = 0xFF;
    for (uint32_t i = 0; i < 10; ++i) {
        // Raw tile numbers are compared before masking. Tile 8 therefore gets a new command after
        // tile 1, though its low three bits select tile 0.
        if (tiles[i] != last)
            expected.push_back({0xD7000002 | (tiles[i] & 7) << 8, 0x10001000});
        last = tiles[i];
        if (i % 5 == 0)
            expected.push_back({0x01014028, vertices + 0x140 * (i / 5)});
        // Vertex numbers restart with each load of twenty. Limb 6 uses vertices 4 to 7, and as the
        // command stores doubled indices its words are 0x06080A0C and 0x000C0E08.
        const uint32_t v = 4 * (i % 5);
        expected.push_back({0x06000000 | (2 * v) << 16 | (2 * v + 2) << 8 | (2 * v + 4),
                            (2 * v + 4) << 16 | (2 * v + 6) << 8 | 2 * v});
    }
    EXPECT_EQ(appended(f.rdram()), expected);
    EXPECT_EQ(expected[8], (Words{0xD7000002, 0x10001000})) << "limb 5's tile 8";
}

TEST_F(PlayerShadow, PlayerOutOfViewCastsNoShadow) {
    f.word(player(6) + 0x1A4) = 0;
    f.call(func_80255E58, {player(6)});
    EXPECT_TRUE(appended(f.rdram()).empty());
    // Covers the player's whole vertex block, so the early exit must come before any vertex is
    // written.
    for (uint32_t w = 0; w < 0x280 / 4; ++w)
        EXPECT_EQ(f.word(vertices + 4 * w), 0u);
    EXPECT_EQ(figures().draw_flags, (std::vector<std::pair<uint32_t, uint32_t>>{{player(6), 0}}));

    // The word at 0x1A4 is still 0 here, so the wider view alone lets the shadow through.
    figures().wide_view.insert(player(6));
    f.call(func_80255E58, {player(6)});
    EXPECT_FALSE(appended(f.rdram()).empty()) << "inside the wider view";
}

} // namespace
