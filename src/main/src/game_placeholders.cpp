#include <quarn/game_services.hpp>

// Until the game's boot segment is translated there is no code to enter and
// no section to register.
extern "C" void dideve_entrypoint(uint8_t*, dideve_context*) {}

SectionTableEntry* quarn::game_section_table() { return nullptr; }
size_t quarn::game_section_count() { return 0; }
int* quarn::game_overlays_by_index() { return nullptr; }
size_t quarn::game_overlay_count() { return 0; }
