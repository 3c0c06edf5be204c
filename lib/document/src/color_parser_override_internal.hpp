#pragma once

#include "document/color_parser_override.hpp"

namespace doc {

// The host's grammar when one is installed; empty otherwise.
ColorParser& color_parser_override();

} // namespace doc
