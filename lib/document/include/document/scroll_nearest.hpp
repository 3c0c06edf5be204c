#pragma once

#include "document/element.hpp"

namespace doc {

// Scrolls every scrolling ancestor by the least amount that brings the
// element into its view, on both axes: an element already in view stays
// where it is; one above or left of the view comes to its top or left edge,
// one below or right of it to its bottom or right edge.
void scroll_into_view_nearest(Element& element);

} // namespace doc
