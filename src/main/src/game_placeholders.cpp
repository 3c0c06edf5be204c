#include <quarn/game_services.hpp>

#include <saves/site_stack.hpp>

// Until the game's boot segment is translated there is no code to enter, no
// section to register and no recorded call site.
extern "C" void dideve_entrypoint(uint8_t*, dideve_context*) {}

extern "C" {
const uint32_t ss_site_vrams[][3] = {{0, 0, 0}};
dideve_func_t* const ss_site_func[] = {nullptr};
const uint32_t ss_site_count = 0;
const uint64_t ss_build_tag = 0;
}

SectionTableEntry* quarn::game_section_table() { return nullptr; }
size_t quarn::game_section_count() { return 0; }
int* quarn::game_overlays_by_index() { return nullptr; }
size_t quarn::game_overlay_count() { return 0; }
