// A round icon-only button with coloured states, and two alternative looks
// for settings headers and rows: quiet and framed.
#pragma once

#include <dideveui/theme.hpp>
#include <dideveui/ui_button_style.hpp>
#include <dideveui/ui_element.hpp>

#include <functional>
#include <string>
#include <vector>

namespace dideveui {

class Svg;
class FocusBorder;

// The button's outer size in dp; other sizes are allowed too.
enum class IconButtonSize : uint32_t { Tiny = 20, Small = 32, Medium = 56, Large = 72 };

class IconButton : public Element {
public:
    IconButton(ResourceId id, Element* parent, const std::string& svg_src, ButtonStyle style,
               IconButtonSize size = IconButtonSize::Medium);
    ~IconButton() override;

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "IconButton"; }
    void add_pressed_callback(std::function<void()> callback);
    void apply_button_style(ButtonStyle style);
    void apply_theme_style(theme::color color, bool flat);
    void set_kit_quiet(float icon_size);
    void set_kit_framed(float outer_size, float icon_size);
    void update_kit_icon(bool focused, bool hovered);

    Svg* get_icon() const { return icon; }
    FocusBorder* get_focus_border() const { return focus_border; }

    std::function<void(bool)> focus_callback;

protected:
    // Recolours the icon after the state that the event changed.
    void recolour_icon(bool state_on);

    ButtonStyle style;
    IconButtonSize size;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    Style hover_disabled_style{ResourceId{}};
    std::vector<std::function<void()>> pressed_callbacks;
    Svg* icon = nullptr;
    FocusBorder* focus_border = nullptr;
    // 0 normal, 1 quiet, 2 framed.
    uint32_t look = 0;
};

} // namespace dideveui
