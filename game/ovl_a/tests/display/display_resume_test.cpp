// Save states taken while the match screen's small displays wait: a puff
// burst beside both puff processes, and the scoreboard with its clock
// running down and blinking, put back passes later; from there on every
// pass sees the console RAM of a run that was never interrupted.
#include "main_console.hpp"
#include "scoreboard_data.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t blocks = 0x806EB000;
constexpr uint32_t seed = 0x13579BD;

// The random state once the burst has placed its six puffs, two draws each.
uint32_t state_after_burst() {
    match_test::Generator generator{seed};
    for (uint32_t draw = 0; draw < 12; ++draw)
        generator.draw(20);
    return generator.state;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

const main_test::Scenario puffs{
    [](main_test::MainConsole& console) {
        uint8_t* rdram = console.rdram();
        for (uint32_t frame = 0; frame < puff_frames; ++frame)
            word(rdram, puff_images + 4 * frame) = screen_test::picture(20 + frame);
        word(rdram, burst_buffers) = 0;
        word(rdram, burst_buffers + 4) = 0;
        word(rdram, alt_layout_flag) = 1;
        word(rdram, boot::rand_state) = seed;
        // A burst of three columns, a tinted puff and a plain one.
        console.ram().write_words(blocks, std::vector<uint32_t>{0x8030B640, 70, 40, 30, 20, 0});
        console.ram().write_words(blocks + 0x20, std::vector<uint32_t>{150, 90, 0, 0});
        console.ram().write_words(blocks + 0x40, std::vector<uint32_t>{200, 45, 6, 0});
    },
    {{0, blocks}, {0x8030B3F4, blocks + 0x20}, {0x8030B4D4, blocks + 0x40}},
    no_input,
    nullptr,
    {boot::rand_state, state_after_burst()},
};

TEST(DisplayResume, PuffsResumeWhileTheyPlay) {
    struct Case {
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    // In the middle of all three, and once only the burst is left.
    for (const Case& test : {Case{10, 14}, Case{33, 35}}) {
        SCOPED_TRACE(test.snapshot_at);
        main_test::expect_resumed_run(puffs, test.snapshot_at, test.restore_at, 60, {ovl_a::section()});
    }
}

// The clock runs down a second every four passes from 0:33 in the second
// quarter, so that it is redrawn and starts to blink.
void run_clock(uint8_t* rdram, uint32_t pass) {
    const uint32_t seconds = pass / 4 < 33 ? 33 - pass / 4 : 0;
    word(rdram, game_clock) = seconds << 8;
}

const main_test::Scenario scoreboard{
    [](main_test::MainConsole& console) {
        uint8_t* rdram = console.rdram();
        match_test::plant_scoreboard_data(console);
        word(rdram, period_index) = 1;
        word(rdram, offense_team) = 1;
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, play_logged) = 0;
        console.ram().write_words(blocks + 0x60, std::vector<uint32_t>{0, 0, 0, 0});
    },
    {{0x8030AE40, blocks + 0x60}},
    no_input,
    run_clock,
    {play_logged, 1},
};

TEST(DisplayResume, TheScoreboardResumesWhileItsClockRunsDown) {
    main_test::expect_resumed_run(scoreboard, 20, 23, 50, {ovl_a::section()});
}

} // namespace
