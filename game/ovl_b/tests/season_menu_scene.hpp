// The season menu's screens headless: a crafted 31-team season in a screen
// test's console, every team named "T<n>" with its second text "S<n>", and
// the overlay's formats printing their mode and colour before the values
// ("<mode> <colour in hex> ..."), so that a line reads back whole.
#pragma once

#include "screen_fixture.hpp"
#include "screen_hooks.hpp"
#include "season_product_hooks.hpp"
#include "season_fixture.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace season_test {

class SeasonMenuTest : public screen_test::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the screen (a0 = port) as the test process; `look` runs at the
    // tick given and the port's back button is pressed after it.
    void open(dideve_func_t* screen, uint32_t port, uint32_t look_at, std::function<void()> look);
    // Holds the directions over the ticks from `from`, one direction
    // for `hold` ticks, then none for as long, and so on.
    void press_directions(std::vector<uint32_t> directions, uint32_t from, uint32_t hold);

    std::string name(uint32_t team) const { return "T" + std::to_string(team); }

    std::unique_ptr<Season> season;
    std::vector<uint32_t> directions_;
    uint32_t directions_from_ = 0;
    uint32_t directions_hold_ = 1;
};

// The colour a text shows with: its sprite's, which a recolouring changes.
uint32_t shown_colour(uint8_t* rdram, const menu_test::Text& text);

// Where the screens' crafted texts lie.
inline constexpr uint32_t menu_texts = 0x806EE000;

} // namespace season_test
