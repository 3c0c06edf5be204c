// Recording fakes of the front-end routines the menus call and that are not
// built yet: the overlay's screens and the league-pack hook. Every menu
// test resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace menu_test {

struct MenuFakes {
    // The league-pack hook: what it does at each kind (nothing when unset).
    std::function<void(uint8_t*, dideve_context*, uint32_t)> league;
    // Runs as the front-end overlay's process after an unusable pak.
    std::function<void(uint8_t*, dideve_context*)> overlay_process;
    // The calls made, in order: "overlay process <player>", "league <kind>".
    std::vector<std::string> calls;
};

MenuFakes& menu();
void reset_menu();

// The calls whose text starts with `prefix`.
std::vector<std::string> calls_starting(const std::string& prefix);

} // namespace menu_test
