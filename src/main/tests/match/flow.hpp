// The game's flow outside the match, as steps of a headless run: power-on
// through the start-up pages to the attract loop, the front end's menus to
// an exhibition's match overlay, and the run of a list of steps in a
// process of its own.
#pragma once

#include "scenario.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace match_test {

class MatchScript;

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_b = 0x4000;
constexpr uint16_t button_start = 0x1000;

// The flow's processes: the boot process, the front end's entry and the
// match overlay's.
using boot::first_process_entry;
using main_segment::front_end_entry;
using ovl_a::play_process_entry;

// The words of the match the steps read.
using main_segment::game_phase;
constexpr int32_t match_over = 4;
using main_segment::match_record_copy;
constexpr uint32_t score_in_copy = main_segment::period_points - game_phase;
using main_segment::play_state;
using ovl_a::play_kind;

Pads press_on_port_0(uint16_t buttons);
// A press of the buttons on a port from the step's `from`-th controller
// read on, held for a few reads and let go: a press edge for the game.
std::function<Pads(uint8_t*, long)> tap(uint16_t buttons, long from = 10, int port = 0);
// Ports 0 and 1 push the stick to the left and to the right team, then port
// 0 confirms.
Pads take_sides(uint8_t*, long reads);
// Port 0 alone pushes the stick to the left side and confirms: the computer
// runs the other side.
Pads take_the_left_side(uint8_t*, long reads);
// Presses of the buttons on port 0, and on port 1 too unless `port_0_only`,
// one every 40 controller reads.
std::function<Pads(uint8_t*, long)> keep_pressing(uint16_t buttons, bool port_0_only = false);
// Presses of A on both ports, one every 40 controller reads.
Pads keep_confirming(uint8_t*, long reads);
// A push of port 0's stick down now and then, for a step that waits for a
// menu's cursor to come to its item: the menus move once a push.
Pads step_down(uint8_t*, long reads);

// Power-on to the attract loop's title picture.
std::vector<Step> start_up();
// From the attract loop through the game mode menu and the exhibition's
// submenu to the side selection.
std::vector<Step> to_the_side_selection();
// From the attract loop through the game mode menu, the side selection of
// two players and the team select to the exhibition's match overlay.
std::vector<Step> front_end();
// The script's plays in order, each a function that adds its steps.
std::vector<Step> match(std::initializer_list<void (*)(MatchScript&)> parts);

std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then);

// What a run watches around its steps: it sees each controller read before
// the steps do and hands it on to them, and says at the run's end whether
// what it checked held.
class Watch : public Script {
public:
    void around(Script& steps) { steps_ = &steps; }
    virtual bool finish() = 0;

protected:
    Script* steps_ = nullptr;
};

// Runs the steps in a process of its own and ends it with 0 when the game
// came to every step and the watch, if any, found all it checked; with a
// hearing, the run is heard (headless_game.hpp). A game that stops reading
// its controllers (its code has halted a thread for good) ends the process
// after the patient time.
[[noreturn]] void run_steps(const char* name, std::vector<Step> steps, Watch* watch = nullptr,
                            const Hearing* hearing = nullptr);

} // namespace match_test
