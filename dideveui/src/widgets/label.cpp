/*
 * Provides the text, image and svg elements. A Label takes its font from a Typography, given
 * directly or mapped from a LabelStyle, and the constructors with text delegate to those without,
 * so the typography is in place before the text is set. All of them pass an empty event mask.
 */
#include <dideveui/ui_label.hpp>

#include <optional>

namespace dideveui {

namespace {

// Without a default case, a value outside the four falls out of the switch and gives nullopt; the
// Label constructor then sets no typography.
std::optional<theme::Typography> preset_of(LabelStyle style) {
    switch (style) {
    case LabelStyle::Caption:
        return theme::Typography::Caption;
    case LabelStyle::Body:
        return theme::Typography::Body;
    case LabelStyle::Heading:
        return theme::Typography::Heading;
    case LabelStyle::Title:
        return theme::Typography::Title;
    }
    return std::nullopt;
}

} // namespace

Label::Label(ResourceId id, Element* parent, LabelStyle style) : Element(id, parent, 0, "div", true) {
    if (auto preset = preset_of(style))
        set_typography(*preset);
}

Label::Label(ResourceId id, Element* parent, const std::string& text, LabelStyle style) : Label(id, parent, style) {
    set_text(text);
}

Label::Label(ResourceId id, Element* parent, theme::Typography typography) : Element(id, parent, 0, "div", true) {
    set_typography(typography);
}

Label::Label(ResourceId id, Element* parent, const std::string& text, theme::Typography typography)
    : Label(id, parent, typography) {
    set_text(text);
}

Image::Image(ResourceId id, Element* parent, std::string_view src) : Element(id, parent, 0, "img", false) {
    set_src(src);
}

Svg::Svg(ResourceId id, Element* parent, std::string_view src) : Element(id, parent, 0, "svg", false) { set_src(src); }

} // namespace dideveui
