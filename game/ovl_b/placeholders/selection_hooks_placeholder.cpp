// Inert stand-ins for the product's hooks of team select until the crew page
// and the uniform picker land: nothing holds the screen. The opponent
// chooser is the product's own; the team order and the clash test are the
// content library's.
#include <ovl_b/selection_hooks.hpp>

extern "C" {
int32_t quarn_crew_wait(uint8_t*) { return 0; }
void quarn_uniform_reset(uint32_t) {}
void quarn_uniform_picker(uint8_t*, dideve_context*) {}
}
