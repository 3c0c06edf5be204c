// Recording fakes of the game-flow and front-end routines the menus call:
// controller input as the test scripts it, sprite picture changes, panels,
// the scene reset, the overlay's screens and the Rumble Pak probe. Every
// menu test resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace menu_test {

struct MenuFakes {
    // What the input functions give each player now.
    uint32_t direction[4] = {};
    uint32_t pressed[4] = {};
    // Ports whose Rumble Pak answers.
    std::set<uint32_t> rumble_ports;
    // The league-pack hook: what it does at each kind (nothing when unset).
    std::function<void(uint8_t*, dideve_context*, uint32_t)> league;
    // Runs as the front-end overlay's process after an unusable pak.
    std::function<void(uint8_t*, dideve_context*)> overlay_process;
    // The calls made, in order: "image <id> <tag>", "panel <style> <width>
    // <height> <tag>", "scene reset", "front end start", "menu handlers",
    // "free names", "overlay b", "rumble <port>", "reprobe", "overlay process
    // <player>", "league <kind>".
    std::vector<std::string> calls;
};

MenuFakes& menu();
void reset_menu();

// The calls whose text starts with `prefix`.
std::vector<std::string> calls_starting(const std::string& prefix);

} // namespace menu_test
