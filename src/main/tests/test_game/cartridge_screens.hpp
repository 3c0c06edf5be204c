// The steps through screens whose texts and pictures the cartridge gives:
// a tournament made on its set-up screens (its name typed on the name
// grid, its entrants counted, its series option and its hub) and the
// game's pause menu in live play, left by back and by start. Each step
// waits on the game's RAM and looks for what the cartridge's data puts in
// the window.
#pragma once

#include "game_window.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quarn_test {

class CartridgeScreensWindowTest : public GameWindowTest {
protected:
    using GameWindowTest::GameWindowTest;

    // From the game mode menu, a new tournament of two entrants named by a
    // letter typed on the grid, started from its hub; back at the game mode
    // menu with the exhibition chosen.
    bool make_a_tournament();
    // The pause menu opened in live play, its options seen and left, and
    // the menu left by back, then opened in live play again and left by
    // start; the play goes on. Before each opening `into_live_play` brings
    // a live play, where the pause menu can open.
    bool pause_and_go_back(const std::function<bool()>& into_live_play);
    // The play menus before a snap: each cell's diagram where its sprite
    // stands and its name under it, and no small plate on the screen.
    bool see_the_play_menus(const std::string& where);

private:
    // Presses of the key, each waited for until the place it moves changes,
    // until the place is the target: a press made again before the game
    // showed the last one's step never steps past it.
    using Position = std::function<std::optional<uint32_t>(uint8_t* rdram)>;
    bool step_to(const std::string& what, const Position& position, uint32_t target, const char* key);
    bool type_the_name();
    bool count_and_start();
    bool see_every_tournament_item_in_turn();
    bool stays_at_the_game_mode_menu();
    bool see_the_match_options();
};

} // namespace quarn_test
