// The mod menu's list: one view per mod (thumbnail, name, short
// description) whose look follows its selected, hovered, focused and held
// states; the focusable, draggable entry that holds a view and reports
// selection, drags and moves by keys; and the gap between entries whose height glides to a
// target to open a slot while an entry is dragged.
#pragma once

#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>

#include <dideve/mods/mod_types.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace dideveui {

class ModEntryView : public Element {
public:
    ModEntryView(ResourceId id, Element* parent);
    void set_mod_details(const dideve::mods::ModDetails& details);
    void set_mod_thumbnail(const std::string& image_name);
    void set_mod_enabled(bool enabled);
    void set_selected(bool selected);
    void set_focused(bool focused);
    void set_held(bool held);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "ModEntryView"; }

    Image* get_thumbnail() const { return thumbnail; }
    Label* get_name_label() const { return name_label; }
    Label* get_description_label() const { return description_label; }

private:
    Image* thumbnail;
    Element* body;
    Label* name_label;
    Label* description_label;
    Style* checked_style;
    Style* hover_style;
    Style* checked_hover_style;
    Style* focus_style;
    Style* held_style;
};

class ModEntryButton : public Element {
public:
    ModEntryButton(ResourceId id, Element* parent, uint32_t mod_index);
    void set_mod_selected_callback(std::function<void(uint32_t)> callback);
    void set_mod_drag_callback(std::function<void(uint32_t, const EventDrag&)> callback);
    // Accept picks the entry up; while it is held, Up and Down ask the
    // callback to move its mod one place (-1 or +1), and Accept, Back or
    // leaving the entry put it down.
    void set_mod_move_callback(std::function<void(uint32_t, int)> callback);
    void set_held(bool held);
    bool is_held() const { return held; }
    void set_mod_details(const dideve::mods::ModDetails& details);
    void set_mod_thumbnail(const std::string& image_name);
    void set_mod_enabled(bool enabled);
    void set_selected(bool selected);
    void set_focused(bool focused);
    void process_event(const Event& event) override;
    bool handle_navigation_event(doc::Event& event) override;
    std::string_view get_type_name() override { return "ModEntryButton"; }

    uint32_t get_mod_index() const { return mod_index; }
    ModEntryView* get_view() const { return view; }

private:
    uint32_t mod_index;
    ModEntryView* view;
    std::function<void(uint32_t)> selected_callback;
    std::function<void(uint32_t, const EventDrag&)> drag_callback;
    std::function<void(uint32_t, int)> move_callback;
    bool held = false;
};

class ModEntrySpacer : public Element {
public:
    // Gliding speed of a gap, in dp per second.
    static constexpr float glide_speed = 1000.0f;

    ModEntrySpacer(ResourceId id, Element* parent);
    void set_target_height(float target, bool animate);
    void set_active(bool active);
    void check_height_distance();
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "ModEntrySpacer"; }

    float get_current_height() const { return height; }
    float get_target_height() const { return target_height; }
    bool is_active() const { return active; }

private:
    void apply_height();

    float height = 0;
    float target_height = 0;
    bool active = false;
    int64_t last_update_time = 0;
};

} // namespace dideveui
