// The Rules tab's two CPU options: the game's own top-skill CPU outside
// Season, and the smarter play calling, whose hooks sit in the game's CPU
// play-calling code (declared with the match overlay's hooks).
#pragma once

#include <cstdint>

namespace dideve::config {
class Config;
}

namespace quarn {

// Adds "smart_cpu" and "smart_calls" with the "CPU" section above them.
void add_cpu_rules(dideve::config::Config& rules);
// At the versus screen: the "smart_cpu" value; when on outside Season the
// CPU plays at its top skill level.
bool cpu_rules_vs_screen(uint8_t* rdram, bool season);

} // namespace quarn
