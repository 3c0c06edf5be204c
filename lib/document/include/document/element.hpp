#pragma once

#include "document/computed_values.hpp"
#include "document/event.hpp"
#include "document/geometry.hpp"
#include "document/property.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace doc {

class Context;
class Document;
class Painter;

// Where layout put an element. Positions are of the border box, relative to
// the parent's border box before the parent's scrolling.
struct ElementLayout {
    bool laid_out = false;
    Vector2f position;
    Vector2f size;
    std::array<float, 4> margin{};
    std::array<float, 4> border{};
    std::array<float, 4> padding{};
    // Extent of the content measured from the padding box's top-left corner.
    Vector2f scroll_size;
    Vector2f scroll_offset;
    // The offset last asked for. A layout that measures the box at another
    // size (a flex item's content height, say) clamps scroll_offset to that
    // size; the final layout starts again from this one, so a measuring
    // pass never loses the scroll.
    Vector2f scroll_request;
    // Width of the vertical scroll bar reserved inside the padding box.
    float scrollbar_width = 0;
    // First and last baselines from the top of the border box, when there
    // are lines of text.
    std::optional<float> baseline;
    std::optional<float> last_baseline;
};

class Element {
public:
    explicit Element(std::string_view tag);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& tag() const { return tag_; }
    const std::string& id() const;
    void set_id(std::string_view id) { set_attribute("id", id); }

    // Attributes. "class" and "style" keep the class list and the inline
    // style in step; boolean attributes carry an empty value.
    void set_attribute(std::string_view name, std::string_view value);
    void remove_attribute(std::string_view name);
    const std::string* attribute(std::string_view name) const;
    bool has_attribute(std::string_view name) const { return attribute(name) != nullptr; }
    const std::map<std::string, std::string, std::less<>>& attributes() const { return attributes_; }

    void set_class(std::string_view name, bool enabled);
    bool is_class_set(std::string_view name) const;
    const std::vector<std::string>& classes() const { return classes_; }

    // ":hover", ":focus", ":active", ":checked" and any the host adds.
    void set_pseudo_class(std::string_view name, bool enabled);
    bool is_pseudo_class_set(std::string_view name) const;

    // Tree. Children that are not part of the DOM (a select's parts, scroll
    // bars) come after the DOM children and are skipped by markup and by
    // child_count() without `include_non_dom`.
    Element* parent() const { return parent_; }
    Document* owner_document() const;
    Context* context() const;
    Element* append_child(std::unique_ptr<Element> child, bool dom = true);
    Element* insert_before(std::unique_ptr<Element> child, Element* adjacent);
    std::unique_ptr<Element> remove_child(Element* child);
    size_t child_count(bool include_non_dom = false) const;
    Element* child(size_t index) const;
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    bool is_dom_child(const Element* child) const;
    Element* get_element_by_id(std::string_view id);
    bool is_ancestor_of(const Element* element) const;

    // Replaces the DOM children with the parsed markup.
    void set_inner_markup(std::string_view markup);

    // Local (inline) style. The text form parses a declaration, shorthands
    // included; it returns false (with a warning) for one it cannot read.
    bool set_property(std::string_view name, std::string_view value);
    void set_property(PropertyId id, const Property& property);
    void remove_property(PropertyId id);
    bool remove_property(std::string_view name);
    const Property* local_property(PropertyId id) const;
    const PropertyDictionary& local_properties() const { return local_properties_; }
    const ComputedValues& computed() const { return computed_; }

    // Geometry in document pixels, valid after the context's update.
    const ElementLayout& layout() const { return layout_; }
    Rect absolute_border_box() const;
    Vector2f absolute_offset() const;
    float absolute_left() const { return absolute_offset().x; }
    float absolute_top() const { return absolute_offset().y; }
    Element* offset_parent() const;
    float offset_left() const;
    float offset_top() const;
    float offset_width() const { return layout_.size.x; }
    float offset_height() const { return layout_.size.y; }
    float client_left() const { return layout_.border[Left]; }
    float client_top() const { return layout_.border[Top]; }
    float client_width() const;
    float client_height() const;
    float scroll_left() const { return layout_.scroll_offset.x; }
    float scroll_top() const { return layout_.scroll_offset.y; }
    float scroll_width() const;
    float scroll_height() const;
    void set_scroll_left(float value);
    void set_scroll_top(float value);
    // Scrolls every scrolling ancestor so that this element comes into view,
    // its top at the top of the view when `align_with_top`, else its bottom
    // at the bottom.
    void scroll_into_view(bool align_with_top = true);
    // The element's own display and visibility, ignoring its ancestors.
    bool is_visible() const;

    // Focus and clicks go through the owning context.
    bool focus();
    void blur();
    void click();

    void add_event_listener(std::string_view type, EventListener* listener, bool in_capture_phase = false);
    void remove_event_listener(std::string_view type, EventListener* listener, bool in_capture_phase = false);
    // Dispatches through the capture, target and bubble phases; returns false
    // when a listener stopped propagation.
    bool dispatch_event(std::string_view type, EventParameters parameters = {}, bool bubbles = true);

    // Form controls answer with their value; other elements with the "value"
    // attribute.
    virtual std::string value() const;
    virtual void set_value(std::string_view value);

    // Engine internals, used by layout, painting and input.
    ElementLayout& mutable_layout() { return layout_; }
    ComputedValues& mutable_computed() { return computed_; }
    // The engine's response after listeners have run (editing, toggling).
    virtual void process_default_action(Event& event);
    // Replaced content (images, form controls): intrinsic content size, or
    // nullopt for elements whose children make their content.
    virtual std::optional<Vector2f> intrinsic_size() { return std::nullopt; }
    virtual void paint_content(Painter&) {}
    virtual bool is_text_node() const { return false; }
    // Runs before styles are resolved, in every update that restyles or
    // lays out the document; controls bring generated parts up to date.
    virtual void on_update() {}

    void mark_style_dirty();
    void mark_layout_dirty();
    // Expires when the element is destroyed; event dispatch uses it to stop
    // at elements that a listener removed.
    std::weak_ptr<const int> life_token() const { return life_; }

protected:
    virtual void on_attribute_change(std::string_view name);
    virtual void on_child_add(Element*) {}
    virtual void on_child_remove(Element*) {}

private:
    friend class Document;
    void set_parent(Element* parent);
    void call_listeners(Event& event);
    void rebuild_classes();
    void parse_inline_style(std::string_view style);

    struct Listener {
        std::string type;
        EventListener* listener;
        bool capture;
    };

    std::string tag_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    size_t dom_child_count_ = 0;
    std::map<std::string, std::string, std::less<>> attributes_;
    std::vector<std::string> classes_;
    std::vector<std::string> pseudo_classes_;
    PropertyDictionary local_properties_;
    ComputedValues computed_;
    ElementLayout layout_;
    std::vector<Listener> listeners_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

} // namespace doc
