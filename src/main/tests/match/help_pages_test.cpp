// The match's help for a new player: with the rules' help on, the first
// scrimmage play of a player against the computer holds the match for four
// pages of text in one box, each shown with its texts until a button, and
// then the match goes on to the snap with the help over for good.
#include "against_the_computer.hpp"
#include "console_view.hpp"
#include "flow.hpp"
#include "match_script.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/screen_names.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace match_test;

// The help's process, the owner of its pages' texts, and the word the
// match's screens hand each other: 2 once the help is over.
constexpr uint32_t help_id = 0xF9B;
using ovl_a::result_text_owner;
using ovl_a::screen_handshake;
constexpr int32_t help_over = 2;
constexpr int32_t phase_live = 2;
// The rules' third field, the help, in the exhibition's rule halfword.
constexpr uint16_t help_on = 0x4;
// Texts a page prints: seven on the first three, eight on the last.
constexpr size_t page_texts[4] = {7, 7, 7, 8};

bool help_runs(uint8_t* rdram) {
    for (const Process& process : processes(rdram))
        if (process.id == help_id)
            return true;
    return false;
}

std::set<std::string> page_shown(uint8_t* rdram) {
    std::set<std::string> shown;
    for (const Text& text : texts(rdram))
        if (text.owner == result_text_owner && !text.text.empty())
            shown.insert(text.text);
    return shown;
}

std::vector<Step> into_a_match_with_the_help_on() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "ARCADE"); }, tap(button_start), 600},
        {"a confirm opens the exhibition's submenu", [](uint8_t* rdram) { return shows(rdram, "PLAY"); },
         tap(button_a)},
        // As the rules drop-down leaves the field when its third row is
        // turned on (the drop-down has tests of its own).
        {"the exhibition's rules have the help on",
         [](uint8_t* rdram) { return (half_at(rdram, main_segment::rule_halfwords) & help_on) != 0; },
         [](uint8_t* rdram, long) {
             dideve::memory::half(rdram, main_segment::rule_halfwords) |= help_on;
             return Pads{};
         }},
        {"a confirm on its first item starts the side selection", [](uint8_t* rdram) { return shows(rdram, "LEFT 1"); },
         tap(button_a)},
        {"the player takes the left side and the team select begins",
         [](uint8_t* rdram) { return !shows(rdram, "LEFT 1") && word_at(rdram, main_segment::human_slots) != 0; },
         take_the_left_side},
        {"the player picks both teams and the match overlay is loaded",
         [](uint8_t* rdram) { return runs(rdram, play_process_entry); }, keep_pressing(button_a, true), 6000},
    };
}

// The opening kickoff, its return held by the computer's side, and the
// first scrimmage play called: the help comes up with its first page.
std::vector<Step> to_the_help() {
    MatchScript script;
    script.menus("the first scrimmage play's menus open");
    std::vector<Step> steps = script.steps();
    for (Step& step : steps)
        if (step.hold)
            step.hold = against_the_computer(step.hold);
    steps.push_back({"the player calls a run and the help holds the match",
                     [](uint8_t* rdram) { return help_runs(rdram) && signed_at(rdram, screen_handshake) == -1; },
                     call_plays(0, 0)});
    return steps;
}

// Each page shows its texts, others than the page's before, and a button
// turns it.
std::vector<Step> the_pages() {
    auto before = std::make_shared<std::set<std::string>>();
    std::vector<Step> steps;
    for (size_t page = 0; page < 4; ++page) {
        const std::string which = "page " + std::to_string(page + 1);
        steps.push_back({which + " shows its texts",
                         [before, page](uint8_t* rdram) {
                             const std::set<std::string> shown = page_shown(rdram);
                             if (!help_runs(rdram) || shown.size() != page_texts[page] || shown == *before)
                                 return false;
                             *before = shown;
                             return true;
                         },
                         {},
                         1200});
        steps.push_back({which + ": a button turns it",
                         [before](uint8_t* rdram) { return page_shown(rdram) != *before; }, tap(button_a, 20), 600});
    }
    steps.push_back({"the help is over for good and the match goes on to the snap",
                     [](uint8_t* rdram) {
                         return !help_runs(rdram) && signed_at(rdram, screen_handshake) == help_over &&
                                signed_at(rdram, main_segment::play_state) == phase_live;
                     },
                     snap_in_time(call_plays(0, 0)), 3000});
    return steps;
}

TEST(WholeGame, TheHelpShowsItsFourPagesBeforeANewPlayersFirstPlayAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("help", start_up() + into_a_match_with_the_help_on() + to_the_help() + the_pages()),
                testing::ExitedWithCode(0), "the help is over for good and the match goes on to the snap");
}

} // namespace
