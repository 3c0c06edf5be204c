/*
 * Finds where an arrow key leads in the tree of navigation containers. The search first climbs
 * from the origin until some container offers a neighbour along the pressed axis, then descends
 * from that neighbour to an element without navigation children. Container types decide whether
 * list order or screen geometry picks the neighbour. While climbing, a hint carries the position
 * within a grid line, so that crossing to the next line can keep the column.
 */
#include <dideveui/ui_document.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace dideveui {

namespace {

// Gives the axis along which list order is the movement order. Free yields 0, which matches
// neither key axis, so such containers are handled by geometry.
uint32_t axis_of(NavigationType type) {
    switch (type) {
    case NavigationType::Vertical:
    case NavigationType::GridLines:
        return 2;
    case NavigationType::Horizontal:
    case NavigationType::GridColumns:
        return 3;
    case NavigationType::Free:
        return 0;
    }
    return 0;
}

bool is_grid(NavigationType type) { return type == NavigationType::GridLines || type == NavigationType::GridColumns; }

RmlPosSize box_of(const Element* element) { return RmlPosSize(*element->get_base()); }

void warn_not_among_children() {
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    std::fprintf(stderr, "[ui] navigation: an element isn't among its parent's nav children; staying put\n");
}

} // namespace

// Returns the neighbour, which may itself be a container, or the topmost element when no level has
// one. Null means a broken parent and child link. A negative hint means no position across the
// line is known.
Element* DideveNav::unwind_nav_in_direction(Element* element, int32_t hint) {
    Element* p = element;
    Element* parent = p->get_nav_parent();
    if (parent == nullptr)
        return p;
    while (true) {
        const std::vector<Element*>& list = parent->get_nav_children();
        auto found = std::find(list.begin(), list.end(), p);
        if (list.empty() || found == list.end()) {
            warn_not_among_children();
            return nullptr;
        }
        auto i = static_cast<int32_t>(found - list.begin());
        auto count = static_cast<int32_t>(list.size());
        NavigationType parent_type = parent->get_nav_type();
        NavigationType own_type = p->get_nav_type();
        if (hint >= 0 && is_grid(parent_type) && p->get_is_nav_container() && is_grid(own_type) &&
            own_type != parent_type) {
            int32_t sibling = i + step;
            if (sibling >= 0 && sibling < count && !list[sibling]->get_nav_children().empty())
                return cross_into(list[sibling], p, hint);
        }
        if (axis_of(parent_type) == axis) {
            int32_t next = i + step;
            if (next >= 0 && next < count)
                return list[next];
            // The hint counted cells of the level just left and means nothing further up.
            hint = -1;
            // The enumerator itself is compared, not axis_of, so of the two types sharing an axis
            // at most one can wrap.
            if (parent->get_nav_wrapping() && static_cast<uint32_t>(parent_type) == axis)
                return step > 0 ? list.front() : list.back();
        } else if (is_grid(parent_type)) {
            // The key runs across this grid's own order, so the index is kept for the level above.
            hint = i;
        } else if (parent_type == NavigationType::Free) {
            if (Element* found_element = get_element_in_nav_direction(p, list))
                return found_element;
            hint = -1;
        } else if (parent_type == NavigationType::Horizontal) {
            // A line whose items wrap: Up and Down go to the nearest item
            // of the line above or below before they leave it.
            if (Element* across = get_element_in_nav_direction(p, list))
                return across;
        }
        p = parent;
        parent = p->get_nav_parent();
        if (parent == nullptr)
            return p;
    }
}

// Needs a non-empty `sibling` and a hint of at least 0, both checked by the caller. The clamp
// sends hint 4 in a line of three cells to index 2.
Element* DideveNav::cross_into(Element* sibling, Element* line, int32_t hint) {
    const std::vector<Element*>& cells = sibling->get_nav_children();
    auto count = static_cast<int32_t>(cells.size());
    Element* by_position = cells[static_cast<size_t>(std::min(count - 1, hint))];
    // Lines of equal length match by index; otherwise the origin's box is compared with each cell,
    // as columns may not line up.
    if (count == static_cast<int32_t>(line->get_nav_children().size()) || origin == nullptr)
        return by_position;
    RmlPosSize from = box_of(origin);
    // The span is taken across the movement: top to bottom for Left and Right, left to right for
    // Up and Down.
    float lo = axis == 3 ? from.top : from.left;
    float hi = axis == 3 ? from.bottom : from.right;
    Element* best = nullptr;
    float best_overlap = 0;
    float best_distance = std::numeric_limits<float>::max();
    for (Element* cell : cells) {
        RmlPosSize box = box_of(cell);
        float cell_lo = axis == 3 ? box.top : box.left;
        float cell_hi = axis == 3 ? box.bottom : box.right;
        float overlap = std::min(hi, cell_hi) - std::max(lo, cell_lo);
        float distance = std::fabs((cell_lo + cell_hi) / 2 - (lo + hi) / 2);
        // A later cell must win by more than 1, so near ties keep the earlier one. For an origin
        // from 100 to 200, a cell from 0 to 120 overlaps by 20 and one from 120 to 300 by 80, so
        // the second wins.
        if (overlap > best_overlap + 1) {
            best = cell;
            best_overlap = std::max(overlap, 0.0f);
            best_distance = distance;
        } else if (best_overlap > 0) {
            // Once a cell overlaps, distance between centres no longer counts.
            continue;
        } else if (overlap <= 0 && distance < best_distance) {
            best = cell;
            best_overlap = 0;
            best_distance = distance;
        }
    }
    return best != nullptr ? best : by_position;
}

// Along the pressed axis it enters at the near end: Down takes the first child, Up the last.
// Across the axis a primary focus child wins over the closest one.
Element* DideveNav::dive_nav_from_direction(Element* element) {
    while (!element->get_nav_children().empty()) {
        const std::vector<Element*>& list = element->get_nav_children();
        if (axis_of(element->get_nav_type()) == axis) {
            element = step > 0 ? list.front() : list.back();
            continue;
        }
        auto primary =
            std::find_if(list.begin(), list.end(), [](Element* child) { return child->get_is_primary_focus(); });
        if (primary != list.end()) {
            element = *primary;
            continue;
        }
        // A container whose only entry is the origin itself: the origin
        // stays the answer.
        Element* closest = get_closest_element(origin, list);
        element = closest != nullptr ? closest : list.front();
    }
    return element;
}

Element* DideveNav::get_element_in_nav_direction(Element* from, const std::vector<Element*>& list) {
    RmlPosSize a = box_of(from);
    Element* best = nullptr;
    float best_primary = 0;
    float best_secondary = 0;
    for (Element* candidate : list) {
        if (candidate == from)
            continue;
        RmlPosSize b = box_of(candidate);
        // A candidate must lie wholly past the facing edge; touching edges qualify.
        bool beyond = (direction == 0 && a.top >= b.bottom) || (direction == 1 && a.right <= b.left) ||
                      (direction == 2 && a.bottom <= b.top) || (direction == 3 && a.left >= b.right);
        if (!beyond)
            continue;
        // The gap between the boxes along each axis, nothing where they
        // overlap: a neighbour in the same row is nearer across than one in
        // the next row whose edge happens to lie close.
        float horizontal = std::max(0.0f, std::max(a.left, b.left) - std::min(a.right, b.right));
        float vertical = std::max(0.0f, std::max(a.top, b.top) - std::min(a.bottom, b.bottom));
        float primary = axis == 3 ? horizontal : vertical;
        float secondary = axis == 3 ? vertical : horizontal;
        // The gap along the movement decides first, the sideways gap breaks exact ties, and a full
        // tie keeps list order. Moving right, gaps of 10 and 0 beat 10 and 40, but 5 and 200 beats
        // both.
        if (best == nullptr || primary < best_primary || (primary == best_primary && secondary < best_secondary)) {
            best = candidate;
            best_primary = primary;
            best_secondary = secondary;
        }
    }
    return best;
}

Element* DideveNav::get_closest_element(Element* origin_element, const std::vector<Element*>& list) {
    if (origin_element == nullptr)
        return nullptr;
    RmlPosSize o = box_of(origin_element);
    Element* best = nullptr;
    float best_gap = 0;
    for (Element* candidate : list) {
        if (candidate == origin_element)
            continue;
        RmlPosSize b = box_of(candidate);
        // Takes the smallest of four distances between opposite edges. For boxes spanning 0 to 100
        // and 110 to 210 across, both 0 to 100 down, these are 210, 10, 100 and 100, giving 10.
        float gap = std::min({std::fabs(o.left - b.right), std::fabs(o.right - b.left), std::fabs(o.top - b.bottom),
                              std::fabs(o.bottom - b.top)});
        if (best == nullptr || gap < best_gap) {
            best = candidate;
            best_gap = gap;
        }
    }
    return best;
}

} // namespace dideveui
