/*
 * Helpers for button looks: they upper-case labels, map a ButtonStyle to a theme colour with a
 * transparency flag, and register an element's state styles.
 */
#include <dideveui/ui_button.hpp>

#include <cctype>

namespace dideveui {

std::string upper_text(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is required, since toupper is undefined for the negative values
    // that bytes above 127 can have as char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::optional<ButtonColor> button_style_color(ButtonStyle style, theme::color neutral) {
    switch (style) {
    case ButtonStyle::Primary:
        return ButtonColor{theme::color::Primary, false};
    case ButtonStyle::Secondary:
        return ButtonColor{theme::color::Secondary, false};
    case ButtonStyle::Neutral:
        return ButtonColor{neutral, false};
    case ButtonStyle::Success:
        return ButtonColor{theme::color::Success, false};
    case ButtonStyle::Warning:
        return ButtonColor{theme::color::Warning, false};
    case ButtonStyle::Danger:
        return ButtonColor{theme::color::Danger, false};
    // Ghost takes the caller's neutral colour like Neutral does, and differs only in being
    // transparent.
    case ButtonStyle::Ghost:
        return ButtonColor{neutral, true};
    }
    return std::nullopt;
}

void attach_state_looks(Element& element, const StateLooks& looks) {
    // The four looks are added together, so finding the hover look proves that the others are
    // present.
    if (!element.has_style(looks.hover)) {
        element.add_style(looks.hover, "hover");
        element.add_style(looks.focus, "focus");
        element.add_style(looks.disabled, "disabled");
        element.add_style(looks.hover_disabled, {"hover", "disabled"});
    }
    element.apply_styles();
}

} // namespace dideveui
