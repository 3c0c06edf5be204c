// A horizontal row of tab buttons of which at most one is active, with a
// change callback and tabs that can be hidden.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace dideveui {

class Label;

class Tab : public Element {
public:
    Tab(ResourceId id, Element* parent, int index, std::string_view title, std::function<void(int)> on_select);
    ~Tab() override;

    // The room on either side of the title, in dp.
    static constexpr float side_padding = 14;

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Tab"; }
    void set_selected(bool is_selected);
    void set_visible(bool is_visible);

    bool is_selected() const { return selected; }
    bool is_visible() const { return visible; }
    bool is_focused() const { return focused; }
    Element* get_indicator() const { return indicator; }

protected:
    Style hover_style{ResourceId{}};
    Style checked_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    int index;
    bool selected = false;
    std::function<void(int)> on_select;
    Label* label = nullptr;
    Element* indicator = nullptr;
    bool visible = true;
    bool focused = false;
};

class TabSet : public Element {
public:
    TabSet(ResourceId id, Element* parent);
    std::string_view get_type_name() override { return "TabSet"; }

    int add_tab(std::string_view title);
    void set_active_tab(int index, bool notify);
    void set_change_tab_callback(std::function<void(int)> callback);
    void focus_on_active_tab();
    bool any_tab_focused() const;
    int get_next_tab_in_direction(int from, int step) const;
    void set_tab_visible(int index, bool visible);
    // Narrows the room around each shown tab's title (down to none) while
    // the strip lacks `spare` dp of room, and widens it again (up to the
    // tabs' own) while it has room to spare.
    void fit_room(float spare);

    int get_active_tab() const { return active_index; }
    const std::vector<Tab*>& get_tabs() const { return tabs; }

protected:
    std::vector<Tab*> tabs;
    std::function<void(int)> change_callback;
    int active_index = -1;
    float tab_padding = Tab::side_padding;
};

} // namespace dideveui
