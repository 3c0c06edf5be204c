// What the shell uses of the game's boot segment: its entry point and its
// generated section tables.
#pragma once

#include <dideve/overlays.hpp>
#include <divederirid/context.hpp>

#include <cstddef>

extern "C" void dideve_entrypoint(uint8_t* rdram, dideve_context* ctx);

namespace quarn {

SectionTableEntry* game_section_table();
size_t game_section_count();
int* game_overlays_by_index();
size_t game_overlay_count();

} // namespace quarn
