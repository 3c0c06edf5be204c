/*
 * Builds the lists of steps that take the game from power-on to the match and runs such a list to
 * the process's end. A step pairs a condition read from the console's RAM with, where input is
 * needed, a function that gives the pads for the step's count of controller reads. The pad
 * functions keep no state between reads: the count alone decides what is pressed. The lists join
 * with `+` in the order the game reaches their screens, and run_steps hands the result to a
 * Scenario, with a Watch around it if one is given.
 */
#include "flow.hpp"

#include "console_view.hpp"
#include "match_script.hpp"

#include "../test_rom.hpp"

#include <main_segment/names.hpp>

#include <velmor_test/waits.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace match_test {

Pads press_on_port_0(uint16_t buttons) {
    Pads pads{};
    pads[0].buttons = buttons;
    return pads;
}

// With the default `from` of 10, reads 10 to 15 hold the buttons and read 16 lets go. There is no
// second press, however long the step waits. The values are captured by copy because the function
// outlives this call.
std::function<Pads(uint8_t*, long)> tap(uint16_t buttons, long from, int port) {
    return [=](uint8_t*, long reads) {
        Pads pads{};
        if (reads >= from && reads < from + 6)
            pads[static_cast<size_t>(port)].buttons = buttons;
        return pads;
    };
}

// The sticks are back at rest from read 40, twenty reads before A goes down at 60.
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

Pads take_the_left_side(uint8_t*, long reads) {
    Pads pads{};
    if (reads >= 10 && reads < 40)
        pads[0].stick_x = -80;
    if (reads >= 60 && reads < 66)
        pads[0].buttons = button_a;
    return pads;
}

std::function<Pads(uint8_t*, long)> keep_pressing(uint16_t buttons, bool port_0_only) {
    return [=](uint8_t*, long reads) {
        Pads pads{};
        // Held on reads 20 to 25, 60 to 65 and so on; the 34 reads between let the game see a new
        // press each time.
        if (reads % 40 >= 20 && reads % 40 < 26) {
            pads[0].buttons = buttons;
            if (!port_0_only)
                pads[1].buttons = buttons;
        }
        return pads;
    };
}

Pads keep_confirming(uint8_t* rdram, long reads) { return keep_pressing(button_a)(rdram, reads); }

Pads step_down(uint8_t*, long reads) {
    Pads pads{};
    if (reads % 30 >= 10 && reads % 30 < 16)
        pads[0].stick_y = -80;
    return pads;
}

std::vector<Step> start_up() {
    return {
        {"the boot process runs", [](uint8_t* rdram) { return runs(rdram, first_process_entry); }},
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

std::vector<Step> to_the_side_selection() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "ARCADE") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start), 600},
        {"a confirm opens the exhibition's submenu", [](uint8_t* rdram) { return shows(rdram, "PLAY"); },
         tap(button_a)},
        {"a confirm on its first item starts the side selection", [](uint8_t* rdram) { return shows(rdram, "LEFT 1"); },
         tap(button_a)},
    };
}

std::vector<Step> front_end() {
    return to_the_side_selection() +
           std::vector<Step>{
               {"each port takes a team and the team select begins",
                [](uint8_t* rdram) {
                    // Both must hold: the text's going alone would also pass a menu left with
                    // other sides taken.
                    return !shows(rdram, "LEFT 1") && word_at(rdram, main_segment::human_slots) == 5;
                },
                take_sides},
               {"both sides pick their teams and the match overlay is loaded",
                [](uint8_t* rdram) { return runs(rdram, play_process_entry); }, keep_confirming, 6000},
           };
}

// One script goes through all the parts, so a part's plays start from where the one before left
// the match.
std::vector<Step> match(std::initializer_list<void (*)(MatchScript&)> parts) {
    MatchScript script;
    for (const auto part : parts)
        part(script);
    return script.steps();
}

std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

void run_steps(const char* name, std::vector<Step> steps, Watch* watch, const Hearing* hearing) {
    // A game that stands still, its console threads handing nothing on for
    // the stall limit, ends the run; a slow one only takes longer.
    std::thread([] {
        velmor_test::Watchdog watchdog({velmor_test::console_hand_overs()});
        while (watchdog.moving())
            std::this_thread::sleep_for(std::chrono::seconds(1));
        std::fprintf(stderr, "[headless] stopped: the game stood still, %s\n", watchdog.report().c_str());
        std::_Exit(3);
    }).detach();
    Scenario scenario(std::move(steps));
    const auto folder =
        std::filesystem::temp_directory_path() / (std::string("velmor-") + name + "-" + std::to_string(::getpid()));
    // Must come before the run, in which the watch stands in for the scenario and passes each read
    // on to it.
    if (watch != nullptr)
        watch->around(scenario);
    run_headless(watch != nullptr ? static_cast<Script&>(*watch) : scenario, folder, quarn_test::make_test_rom(),
                 hearing);
    // Asked even when the steps failed, and before the folder is removed.
    const bool watched = watch == nullptr || watch->finish();
    // The game's threads still run and may write a file there meanwhile:
    // what they leave stays in the temporary folder.
    std::error_code left;
    // With an error code the removal doesn't throw, so a leftover file can't change the exit
    // status.
    std::filesystem::remove_all(folder, left);
    if (!scenario.completed())
        std::fprintf(stderr, "[headless] stopped: %s", scenario.failure().c_str());
    std::fflush(stderr);
    // Ends the process without running static destructors, which the game's live threads could
    // still depend on.
    std::_Exit(scenario.completed() && watched ? 0 : 1);
}

} // namespace match_test
