// Stands in for the renderer context until it is built: no device has been
// set up, so none offers MSAA.
#include <dideveui/render_context.hpp>

int dideveui::renderer::LanternMaxMSAA() { return 0; }
