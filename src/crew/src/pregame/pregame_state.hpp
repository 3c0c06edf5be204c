// The Season pre-game page's shared state: the game it is about, its life
// between the game's hook, the UI tick and the controller reads, and the
// buttons the game must not see until they are released.
#pragma once

#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace quarn::crew::pregame {

struct Game {
    // Team slots of the player's team and of the CPU's.
    int32_t team = -1;
    int32_t opp = -1;
    std::string team_name;
    std::string opp_name;
    int32_t week = 0;
    // The controller port that chose the week.
    int32_t pad = 0;
    // Per side, the player's team first; -1 is the game's own choice.
    std::array<int32_t, 2> uniform{-1, -1};
};

extern Game game;
extern std::mutex game_mutex;

enum State : int32_t { Idle = 0, Requested = 1, Shown = 2, PlayPressed = 3 };
extern std::atomic<int32_t> state;
// Steady-clock milliseconds of the state's last change.
extern std::atomic<int64_t> state_ms;
// Per port, console buttons hidden from the game until released.
extern std::array<std::atomic<uint16_t>, 4> latch;

int64_t now_ms();
void set_state(State next);
// Hides every button now held on every port until it is released.
void latch_all();

// Console RAM the hook and the controller read use.
namespace ram {
// The game mode, 2 when the Season menu starts a week's game.
using main_segment::game_mode;
// The running season's team slot and week (bytes).
using main_segment::running_season;
using main_segment::season_week;
// The running option's word, cleared whenever the hook holds the game.
using main_segment::option_running;
// The menus' idle countdown; the game acts when it runs out.
using main_segment::idle_countdown;
// Two instruction words of the Season front end that tell it is in console
// RAM: one in a schedule tab's name routine, and the first of the week's
// skills routine.
inline constexpr uint32_t front_end_probe[2] = {ovl_b::schedule_name_routine + 0x20, ovl_b::week_skill_routine};
inline constexpr uint32_t front_end_words[2] = {0x080C057F, 0x27BDFFE0};
// Division and place bytes per team slot, two bytes each.
using ovl_b::team_alignment;
// Team slot by division and place, six by six words.
using ovl_b::division_slot_table;
// The week's games, 18 records of six bytes.
using ovl_b::week_game_table;
inline constexpr int week_game_count = 18;
} // namespace ram

} // namespace quarn::crew::pregame
