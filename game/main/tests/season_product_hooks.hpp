// Fakes of the product's season hooks that the front-end overlay's season
// code offers its work to: each declines (or gives the game's own answer)
// until a test sets what it does, and each call is noted.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern "C" int32_t quarn_s32;

namespace season_hooks_test {

struct SeasonHooks {
    std::vector<std::string> calls;
    std::function<uint32_t(uint8_t*, uint32_t, uint32_t)> build_week;
    std::function<void(uint8_t*, dideve_context*)> adv_cpu_skill;
    std::function<void(uint8_t*, dideve_context*)> s32_cpu_skill;
    uint32_t autosim = 0;
    std::vector<uint32_t> division_sizes;
    std::function<uint32_t(uint8_t*, uint32_t, uint32_t)> standings;
    std::function<uint32_t(uint8_t*)> seeding;
};

SeasonHooks& season_hooks();
// Where the list names of the product's 32-team rows lie for the tests.
inline constexpr uint32_t list_names = 0x806ED000;
// Every hook back to declining, and no 32-team season.
void reset_season_hooks();

} // namespace season_hooks_test
