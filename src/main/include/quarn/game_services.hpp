// The game's code sections as the runtime registers them: each translated
// section's function list at its console addresses, and the table of
// overlays loaded by id.
#pragma once

#include <dideve/overlays.hpp>

#include <cstddef>

namespace quarn {

SectionTableEntry* game_section_table();
size_t game_section_count();
int* game_overlays_by_index();
size_t game_overlay_count();

} // namespace quarn
