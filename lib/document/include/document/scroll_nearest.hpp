#pragma once

#include "document/element.hpp"

namespace doc {

// Scrolls every scrolling ancestor by the least amount that brings the
// element into its view, on both axes: an element already in view stays
// where it is; one above or left of the view comes to its top or left edge,
// one below or right of it to its bottom or right edge.
void scroll_into_view_nearest(Element& element);

// The same for the focused element, but each scrolling box shows the whole
// entry of its own that holds the focus (the row of a list, say) where that
// entry fits its view, and the focused element alone where it does not.
void scroll_focus_into_view(Element& focused);

} // namespace doc
