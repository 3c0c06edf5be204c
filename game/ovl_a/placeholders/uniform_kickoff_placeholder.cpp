// Stand-in for the product's uniform sets until they land: a kickoff leaves
// the teams' uniform data as the game has it.
#include <ovl_a/match_hooks.hpp>

extern "C" {
void quarn_uniform_kickoff(uint8_t*, const dideve_context*) {}
}
