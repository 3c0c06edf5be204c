#pragma once

#include "document/geometry.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace doc {

// Replaces the whole colour grammar of style text (hexadecimal, functional
// and named forms) for every property that takes a colour. The function
// gets the trimmed value and answers the colour or nullopt for a value it
// cannot read. An empty function restores the engine's own grammar.
using ColorParser = std::function<std::optional<Color>(std::string_view text)>;
void set_color_parser(ColorParser parser);

} // namespace doc
