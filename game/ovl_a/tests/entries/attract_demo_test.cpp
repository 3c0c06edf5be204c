// The attract mode's demo match, run by a test process on the real process
// manager with the real play process on crafted console RAM: the demo lets
// the computer play until a button is pressed or a play ends in a way that
// closes it, then hands over to the front end's flow process.
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "match_run.hpp"
#include "engine_fakes.hpp"
#include "screen_fixture.hpp"
#include "slot_hud_data.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t first_wait = 2;
constexpr uint32_t first_listen = 6;
constexpr uint32_t live_ticks = 3;
// The test's count of the live play's ticks, in console RAM.
constexpr uint32_t live_count = 0x806F2200;

class AttractDemo : public screen_test::ScreenTest {
protected:
    AttractDemo() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
        match_test::plant_match(console.ram(), rdram());
        match_test::plant_slot_hud_data(console.ram());
        word(rdram(), boot::tick_rate) = 4;
        word(rdram(), human_slots) = 0; // the computer plays both sides
    }

    // Runs the demo; the computer's plays snap at once (the ball in the
    // hands of the offence's first player) and end with the carrier down
    // after a few ticks unless `endless`; a button is pressed from tick
    // `press_at` on (0: never).
    void run_demo(uint32_t press_at, bool endless) {
        each_tick = [this, press_at, endless](uint32_t tick) {
            uint8_t* ram = rdram();
            if (press_at != 0 && tick >= press_at)
                hold(0x10); // a button of the first port
            if (word(ram, play_state) == phase_set_up) {
                word(ram, play_state) = phase_live;
                word(ram, ball_carrier) = players_per_team * word(ram, offense_team);
                word(ram, live_count) = 0;
            } else if (word(ram, play_state) == phase_live && !endless && (word(ram, live_count) += 1) >= live_ticks) {
                word(ram, play_result_column) = column_carrier_down;
                word(ram, possession_next) = word(ram, offense_team);
                word(ram, ball_spot_x) = std::bit_cast<uint32_t>(-100.0f);
                word(ram, play_state) = phase_over;
            }
            if (word(ram, play_state) == phase_over)
                play_ended = true;
        };
        // The flow process that calls the demo keeps itself through the
        // screen resets, as the flow does.
        run(
            [](uint8_t* ram, dideve_context* ctx) {
                game_code::set_arguments(ctx, 0, main_segment::keep_group);
                func_80275398(ram, ctx);
                main_test::call_game(ram, ctx, ovl_a_func_80302410, {first_wait, first_listen});
            },
            3000);
    }

    // The front end's flow process has run: it calls the front end's entry
    // routine first.
    bool handed_over() {
        const std::vector<std::string>& calls = engine_test::engine().flow_calls;
        return std::find(calls.begin(), calls.end(), "front-end entry routine 0") != calls.end();
    }

    bool play_ended = false;
};

TEST_F(AttractDemo, AButtonClosesTheDemo) {
    run_demo(1, true);
    EXPECT_TRUE(handed_over());
    EXPECT_NE(word(rdram(), play_process), 0u) << "the play process stays for the front end to end";
    for (uint32_t port = 0; port < 4; ++port)
        EXPECT_EQ(word(rdram(), main_segment::match_record_ports + 4 * port), 0xFFFFFFFFu);
}

TEST_F(AttractDemo, APlayThatEndsWithTheBallDownClosesTheDemo) {
    run_demo(0, false);
    EXPECT_TRUE(play_ended);
    EXPECT_EQ(word(rdram(), end_reason), 0u) << "the carrier down";
    EXPECT_TRUE(handed_over());
}

} // namespace
