// Inert stand-ins for the product's hooks of team select until the uniform
// picker lands. The crew page's hook is the crews' own, the opponent chooser
// the product's; the team order and the clash test are the content
// library's.
#include <ovl_b/selection_hooks.hpp>

extern "C" {
void quarn_uniform_reset(uint32_t) {}
void quarn_uniform_picker(uint8_t*, dideve_context*) {}
}
