/*
 * Collects, for each navigation container, the list of elements that navigation can step to. A new
 * container joins the list of its nearest container ancestor at once, while build_navigation
 * gathers the lists again from the visible, enabled children.
 */
#include <dideveui/ui_element.hpp>

namespace dideveui {

namespace {

bool passes_focus_test(const Element& element) { return element.is_focusable(); }

} // namespace

void Element::set_as_navigation_container(NavigationType type) {
    is_nav_container = true;
    nav_type = type;
    if (Element* container = get_nav_parent())
        container->nav_children.push_back(this);
}

void Element::set_nav_wrapping(bool wrapping) { nav_wrapping = wrapping; }

void Element::set_as_primary_focus(bool primary) { is_primary_focus = primary; }

Element* Element::get_nav_parent() const {
    for (Element* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor->is_nav_container)
            return ancestor;
    }
    return nullptr;
}

// Appends to the container's list without clearing it, so the caller has to empty it first or
// entries double; only nested containers are cleared here.
void Element::build_navigation(Element* container, Element* keep) {
    if (!base->is_visible())
        return;
    for (Element* child : children) {
        // This one element is listed even when it is itself hidden or disabled, and its own
        // children are not searched.
        if (child == keep) {
            container->nav_children.push_back(child);
            continue;
        }
        if (!child->base->is_visible() || !child->enabled)
            continue;
        if (passes_focus_test(*child) || child->is_nav_container) {
            container->nav_children.push_back(child);
            if (child->is_nav_container) {
                child->nav_children.clear();
                child->build_navigation(child, keep);
                // An empty nested container falls back to a search for plain tab stops, and if
                // that finds nothing it leaves the parent's list, where it is still the last
                // entry.
                if (child->nav_children.empty())
                    child->get_all_focusable_children(child);
                if (child->nav_children.empty())
                    container->nav_children.pop_back();
            } else {
                child->build_navigation(container, keep);
            }
            continue;
        }
        child->build_navigation(container, keep);
    }
}

void Element::get_all_focusable_children(Element* container) {
    for (Element* child : children) {
        const doc::ComputedValues& values = child->base->computed();
        if (!child->base->is_visible() || !child->enabled || values.focus == doc::keyword::None)
            continue;
        // A tab stop ends the descent: what lies inside it is not listed.
        if (values.tab_index == doc::keyword::Auto) {
            container->nav_children.push_back(child);
            continue;
        }
        child->get_all_focusable_children(container);
    }
}

} // namespace dideveui
