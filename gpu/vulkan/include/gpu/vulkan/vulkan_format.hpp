#pragma once

#include "gpu/render_format.hpp"

#include <volk.h>

namespace gpu {

// VK_FORMAT_UNDEFINED for UNKNOWN and for values outside the enumeration;
// TYPELESS formats map to a concrete member of their family.
VkFormat toVk(RenderFormat format);

} // namespace gpu
