// The toolkit's leaf widgets: a text label in one of the theme's
// typography presets, a bitmap image and an SVG image.
#pragma once

#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>

#include <string>
#include <string_view>

namespace dideveui {

// Shorthand text styles, each standing for a typography preset.
enum class LabelStyle : uint32_t { Caption = 0, Body = 1, Heading = 2, Title = 3 };

class Label : public Element {
public:
    Label(ResourceId id, Element* parent, LabelStyle style);
    Label(ResourceId id, Element* parent, const std::string& text, LabelStyle style);
    Label(ResourceId id, Element* parent, theme::Typography typography);
    Label(ResourceId id, Element* parent, const std::string& text, theme::Typography typography);
    std::string_view get_type_name() override { return "Label"; }
};

class Image : public Element {
public:
    Image(ResourceId id, Element* parent, std::string_view src);
    std::string_view get_type_name() override { return "ImageView"; }
};

class Svg : public Element {
public:
    Svg(ResourceId id, Element* parent, std::string_view src);
    std::string_view get_type_name() override { return "Svg"; }
};

} // namespace dideveui
