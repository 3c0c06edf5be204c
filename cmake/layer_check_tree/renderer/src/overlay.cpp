// Planted: the renderer reaching the UI toolkit above it.
#include "../../dideveui/include/dideveui/panel.hpp"
