#pragma once

#include "document/element.hpp"

#include <functional>

namespace doc {

// Makes the element class that belongs to a tag: form controls and images
// get their own classes, hosts may register their own tags (a colour swatch,
// say), everything else is a plain Element.
using ElementInstancer = std::function<std::unique_ptr<Element>(std::string_view tag)>;
void register_element_instancer(std::string_view tag, ElementInstancer instancer);
std::unique_ptr<Element> create_element(std::string_view tag);

// Parses a markup fragment and appends what it makes to `parent`. Style
// blocks found on the way are returned through `style_text` when given and
// dropped otherwise; attributes of a "body" tag go to `parent`.
void append_markup(Element& parent, std::string_view markup, std::string_view source,
                   std::string* style_text = nullptr);

// Text with markup characters written as entities.
std::string escape_markup(std::string_view text);

} // namespace doc
