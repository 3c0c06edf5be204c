// The Export screen's tables and steps, shared by its builder and its
// behaviour.
#pragma once

#include "export_screen_parts.hpp"

#include <string>
#include <vector>

namespace quarn::cart {

struct Kind {
    uint32_t value;
    const char* label;
    const char* description;
};
struct RosterChoice {
    uint32_t value;
    const char* label;
    const char* description;
};
struct ScreenExtra {
    const char* key;
    const char* label;
    const char* description;
};

// In the order the screen shows them.
const std::vector<Kind>& export_kinds();
const std::vector<RosterChoice>& roster_choices();
const std::vector<ScreenExtra>& screen_extras();

void build_export_screen();
// A kind's shortcut: stores it, writes its extras and saves.
void apply_kind(uint32_t value);
void choose_rosters(uint32_t value);
void flip_extra(const std::string& key);

} // namespace quarn::cart
