// The root of every UI context: the toolkit element over the context's
// document. It remembers the last focused and the last hovered focusable
// element and moves focus between elements with the arrow keys.
#pragma once

#include <dideveui/ui_element.hpp>

#include <document/document.hpp>

#include <vector>

namespace dideveui {

class Document : public Element {
public:
    Document(ResourceId id, doc::Document* document);
    ~Document() override;

    bool handle_navigation_event(doc::Event& event) override;
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Document"; }

    void report_focused_element();
    void report_hovered_element(Element* element);
    void report_removed_element(Element* element);

    Element* get_last_focused_element() const { return last_focused_element; }
    void forget_last_focused_element() { last_focused_element = nullptr; }
    Element* get_hovered_element() const { return hovered_element; }

    // Moves the root onto another document (a context whose document was
    // loaded after it was created).
    void rebase(doc::Document* document);

private:
    Element* last_focused_element = nullptr;
    Element* hovered_element = nullptr;
    bool focus_report_pending = false;
};

// An element's content box in absolute document pixels.
struct RmlPosSize {
    float left;
    float top;
    float right;
    float bottom;

    explicit RmlPosSize(const doc::Element& element);
};

// One navigation step: the element that has focus when the key arrives and
// the key's step, axis (2 vertical, 3 horizontal) and direction.
struct DideveNav {
    Element* origin = nullptr;
    int32_t step = 0;
    uint32_t axis = 0;
    uint32_t direction = 0;

    Element* unwind_nav_in_direction(Element* element, int32_t hint);
    Element* dive_nav_from_direction(Element* element);
    Element* get_element_in_nav_direction(Element* from, const std::vector<Element*>& list);
    Element* get_closest_element(Element* origin_element, const std::vector<Element*>& list);

private:
    Element* cross_into(Element* sibling, Element* line, int32_t hint);
};

// Tab order over document elements.
namespace DideveRml {
doc::Element* FindNextTabElement(doc::Element* current, bool forward);
// 0: it can take focus; 1: it cannot, its children may; 2: neither it nor
// anything inside it can.
int CanFocusElement(doc::Element* element);
} // namespace DideveRml

} // namespace dideveui
