// The retained-mode widget base: one Element drives one document element,
// records the properties it sets, keeps its children, state styles, enabled
// state and navigation flags, and turns document events into UI events.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_events.hpp>
#include <dideveui/ui_style.hpp>

#include <document/element.hpp>
#include <document/event.hpp>
#include <document/keys.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace dideveui {

using ElementValue = std::variant<uint32_t, float, double, std::monostate>;

enum class NavigationType : uint32_t {
    Free = 1,
    Vertical = 2,
    Horizontal = 3,
    GridLines = 4,
    GridColumns = 5,
};

class Element : public Style {
public:
    Element(ResourceId id, Element* parent, uint32_t events_enabled, std::string_view tag, bool can_set_text);
    // A wrapper around a document element that this Element neither created
    // nor owns.
    Element(ResourceId id, doc::Element* existing);
    ~Element() override;

    void set_property(doc::PropertyId id, const doc::Property& property) override;
    void remove_property(doc::PropertyId id) override;
    bool is_element() const override { return true; }
    virtual bool handle_navigation_event(doc::Event& event);
    virtual void ProcessEvent(doc::Event& event);
    virtual void process_event(const Event& event);
    virtual ElementValue get_element_value();
    virtual void set_input_value(const ElementValue& value);
    virtual std::string_view get_type_name() { return "Element"; }
    virtual void set_text(std::string_view text);
    // A key pressed on this element while it has the focus, before any menu
    // action is made of it; true keeps the key from the page around it.
    virtual bool take_key(doc::Key key);

    // Tree.
    void set_parent(Element* new_parent);
    void add_child(Element* child);
    bool remove_child(ResourceId child, bool destroy = true);
    void clear_children();
    Element* get_parent() const { return parent; }
    const std::vector<Element*>& get_children() const { return children; }

    // Text, attributes and values.
    void set_text_unsafe(std::string_view text);
    static std::string escape_rml(std::string_view text);
    void set_attribute(const std::string& name, const std::string& value);
    void set_id(const std::string& new_id);
    const std::string& get_id() const { return id; }
    // The name the click log prints; the id when empty.
    void set_debug_name(std::string name) { debug_name = std::move(name); }
    const std::string& get_debug_name() const { return debug_name; }
    void set_src(std::string_view src);
    void set_input_text(std::string_view text);
    std::string get_input_text();
    uint32_t get_input_value_u32();
    float get_input_value_float();
    double get_input_value_double();
    bool is_pseudo_class_set(const std::string& name) const;

    // Enabled state.
    void set_enabled(bool enable);
    bool is_enabled() const { return enabled && !disabled_from_parent; }
    void propagate_disabled(bool parent_disabled);

    // Events.
    void register_event_listeners(uint32_t mask);
    void handle_event(const Event& event);
    void bubble_menu_action(MenuAction action);
    void register_callback(ContextId context, uint32_t callback, uint32_t userdata);
    void queue_update();

    // Selects.
    Element* select_add_option(std::string_view text, std::string_view value);
    void select_set_selection(std::string_view value);
    Element get_element_with_tag_name(std::string_view tag);

    // Geometry in document pixels.
    float get_absolute_left() const;
    float get_absolute_top() const;
    float get_offset_left() const;
    float get_offset_top() const;
    float get_scroll_left() const;
    float get_scroll_top() const;
    float get_client_left() const;
    float get_client_top() const;
    float get_client_width() const;
    float get_client_height() const;
    float get_dp_to_pixel_ratio() const;

    // State styles.
    void add_style(Style* style, std::string_view state);
    void add_style(Style* style, std::initializer_list<std::string_view> states);
    bool has_style(const Style* style) const;
    void set_style_enabled(std::string_view state, bool enable);
    bool is_style_enabled(std::string_view state) const;
    void apply_styles();
    void apply_style(Style* style);

    // Focus.
    bool is_focusable() const;
    void focus();
    void blur();
    void enable_focus();
    bool focus_first_focusable(bool skip_text_inputs);
    void scroll_into_view(bool smooth);

    // Navigation lists.
    void set_as_navigation_container(NavigationType type);
    void set_nav_wrapping(bool wrapping);
    void set_as_primary_focus(bool primary);
    Element* get_nav_parent() const;
    void build_navigation(Element* container, Element* keep);
    void get_all_focusable_children(Element* container);
    bool get_is_nav_container() const { return is_nav_container; }
    NavigationType get_nav_type() const { return nav_type; }
    bool get_nav_wrapping() const { return nav_wrapping; }
    bool get_is_primary_focus() const { return is_primary_focus; }
    const std::vector<Element*>& get_nav_children() const { return nav_children; }

    doc::Element* get_base() const { return base; }

protected:
    friend struct ContextId;
    friend class Document;

    // The engine calls listeners through this adapter, so that Element's own
    // process_event stays the toolkit's event entry.
    struct Listener : doc::EventListener {
        Element* owner = nullptr;
        void process_event(doc::Event& event) override { owner->ProcessEvent(event); }
    };

    bool base_alive() const { return !base_life.expired(); }
    void add_listeners(uint32_t mask);
    void remove_listeners();
    void deliver_key(doc::Event& event, const std::weak_ptr<const int>& alive);

    doc::Element* base = nullptr;
    std::unique_ptr<doc::Element> base_owning;
    std::weak_ptr<const int> base_life;
    uint32_t events_enabled = 0;
    std::vector<Style*> styles;
    std::vector<uint32_t> styles_counter;
    std::unordered_set<std::string_view> style_active_set;
    std::unordered_multimap<std::string_view, uint32_t> style_name_index_map;
    std::vector<UICallback> callbacks;
    Element* parent = nullptr;
    std::vector<Element*> children;
    std::string id;
    std::string debug_name;
    bool shim = false;
    bool enabled = true;
    bool disabled_attribute = false;
    bool disabled_from_parent = false;
    bool can_set_text = false;
    bool is_nav_container = false;
    bool nav_wrapping = false;
    NavigationType nav_type = NavigationType::Free;
    bool is_primary_focus = false;
    std::vector<Element*> nav_children;

private:
    Listener listener;
    uint32_t listened_mask = 0;
    // Set while the parent's `children` holds this element.
    bool tracked_by_parent = false;
    // The hover state last reported by a Hover event.
    bool reported_hover = false;
    // Expires with this Element, so that event handling can tell whether a
    // handler destroyed the element it was called for.
    std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

// Inline text.
class Span : public Element {
public:
    Span(ResourceId id, Element* parent);
    Span(ResourceId id, Element* parent, const std::string& text);
    std::string_view get_type_name() override { return "Span"; }
};

// Counts every click event the toolkit has converted (the click log stops
// after 30 lines).
uint32_t click_events_seen();

} // namespace dideveui
