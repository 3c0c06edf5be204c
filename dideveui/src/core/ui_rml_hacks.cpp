/*
 * Finds where the focus goes on a tab step, forward or backward. The search takes the current
 * element's descendants (forward only), then the siblings beyond it at each ancestor level, then
 * the document itself, and at last wraps round to the document's other end. CanFocusElement
 * decides at each element whether to stop, go on into its children or leave out the subtree.
 */
#include <dideveui/ui_document.hpp>

namespace dideveui::DideveRml {

namespace {

doc::Element* search_focus_subtree(doc::Element* element, bool forward) {
    int ability = CanFocusElement(element);
    if (ability == 2)
        return nullptr;
    if (ability == 0)
        return element;
    size_t count = element->child_count(true);
    for (size_t i = 0; i < count; ++i) {
        if (doc::Element* found = search_focus_subtree(element->child(forward ? i : count - 1 - i), forward))
            return found;
    }
    return nullptr;
}

} // namespace

// 0 is a tab stop, 1 is passed over though its children are still searched, 2 shuts out the whole
// subtree.
int CanFocusElement(doc::Element* element) {
    const doc::ComputedValues& values = element->computed();
    if (!element->is_visible() || values.focus == doc::keyword::None)
        return 2;
    return values.tab_index == doc::keyword::Auto ? 0 : 1;
}

doc::Element* FindNextTabElement(doc::Element* current, bool forward) {
    doc::Document* document = current->owner_document();
    if (forward) {
        for (size_t i = 0; i < current->child_count(true); ++i) {
            if (doc::Element* found = search_focus_subtree(current->child(i), true))
                return found;
        }
    }
    if (current != document) {
        for (doc::Element* child = current; child->parent() != nullptr; child = child->parent()) {
            doc::Element* parent = child->parent();
            size_t count = parent->child_count(true);
            size_t position = 0;
            while (position < count && parent->child(position) != child)
                ++position;
            // With 4 children and position 1, forward tries 2 and 3, backward only 0; the bounds
            // check ends either run.
            for (size_t step = 1; step < count; ++step) {
                auto index = forward ? static_cast<ptrdiff_t>(position + step)
                                     : static_cast<ptrdiff_t>(position) - static_cast<ptrdiff_t>(step);
                if (index < 0 || index >= static_cast<ptrdiff_t>(count))
                    break;
                if (doc::Element* found = search_focus_subtree(parent->child(static_cast<size_t>(index)), forward))
                    return found;
            }
        }
        if (document != nullptr && CanFocusElement(document) == 0)
            return document;
    }
    if (document == nullptr)
        return nullptr;
    // The wrap can come back to current itself when that is the only stop; the result is null when
    // nothing below the document is one.
    size_t count = document->child_count(true);
    for (size_t i = 0; i < count; ++i) {
        if (doc::Element* found = search_focus_subtree(document->child(forward ? i : count - 1 - i), forward))
            return found;
    }
    return nullptr;
}

} // namespace dideveui::DideveRml
