/*
 * Defines the edge trim and tall aspect settings, both initially off.
 */
#include "lantern/vi/lantern_presentation_extras_placeholder.hpp"

std::atomic<int32_t> quarn_edge_trim_px{0};
std::atomic<float> quarn_tall_aspect_on{0.0f};
