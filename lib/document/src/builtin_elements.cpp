/*
 * Picks the element class by exact, case-sensitive comparison of the tag; "input" and "textarea"
 * share one class, which is handed the tag.
 */
#include "builtin_elements.hpp"

#include "document/form_controls.hpp"

namespace doc {

std::unique_ptr<Element> create_builtin_element(std::string_view tag) {
    if (tag == "img")
        return std::make_unique<ImageElement>();
    if (tag == "input" || tag == "textarea")
        return std::make_unique<InputElement>(tag);
    if (tag == "svg")
        return std::make_unique<SvgElement>();
    if (tag == "select")
        return std::make_unique<SelectElement>();
    return nullptr;
}

} // namespace doc
