// Text buttons and pill-shaped buttons, with hover, focus and disabled
// looks, a pulsing focus ring and pressed callbacks.
#pragma once

#include <dideveui/theme.hpp>
#include <dideveui/ui_button_style.hpp>
#include <dideveui/ui_element.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dideveui {

class Label;
class Svg;
class FocusBorder;

// The button's outer height in dp.
enum class ButtonSize : uint32_t { Size32 = 32, Size48 = 48, Size60 = 60, Size72 = 72, Size78 = 78 };

// The pill's outer height in dp; other heights are allowed too.
enum class PillButtonSize : uint32_t { Size20 = 20, Size32 = 32, Size72 = 72 };

// Upper-cases the ASCII letters; every other byte, UTF-8 sequences
// included, is kept.
std::string upper_text(std::string_view text);

// The theme colour a button style stands for, and whether its fill and
// border are transparent; nullopt for a value outside the styles.
struct ButtonColor {
    theme::color color;
    bool transparent;
};
std::optional<ButtonColor> button_style_color(ButtonStyle style, theme::color neutral);

// Attaches a button's hover, focus, disabled and hovered-while-disabled
// looks (in that order) the first time, then re-applies the element's looks
// so that changed colours show at once.
struct StateLooks {
    Style* hover;
    Style* focus;
    Style* disabled;
    Style* hover_disabled;
};
void attach_state_looks(Element& element, const StateLooks& looks);

class Button : public Element {
public:
    Button(ResourceId id, Element* parent, const std::string& text, ButtonStyle style,
           ButtonSize size = ButtonSize::Size72);
    ~Button() override;

    void apply_button_style(ButtonStyle style);
    void apply_theme_style(theme::color color, bool transparent);
    void add_pressed_callback(std::function<void()> callback);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Button"; }
    void set_text(std::string_view text) override;
    // For buttons whose panel shows focus in its own way.
    void hide_focus_border();

    std::function<void(bool)> focus_callback;

protected:
    ButtonStyle style;
    ButtonSize size;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    Style hover_disabled_style{ResourceId{}};
    std::vector<std::function<void()>> pressed_callbacks;
    Label* text_label = nullptr;
    FocusBorder* focus_border = nullptr;
};

class PillButton : public Element {
public:
    PillButton(ResourceId id, Element* parent, const std::string& text, const std::string& icon_path, ButtonStyle style,
               PillButtonSize size);
    ~PillButton() override;

    void apply_button_style(ButtonStyle style);
    void apply_theme_style(theme::color color, bool transparent, bool tint);
    void add_pressed_callback(std::function<void()> callback);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "PillButton"; }

protected:
    void set_icon_highlight(bool on);

    ButtonStyle style;
    PillButtonSize size;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    Style hover_disabled_style{ResourceId{}};
    std::vector<std::function<void()>> pressed_callbacks;
    Svg* icon = nullptr;
    bool tint = false;
};

} // namespace dideveui
