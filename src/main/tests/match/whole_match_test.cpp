// The whole game headless, as the program starts it, on the test
// cartridge's own small game: from power-on through the start-up pages to
// the attract loop, driven by scripted controller words. Each run is a
// process of its own, as the runtime starts once per process.
#include "console_view.hpp"
#include "match_script.hpp"
#include "scenario.hpp"

#include "../test_rom.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <velmor_test/waits.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace match_test;

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_start = 0x1000;

// The flow's processes: the boot process and the front end's entry.
constexpr uint32_t boot_process = 0x8024939C;
constexpr uint32_t front_end_entry = 0x80249054;

Pads press_on_port_0(uint16_t buttons) {
    Pads pads{};
    pads[0].buttons = buttons;
    return pads;
}

// A press of the buttons on a port from the step's `from`-th controller
// read on, held for a few reads and let go: a press edge for the game.
std::function<Pads(uint8_t*, long)> tap(uint16_t buttons, long from = 10, int port = 0) {
    return [=](uint8_t*, long reads) {
        Pads pads{};
        if (reads >= from && reads < from + 6)
            pads[static_cast<size_t>(port)].buttons = buttons;
        return pads;
    };
}

// Ports 0 and 1 push the stick to the left and to the right team, then port
// 0 confirms.
Pads take_sides(uint8_t*, long reads) {
    Pads pads{};
    if (reads >= 10 && reads < 40) {
        pads[0].stick_x = -80;
        pads[1].stick_x = 80;
    }
    if (reads >= 60 && reads < 66)
        pads[0].buttons = button_a;
    return pads;
}

// Presses of A on both ports, one every 40 controller reads.
Pads keep_confirming(uint8_t*, long reads) {
    Pads pads{};
    if (reads % 40 >= 20 && reads % 40 < 26) {
        pads[0].buttons = button_a;
        pads[1].buttons = button_a;
    }
    return pads;
}

std::vector<Step> front_end() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "EXHIBITION") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start), 600},
        {"a confirm opens the exhibition's submenu", [](uint8_t* rdram) { return shows(rdram, "PLAY"); }, tap(button_a)},
        {"a confirm on its first item starts the side selection", [](uint8_t* rdram) { return shows(rdram, "LEFT 1"); },
         tap(button_a)},
        {"each port takes a team and the team select begins",
         [](uint8_t* rdram) { return !shows(rdram, "LEFT 1") && word_at(rdram, main_segment::taking_part) == 5; },
         take_sides},
        {"both sides pick their teams and the match overlay is loaded",
         [](uint8_t* rdram) { return runs(rdram, 0x802FEF08); }, keep_confirming, 6000},
    };
}

// The words of the match the steps read.
constexpr uint32_t match_mode = 0x802EA420;
constexpr int32_t match_over = 4;
constexpr uint32_t match_result_copy = 0x802BD6F0;
constexpr uint32_t score_in_copy = 0x802EA43C - match_mode;
constexpr uint32_t play_phase = 0x802EA4A8;
constexpr uint32_t play_kind = 0x802EA508;

std::vector<Step> kickoff() {
    return {
        {"the opening kickoff is set up and its players line up",
         [](uint8_t* rdram) { return signed_at(rdram, play_phase) == 1 && signed_at(rdram, play_kind) == 1; }, {}, 3000},
        {"the kickoff is in the air", [](uint8_t* rdram) { return signed_at(rdram, play_phase) == 2; }, {}, 3000},
        {"the kickoff play is over", [](uint8_t* rdram) { return signed_at(rdram, play_phase) == 3; },
         run_out_of_bounds(0.0f), 6000},
    };
}

// The opening drives: a kickoff returned out of bounds, a run for a
// touchdown and the extra point, the kickoff back, and a pass caught and
// carried out of bounds.
void opening_drives(MatchScript& script) {
    // The side that receives the opening kickoff scores first and kicks
    // off to the other.
    auto first = std::make_shared<int32_t>(-1);
    script.kickoff("the opening kickoff", run_out_of_bounds(0.0f), [first](const MatchState& before, const MatchState& after) {
        *first = after.possession;
        return expect_all({new_series_for(after, after.possession),
                           counted(before.returns, after.returns, after.possession, "returns")});
    });
    script.menus("the first down's play menus open");
    script.call("the receiving side calls a run and the ball is snapped", 0, 0);
    script.play("its quarterback runs it in for a touchdown", run_to_end_zone(), [](const MatchState& before, const MatchState& after) {
        return expect_all({touchdown_for(before, after), counted(before.rushes, after.rushes, before.possession, "runs"),
                           clock_ran(before, after)});
    });
    script.menus("the try's play menus open");
    script.extra_point("the extra point is kicked and the kickoff set up", [](const MatchState& before, const MatchState& after) {
        return points_added(before, after, before.possession, 1);
    });
    script.kickoff("the kickoff after the touchdown", run_out_of_bounds(0.0f), [first](const MatchState& before, const MatchState& after) {
        return expect_all({new_series_for(after, 1 - *first), counted(before.returns, after.returns, 1 - *first, "returns")});
    });
    script.menus("the new side's first down's play menus open");
    script.call("it calls a pass and the ball is snapped", 0, 1);
    script.play("the pass is caught and carried out of bounds", pass_then_out_of_bounds(),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({next_down(before, after),
                                       counted(before.completions, after.completions, before.possession, "completions")});
                });
    script.menus("the second down's play menus open");
}

// The rest of the first drive: two short runs out of bounds, and on fourth
// down in its own half the side punts; the other side returns it and runs
// into the opponent's half.
void kicks(MatchScript& script) {
    script.call("second down: a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs out of bounds", run_out_of_bounds(12.0f), next_down);
    script.menus("the third down's play menus open");
    script.call("third down: a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs out of bounds", run_out_of_bounds(12.0f), next_down);
    script.menus("the fourth down's play menus open");
    script.call("fourth down in its own half: the punt is called, the return answers it and the ball is snapped", 2, 0, 2, 1);
    script.play("the punt is returned out of bounds", field_the_kick(), [](const MatchState& before, const MatchState& after) {
        return expect_all({new_series_for(after, 1 - before.possession),
                           counted(before.returns, after.returns, 1 - before.possession, "returns")});
    });
    script.menus("the other side's first down's play menus open");
    script.call("a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs into the opponent's half and out of bounds", run_to_yard(75),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({new_series_for(after, before.possession),
                                       counted(before.rushes, after.rushes, before.possession, "runs")});
                });
    script.menus("the new series' play menus open");
}

// Every down a run out of bounds and every kickoff returned out of bounds
// until a period runs out: the quarter breaks, halftime and the second
// half's kickoff, and the fourth quarter's end.
void rest_of_the_first_half(MatchScript& script) {
    script.until_period_ends("the second quarter runs out and the first half ends", 1);
}

void second_half(MatchScript& script) {
    script.until_period_ends("the third quarter runs out", 2);
    script.until_period_ends("the fourth quarter runs out and the final whistle blows", 3);
}

// At the final whistle the match copies its words for the rest of the game:
// the score there is the one the plays gave, the touchdown and its extra
// point for the side that received the opening kickoff.
std::string result_copy_scores(uint8_t* rdram) {
    int32_t score[2] = {0, 0};
    for (uint32_t team = 0; team < 2; ++team)
        for (uint32_t period = 0; period < 7; ++period)
            score[team] += signed_at(rdram, match_result_copy + score_in_copy + 0x1C * team + 4 * period);
    const MatchState now = match_state(rdram);
    if (score[0] != now.score[0] || score[1] != now.score[1] || std::max(score[0], score[1]) != 7 ||
        std::min(score[0], score[1]) != 0)
        return "the match's result holds the score " + std::to_string(score[0]) + "-" + std::to_string(score[1]);
    return {};
}

std::vector<Step> final_whistle() {
    return {{"the match is over and its result is handed on",
             [](uint8_t* rdram) { return signed_at(rdram, match_mode) == match_over; }, {}, 3000, result_copy_scores}};
}

// The script's plays in order, each a function that adds its steps.
std::vector<Step> match(std::initializer_list<void (*)(MatchScript&)> parts) {
    MatchScript script;
    for (const auto part : parts)
        part(script);
    return script.steps();
}

std::vector<Step> start_up() {
    return {
        {"the boot process runs", [](uint8_t* rdram) { return runs(rdram, boot_process); }},
        {"the start-up shows its text pages",
         [](uint8_t* rdram) { return shows(rdram, "OSTREL QUARN TEST GAME") && shows(rdram, "PRESS A BUTTON"); }},
        // A button held from the start of the pages ends each of them once
        // its shortest time has passed.
        {"a button ends the pages and the front end starts the attract loop",
         [](uint8_t* rdram) { return runs(rdram, front_end_entry) && !shows(rdram, "OSTREL QUARN TEST GAME"); },
         [](uint8_t*, long) { return press_on_port_0(button_a); }, 600},
        {"the attract loop shows the title picture", [](uint8_t* rdram) { return image_in_use(rdram, "F00A4.WMS"); }},
    };
}

// Runs the steps in a process of its own and ends it with 0 when the game
// came to every step. A game that stops reading its controllers (its code
// has halted a thread for good) ends the process after the patient time.
[[noreturn]] void run_steps(const char* name, std::vector<Step> steps) {
    std::thread([] {
        std::this_thread::sleep_for(velmor_test::patient_run_timeout);
        std::fprintf(stderr, "[headless] stopped: the game stopped reading its controllers\n");
        std::_Exit(3);
    }).detach();
    Scenario scenario(std::move(steps));
    const auto folder = std::filesystem::temp_directory_path() / (std::string("velmor-") + name + "-" + std::to_string(::getpid()));
    run_headless(scenario, folder, quarn_test::make_test_rom());
    // The game's threads still run and may write a file there meanwhile:
    // what they leave stays in the temporary folder.
    std::error_code left;
    std::filesystem::remove_all(folder, left);
    if (!scenario.completed())
        std::fprintf(stderr, "[headless] stopped: %s", scenario.failure().c_str());
    std::fflush(stderr);
    std::_Exit(scenario.completed() ? 0 : 1);
}

std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(WholeGame, StartsHeadlessAndComesThroughItsStartUpToTheAttractLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("start-up", start_up()), testing::ExitedWithCode(0), "the attract loop shows the title picture");
}

TEST(WholeGame, PlaysAnExhibitionsOpeningKickoff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("kickoff", start_up() + front_end() + kickoff()), testing::ExitedWithCode(0),
                "the kickoff play is over");
}

TEST(WholeGame, PlaysAnExhibitionsOpeningDrivesByTheRules) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("drives", start_up() + front_end() + match({opening_drives})), testing::ExitedWithCode(0),
                "the second down's play menus open");
}

TEST(WholeGame, PlaysAnExhibitionToTheFinalWhistle) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("match", start_up() + front_end() +
                                       match({opening_drives, kicks, rest_of_the_first_half, second_half}) +
                                       final_whistle()),
                testing::ExitedWithCode(0), "the match is over and its result is handed on");
}

TEST(WholeGame, GoesFromTheAttractLoopThroughTheMenusToAnExhibition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("front-end", start_up() + front_end()), testing::ExitedWithCode(0), "starts the side selection");
}

} // namespace
