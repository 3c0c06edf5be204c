// A team picker's player figure, its process headless on the process
// manager in the team select scene: the player record it clears and sets
// up for its side, the draw hook it gives it, the first animation, the
// blink that runs out and the pose built at the figure's place each tick;
// and a save state taken while it sleeps between ticks.
#include "main_console.hpp"
#include "picker_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t block = 0x806EB000;
constexpr uint32_t slot = 3;
constexpr uint32_t team = 5;
constexpr uint32_t record = 0x802D1590 + 0xB98 * slot;
constexpr uint32_t team_blocks = 0x80560000; // the picker scene's, 0x400 a team
constexpr uint32_t blink_ticks = 0xAF4;
constexpr uint32_t blinking = 0x100;
constexpr uint32_t rotations = 0x806EB100;

void plant_figure(main_test::MainConsole& console, uint32_t side) {
    console.load_overlay(main_test::Overlay::front_end);
    selection_test::plant_team_select_scene(console);
    console.ram().write_words(block, std::vector<uint32_t>{slot, side, 3, team});
    // What the record held before: gone once the figure is set up.
    console.ram().write_bytes(record, std::vector<uint8_t>(0xB98, 0xEE));
    // A skeleton of one joint at the root, turned by nothing.
    byte(console.rdram(), 0x802AA950) = 0x00;
    byte(console.rdram(), 0x802AA951) = 0x7F;
    console.ram().write_bytes(0x8028B460, std::vector<uint8_t>(28, 0));
    console.ram().write_bytes(rotations, std::vector<uint8_t>(16, 0));
    single(console.rdram(), rotations + 12) = 1.0f;
}

class TeamFigure : public screen_test::ScreenTest {
protected:
    // Starts the figure and lets it run `ticks` ticks; `during` sees each.
    void run_figure(uint32_t ticks) {
        run([ticks](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, func_802740D4, {screen_test::test_process_name, 0x500, 0x802F9E08, slot},
                                 {word(memory, block + 4), word(memory, block + 8), word(memory, block + 12)});
            for (uint32_t tick = 0; tick < ticks; ++tick)
                main_test::call_game(memory, ctx, process_sleep, {1});
        });
    }
    float at(uint32_t offset) { return single(rdram(), record + offset); }
    uint32_t word_at(uint32_t offset) { return word(rdram(), record + offset); }
    uint32_t hook_of(uint32_t argument) {
        for (uint32_t hook = word(rdram(), main_segment::draw_hooks); hook != 0;
             hook = word(rdram(), hook + main_segment::draw_hook::next))
            if (word(rdram(), hook + main_segment::draw_hook::argument) == argument)
                return hook;
        return 0;
    }
};

TEST_F(TeamFigure, EachSidesFigureIsSetUpBesideItsPanelWithItsTeamsUniformAndDrawHook) {
    struct Case {
        uint32_t side;
        float x;
        uint32_t facing;
        uint32_t flags;
        uint32_t animation;
    };
    for (const Case& c : {Case{0, 20.0f, 0x1EA, 0x3, 0x8026AC64}, Case{1, -20.0f, 0x200, 0x2, 0x8026AC51}}) {
        SCOPED_TRACE(c.side);
        plant_figure(console, c.side);
        run_figure(2);
        EXPECT_EQ(at(0x0), c.x);
        EXPECT_EQ(at(0x4), -4.0f);
        EXPECT_EQ(at(0x8), 65.0f);
        EXPECT_EQ(word_at(0x34), c.facing);
        EXPECT_EQ(word_at(0x1A4) & 0x3, c.flags) << "left-facing on side 0; in view";
        EXPECT_EQ(word_at(0xB14), slot);
        EXPECT_EQ(word_at(0xB18), 3u) << "the body texture slot";
        EXPECT_EQ(word_at(0xB1C), c.side);
        EXPECT_EQ(word_at(0xB78), team_blocks + 0x400 * team + 0xB4) << "the team's uniform data";
        const uint32_t buffers[][2] = {{0x84, 0x1B0}, {0x88, 0x2A0},  {0xD8, 0x390},
                                       {0xDC, 0x480}, {0x12C, 0x570}, {0x180, 0x660}};
        for (const auto& [pointer, buffer] : buffers)
            EXPECT_EQ(word_at(pointer), record + buffer);
        EXPECT_EQ(word_at(0x4C + 0x08), c.animation) << "the side's first animation";
        EXPECT_EQ(byte(rdram(), record + 0x700), 0u) << "the rest of the record is cleared";
        const uint32_t hook = hook_of(record);
        ASSERT_NE(hook, 0u);
        EXPECT_EQ(word(rdram(), hook + main_segment::draw_hook::function), 0x80255718u);
        EXPECT_EQ(word(rdram(), hook + main_segment::draw_hook::key), 0x40100u + slot);
        EXPECT_EQ(dideve::memory::half(rdram(), hook + main_segment::draw_hook::tag), 0x200u)
            << "team select's group of draw hooks";
    }
}

// A blink set on the figure runs out after its ticks and clears its flag;
// once the animation gives the figure its joint turns, the joints are
// placed from the figure's place every tick.
TEST_F(TeamFigure, TheBlinkRunsOutAndTheFigureIsPosedAtItsPlace) {
    plant_figure(console, 0);
    uint32_t blink_cleared_at = 0;
    uint32_t figure_at = 0;
    each_tick = [&](uint32_t tick) {
        if (figure_at == 0 && word(rdram(), record + 0xB14) == slot) {
            figure_at = tick;
            word(rdram(), record + blink_ticks) = 3;
            word(rdram(), record + 0x1A4) |= blinking;
            word(rdram(), record + 0x80) = rotations;
        }
        if (figure_at != 0 && blink_cleared_at == 0 && (word(rdram(), record + 0x1A4) & blinking) == 0)
            blink_cleared_at = tick;
    };
    run_figure(8);
    ASSERT_NE(figure_at, 0u);
    EXPECT_EQ(blink_cleared_at - figure_at, 3u);
    EXPECT_EQ(word_at(blink_ticks), 0u);
    EXPECT_EQ(at(0x768), 20.0f);
    EXPECT_EQ(at(0x76C), -4.0f);
    EXPECT_EQ(at(0x770), 65.0f);
}

const main_test::Scenario figure_standing{
    [](main_test::MainConsole& console) { plant_figure(console, 1); },
    {{0x802F9E08, block}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    {},
    {record + 0xB1C, 1},
};

TEST(TeamFigureResume, ResumesWhileTheFigureSleepsBetweenTicks) {
    main_test::expect_resumed_run(figure_standing, 10, 14, 30);
}

} // namespace
