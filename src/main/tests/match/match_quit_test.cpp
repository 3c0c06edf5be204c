// A match quit from its pause menu: the front end starts afresh in attract
// mode, whose loop shows the title picture and takes a start press into
// the game mode menu again.
#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"
#include "match_script.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace match_test;

constexpr uint16_t pad_up = 0x0800;
constexpr uint32_t pause_menu_texts = 0x700;
constexpr uint32_t question_texts = 0x692;

bool shows_owned(uint8_t* rdram, uint32_t owner) {
    for (const Text& text : texts(rdram))
        if (text.owner == owner)
            return true;
    return false;
}

// Up once, then a confirm, again and again: on the pause menu up wraps to
// its last item, quit; on a question it answers yes.
Pads up_and_confirm(uint8_t*, long reads) {
    Pads pads{};
    if (reads % 80 >= 10 && reads % 80 < 16)
        pads[0].buttons = pad_up;
    if (reads % 80 >= 40 && reads % 80 < 46)
        pads[0].buttons = button_a;
    return pads;
}

// The match takes a pause only while a play is live.
std::vector<Step> quit_the_match() {
    MatchScript script;
    script.menus("the first down's play menus open");
    script.call("a run is called and the ball is snapped", 0, 0);
    return script.steps() +
           std::vector<Step>{
               {"a start press on a playing port pauses the match",
                [](uint8_t* rdram) {
                    return word_at(rdram, main_segment::pause_active) == 1 && shows_owned(rdram, pause_menu_texts);
                },
                keep_pressing(button_start, true)},
               {"up selects quit and a confirm asks whether to quit",
                [](uint8_t* rdram) { return shows_owned(rdram, question_texts); }, up_and_confirm},
               {"yes quits the match and the front end starts again in attract mode with the title picture",
                [](uint8_t* rdram) {
                    return runs(rdram, front_end_entry) && signed_at(rdram, main_segment::game_phase) == 0 &&
                           image_in_use(rdram, "F00A4.WMS");
                },
                up_and_confirm, 3000,
                [](uint8_t* rdram) {
                    const uint32_t quit = word_at(rdram, main_segment::quit_word);
                    return quit == 1 ? std::string() : "the quit word is " + std::to_string(quit);
                }},
               {"a start press opens the game mode menu again",
                [](uint8_t* rdram) { return shows(rdram, "ARCADE") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
                tap(button_start), 600},
           };
}

TEST(WholeGame, QuitsAMatchFromItsPauseMenuBackToTheAttractLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("quit", start_up() + front_end() + kickoff() + quit_the_match()), testing::ExitedWithCode(0),
                "a start press opens the game mode menu again");
}

} // namespace
