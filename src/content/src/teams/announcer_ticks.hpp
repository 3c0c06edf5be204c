// How long the announcer takes to call each name: read from the announcer
// scripts dropped in at start, kept for the rest of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quarn {

// The tick count of a script's first call, or none when the script holds an
// unknown opcode, ends first or counts 0 ticks.
std::optional<int> effect_ticks(std::span<const uint8_t> script);
// Remembers a script's ticks under its name without the extension.
void remember_name_ticks(const std::string& script_name, int ticks);

} // namespace quarn
