/*
 * Defines one atomic 32-bit integer that starts at zero.
 */
#include <dideveui/presentation_extras_placeholder.hpp>

std::atomic<int32_t> quarn_ds_panel_first{0};
