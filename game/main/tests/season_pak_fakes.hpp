// Recording fakes of what the season and tournament menus call of the flow,
// the overlays and the product and that is not built yet: the screens the
// menus' options run, the season week driver, and the product's season
// hooks. Every test that uses them resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace season_test {

inline constexpr uint32_t live_season = 0x802EF6F0;
inline constexpr uint32_t season_word = 0x8028BFD0;

struct SeasonFakes {
    // Runs inside every screen the fakes stand for, after its call is
    // noted.
    std::function<void(uint8_t*)> during_screen;
    // Whether the product's 32-team setting is on: a new season then gets the
    // 32-team marker, and a loaded one that carries it keeps its week only
    // then.
    bool thirty_two_teams = true;
    // The product's answer to the season pre-game (nonzero: its own screen).
    uint32_t pregame_answer = 0;
    // Runs as the front end's week driver, after its call is noted.
    std::function<void(uint8_t*, dideve_context*)> week_driver;
    // In order: "screen <name> <a0> <a1>", "adv slots read <result> <mode>",
    // "adv before load <slot>", "adv before write <slot>", "adv after write
    // <result>", "pregame", "week driver <argument word 0>", "adv new
    // season", "s32 new season", "s32 after load".
    std::vector<std::string> calls;
};

SeasonFakes& season();
void reset_season();
// Notes a screen the fakes stand for ("screen <name> <a0> <a1>") and runs
// `during_screen`.
void screen(uint8_t* rdram, dideve_context* ctx, const char* name);

} // namespace season_test
