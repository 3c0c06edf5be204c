// Stand-in for the product's smarter play calling until its settings land:
// the game's own rule decides every conversion.
#include <ovl_a/match_hooks.hpp>

extern "C" {
int32_t quarn_cpu_go_for_two(uint8_t*, dideve_context*) { return 0; }
}
