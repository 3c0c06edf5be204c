// The versus screen headless on the process manager: the scene drawn at
// random in the order the draws are made, the choice by held buttons, the
// teams' pictures and banks, and the final scene the codes settle (the
// codes set here by the house-rules hook, which runs after the entry has
// cleared them).
#include "screen_fixture.hpp"
#include "screen_data.hpp"
#include "screen_hooks.hpp"

#include <boot/console_library_names.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;

// The four words of the scene, named after the fields of Scene below.
constexpr uint32_t scene_a = 0x80282E68;
constexpr uint32_t scene_b = 0x80282E6C;
constexpr uint32_t scene_c = 0x80282E70;
constexpr uint32_t scene_d = 0x80282EA4;
constexpr uint32_t seed = 0x1234567;

// The fields are signed because an expected scene uses a negative number for one that the codes
// leave to the draws.
struct Scene {
    int32_t a, b, c, d;
    bool operator==(const Scene&) const = default;
};

class VersusScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_versus_screen(console);
    }

    // Uses the game's own generator and so moves its state on. An expectation holds only if it
    // makes the same draws in the same order as the screen.
    uint32_t draw(uint32_t n) { return console.call(rand_mod, {n}); }

    // The scene the random draws give, as the rules say, from the seed; the
    // announcer's draw follows; then the draws of the final scene.
    Scene expected_draws(Scene codes) {
        // The same seed as in run_screen, so both walk through one sequence of draws.
        word(rdram(), boot::rand_state) = seed;
        // This A is replaced below, but it still matters: a 4 here skips the draw for B, which
        // shifts all that follow.
        int32_t a = static_cast<int32_t>(draw(5));
        if (draw(2) != 0)
            a = 2;
        int32_t b = a == 4 ? 2 : static_cast<int32_t>(draw(2));
        // C keeps its old value when neither draw below changes it, so the word in memory is an
        // input and must be the same for the expectation and the screen.
        int32_t c = static_cast<int32_t>(word(rdram(), scene_c));
        if (draw(200) >= 5)
            c = 0;
        else if (draw(100) < 5)
            c = 2;
        // A draw is made only when C is neither 1 nor 2.
        a = c == 1 ? 2 : c == 2 ? 3 : draw(100) < 60 ? 0 : 1;
        // B comes from a table of signed bytes, where the inner draw picks the range: mostly the
        // first 14 entries, otherwise all 20.
        if (c == 2 || a == 3)
            b = 2;
        else
            b = static_cast<int8_t>(byte(rdram(), 0x802837C0 + draw(draw(100) < 90 ? 14 : 20)));
        draw(2); // the announcer
        // Fields the codes leave alone keep the random scene's; C is 0
        // unless a code sets it. Then the consistency rules.
        Scene result = codes;
        if (codes.a < 0)
            result.a = a;
        if (codes.b < 0)
            result.b = b;
        if (codes.c < 0)
            result.c = 0;
        // One of these four conditions is enough to set both A and C, and the scene is then final
        // without more draws. A scene asked for as {1, 6, 0, 0} becomes {3, 6, 2, 0}.
        if (result.b == 2 || result.b == 6 || result.a == 3 || result.c == 2) {
            result.a = 3;
            result.c = 2;
            return result;
        }
        // B 9 and B 7 replace A even where a code has set it.
        if (result.b == 9)
            result.a = draw(100) < 70 ? 4 : 0;
        if (result.b == 7) {
            const uint32_t r = draw(100);
            result.a = r < 30 ? 0 : r < 60 ? 1 : r < 85 ? 5 : 4;
        }
        return result;
    }

    Scene run_screen(const std::vector<uint32_t>& flags) {
        word(rdram(), boot::rand_state) = seed;
        // The flags are copied into the hook, which stays installed after this call has returned.
        hooks().house_rules = [flags](uint8_t* memory) {
            for (uint32_t flag : flags)
                word(memory, flag) = 1;
        };
        run_call(func_8024C264, {}, {}, 2000);
        return {static_cast<int32_t>(word(rdram(), scene_a)), static_cast<int32_t>(word(rdram(), scene_b)),
                static_cast<int32_t>(word(rdram(), scene_c)), static_cast<int32_t>(word(rdram(), scene_d))};
    }
};

TEST_F(VersusScreen, CodesSettleTheSceneWithLaterRulesWinning) {
    // The expected scene is what the codes ask for, before the consistency rules: {0, 2, 0, 0}
    // stands for a final {3, 2, 2, 0}, which expected_draws works out.
    struct Case {
        const char* name;
        std::vector<uint32_t> flags;
        Scene expected; // a < 0: the random scene's
    };
    const Case cases[] = {
        {"C 2, then C 1 wins", {0x80282ECC, 0x80282E90, 0x80282F60, 0x80282F38}, {0, 0, 1, 0}},
        {"C 0 and D 0 last", {0x80282ECC, 0x80282E90, 0x80282F30, 0x80282F60, 0x80282F38}, {0, 0, 0, 0}},
        {"D 1", {0x80282ED0, 0x80282F60, 0x80282F38}, {0, 0, 0, 1}},
        {"D 2 after D 1", {0x80282ED0, 0x80282EBC, 0x80282F60, 0x80282F38}, {0, 0, 0, 2}},
        {"A 5 then A 0 wins", {0x80282F6C, 0x80282F60, 0x80282F3C}, {0, 1, 0, 0}},
        {"A 1", {0x80282F64, 0x80282F44}, {1, 4, 0, 0}},
        {"B 3 is the last B rule", {0x80282F38, 0x80282F08, 0x80282F60}, {0, 3, 0, 0}},
        {"B 2 forces A 3 and C 2", {0x80282F40, 0x80282F60}, {0, 2, 0, 0}},
        {"B 6 forces A 3 and C 2", {0x80282F4C, 0x80282F64}, {1, 6, 0, 0}},
        {"A 3 forces C 2", {0x80282F68, 0x80282F38}, {3, 0, 0, 0}},
        {"B 9 draws A", {0x80282F58}, {-1, 9, 0, 0}},
        {"B 7 draws A", {0x80282F50}, {-1, 7, 0, 0}},
        {"no codes: the random scene", {}, {-1, -1, -1, 0}},
    };
    for (const Case& test : cases) {
        // The previous case's codes go, as at the end of a match.
        console.call(func_8024AEA4);
        // The draws may leave C as it was, so the last case's value would otherwise reach this
        // one.
        word(rdram(), scene_c) = 0;
        word(rdram(), scene_d) = 0;
        const Scene expected = expected_draws(test.expected);
        word(rdram(), scene_c) = 0;
        EXPECT_EQ(run_screen(test.flags), expected) << test.name;
        console.call_on_console_thread(func_8027A10C, {});
    }
}

TEST_F(VersusScreen, TheScreenShowsTheTeamsAndTheSceneAndCallsTheHooksInOrder) {
    // Team 7 has its own right-side logo in row 5.
    half(rdram(), 0x80722180 + 2 * 5) = 7;
    word(rdram(), 0x80722200 + 4 * 5) = picture(40);
    std::vector<menu_test::Sprite> sprites;
    std::vector<std::string> scene_lines;
    // Taken while the screen is up. The function stays set, so the second run below fills the two
    // lists again.
    each_tick = [&](uint32_t tick) {
        if (tick == 40) {
            sprites = menu_test::sprites_tagged(rdram(), 5000);
            scene_lines = strings_of(0x59);
        }
    };
    // The names are compared inside the hook because they have to be in place by the time the bank
    // is asked for.
    hooks().league_bank = [this](uint8_t* memory) {
        EXPECT_EQ(console.ram().read_string(0x802EF6B5), "TEAMBANK") << "at most 8 characters";
        EXPECT_EQ(console.ram().read_string(0x802EA590), "TEAMBANK");
        EXPECT_EQ(console.ram().read_string(0x802BE4A0), "VSMENU");
        (void)memory;
    };
    // These two codes fix A at 0 and B at 1, a scene that no consistency rule changes.
    run_screen({0x80282F60, 0x80282F3C});
    EXPECT_EQ(hooks().calls, (std::vector<std::string>{"league bank", "checkpoint vs", "house rules"}));
    // Gives an empty sprite when the picture is absent, so the comparisons of its position fail.
    // It looks into the list by reference and thus also serves the second run.
    auto find = [&](uint32_t image) {
        for (const menu_test::Sprite& found : sprites)
            if (found.image == image)
                return found;
        return menu_test::Sprite{};
    };
    const menu_test::Sprite left = find(picture(3));
    EXPECT_EQ(left.x, 114.0f);
    EXPECT_EQ(left.y, 201.0f);
    EXPECT_EQ(word(rdram(), left.record + sprite::flags) & 8u, 8u) << "mirrored";
    const menu_test::Sprite right = find(picture(40));
    EXPECT_EQ(right.x, 368.0f);
    EXPECT_EQ(word(rdram(), right.record + sprite::flags) & 8u, 0u) << "its own picture is not mirrored";
    EXPECT_EQ(find(picture(23)).x, 128.0f);
    EXPECT_EQ(find(picture(37)).x, 404.0f);
    EXPECT_EQ(half(rdram(), find(picture(37)).record + 0xBA), 8u);
    ASSERT_EQ(scene_lines.size(), 2u);
    EXPECT_EQ(scene_lines[0][0], 'A');
    EXPECT_EQ(scene_lines[1][0], 'B');
    EXPECT_EQ(half(rdram(), 0x802CAA4C), 2u);
    EXPECT_EQ(console.ram().read_string(0x802EADA4), "FINAL");
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(word(rdram(), 0x802837A8 + 4 * i), 0u);

    // Without a row of its own, team 7's logo is the mirrored one.
    half(rdram(), 0x80722180 + 2 * 5) = 0xFFFF;
    run_screen({});
    const menu_test::Sprite plain = find(picture(7));
    EXPECT_EQ(plain.x, 368.0f);
    EXPECT_EQ(word(rdram(), plain.record + sprite::flags) & 8u, 8u);
}

TEST_F(VersusScreen, HeldButtonsChooseTheSceneOneTakingPartPortAtRandom) {
    struct Case {
        const char* name;
        uint32_t taking_part;
        uint32_t held;
        std::array<int32_t, 2> expected; // A, B; -1 unchanged
    };
    // 0x40 is a modifier: with a direction it sets A, alone it does nothing. 0x10 and 0x20 set B
    // to 0 and 1, and to 4 together. 0x71 holds 0x40, up and both B buttons, so A and B both
    // become 4.
    const Case cases[] = {
        {"0x40 with up", 0b0001, 0x41, {4, -1}},   {"0x40 with down", 0b0001, 0x42, {0, -1}},
        {"0x40 with left", 0b0001, 0x44, {1, -1}}, {"0x40 with right", 0b0001, 0x48, {5, -1}},
        {"0x40 alone", 0b0001, 0x40, {-1, -1}},    {"0x10", 0b0001, 0x10, {-1, 0}},
        {"0x20", 0b0001, 0x20, {-1, 1}},           {"both", 0b0001, 0x30, {-1, 4}},
        {"all at once", 0b0001, 0x71, {4, 4}},     {"a port not taking part", 0b0010, 0x71, {-1, -1}},
    };
    for (const Case& test : cases) {
        word(rdram(), main_segment::human_slots) = test.taking_part;
        // 77 is not a scene number, so a field that still holds it was left alone.
        word(rdram(), scene_a) = 77;
        word(rdram(), scene_b) = 77;
        hold(test.held);
        console.call(func_8024CCC8);
        EXPECT_EQ(static_cast<int32_t>(word(rdram(), scene_a)), test.expected[0] < 0 ? 77 : test.expected[0])
            << test.name;
        EXPECT_EQ(static_cast<int32_t>(word(rdram(), scene_b)), test.expected[1] < 0 ? 77 : test.expected[1])
            << test.name;
    }

    // Two ports hold 0x10 and 0x20: one of the two choices, by a draw.
    word(rdram(), main_segment::human_slots) = 0b0101;
    word(rdram(), boot::rand_state) = seed;
    // Foretells the choice between the two ports; the seed is then set again so that the screen
    // makes the same draw.
    const uint32_t k = draw(2);
    word(rdram(), boot::rand_state) = seed;
    // One byte per port, lowest first: port 0 holds 0x20 and port 2 holds 0x10. A draw of 0 picks
    // port 0 and gives B 1, a draw of 1 picks port 2 and gives B 0.
    hold(0x00100020);
    console.call(func_8024CCC8);
    EXPECT_EQ(word(rdram(), scene_b), k == 0 ? 1u : 0u);
}

} // namespace
