// The second human's panel on the headless console: shown only when the
// key player's slot and its team-mate slot are both human, after a screen
// that holds the match has finished, and closed at the snap.
#include "overlay_console.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_select_names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// The tag by which the panel's texts are looked up and cleared.
constexpr uint32_t owner = 0xEEF;

// Starts the panel's process over planted match words and counts its texts after each pass. Two
// texts mean that the panel is up, none that it is not.
class SecondHumanPanel : public match_test::OverlayTest {
protected:
    SecondHumanPanel() {
        console.ram().write_string(0x80337E64, "P%d %d");
        console.ram().write_string(0x80338070, "BALL");
        word(rdram(), tick_rate) = 10;
        word(rdram(), play_state) = phase_set_up;
        // 1 means that no screen holds the match; the waiting test writes all ones to stand for a
        // screen that is still up.
        word(rdram(), screen_handshake) = 1;
    }
    // The texts of the panel after each pass.
    std::vector<size_t> run_panel(uint32_t offence, uint32_t controller, uint32_t humans, uint32_t passes,
                                  const std::function<void(uint32_t)>& before = nullptr) {
        word(rdram(), offense_team) = offence;
        // The key player is index 3 of the side with the ball: player 3 for team 0 and player 10
        // for team 1.
        word(rdram(), player_at(3 + 7 * offence) + player::controller) = controller;
        word(rdram(), human_slots) = humans;
        std::vector<size_t> shown;
        run(0x8030E0C4, 0x777, passes, before,
            [&](uint32_t) { shown.push_back(menu_test::texts_of(rdram(), owner).size()); });
        return shown;
    }
};

TEST_F(SecondHumanPanel, ShowsOnlyForTwoHumansOnTheSideWithTheBall) {
    struct Case {
        const char* name;
        uint32_t offence;
        uint32_t controller;
        uint32_t humans;
        bool shown;
    };
    // Slots pair up as 0 with 1 and 2 with 3. For controller 1, humans of 0x2 lack slot 0, its
    // team-mate; for controller 2, 0x8 holds the team-mate's slot 3 but not the player's own.
    const Case cases[] = {
        {"slots 0 and 1", 0, 0, 0x3, true},
        {"slots 3 and 2", 1, 3, 0xC, true},
        {"team-mate slot not human", 0, 1, 0x2, false},
        {"key player's slot not human", 0, 2, 0x8, false},
        {"computer's key player", 0, 0xFFFFFFFF, 0xF, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A case can end with its panel still up, so its texts are cleared before the next one is
        // counted.
        console.call_on_console_thread(func_8027A010, {owner, 0xFFFFFFFF});
        const std::vector<size_t> shown = run_panel(test.offence, test.controller, test.humans, 6);
        EXPECT_EQ(shown.back(), test.shown ? 2u : 0u);
    }
}

TEST_F(SecondHumanPanel, WaitsForAHoldingScreenAndClosesAtTheSnap) {
    word(rdram(), screen_handshake) = 0xFFFFFFFF;
    std::vector<std::string> texts;
    const std::vector<size_t> shown = run_panel(0, 1, 0x3, 30, [&](uint32_t pass) {
        if (pass == 10)
            word(rdram(), screen_handshake) = 1;
        // The texts are read before the same callback starts the live play, which makes the panel
        // close.
        if (pass == 20) {
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), owner))
                texts.push_back(text.string);
            word(rdram(), play_state) = phase_live;
        }
    });
    EXPECT_EQ(shown[8], 0u) << "held while the screen is up";
    EXPECT_EQ(shown[15], 2u);
    // Sorting makes the check independent of the order in which the texts are listed.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"BALL", "P10 2"}));
    EXPECT_EQ(shown.back(), 0u) << "closed at the snap";
}

} // namespace
