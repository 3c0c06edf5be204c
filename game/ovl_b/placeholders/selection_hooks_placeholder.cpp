// Inert stand-in for the product's hook of team select until the crew page
// lands: nothing holds the screen. The opponent chooser is the product's
// own; the team order, the clash test and the uniform picker are the
// content library's.
#include <ovl_b/selection_hooks.hpp>

extern "C" {
int32_t quarn_crew_wait(uint8_t*) { return 0; }
}
