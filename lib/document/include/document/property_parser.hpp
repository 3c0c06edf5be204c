#pragma once

#include "document/property.hpp"

#include <functional>

namespace doc {

// Parses one declaration ("margin", "4dp auto") into the longhand properties
// it stands for. Returns false, leaving `out` untouched, for an unknown name
// or a value the property does not accept.
bool parse_declaration(std::string_view name, std::string_view value, PropertyDictionary& out);

// Parses the value of one longhand property.
std::optional<Property> parse_property_value(PropertyId id, std::string_view value);

std::optional<Color> parse_color(std::string_view text);

// Lets the host add colour names (a theme's palette) that the style sheets
// may use wherever a colour is accepted. Called before the built-in names.
using ColorNameResolver = std::function<std::optional<Color>(std::string_view name)>;
void set_color_name_resolver(ColorNameResolver resolver);

} // namespace doc
