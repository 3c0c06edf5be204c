/*
 * Lets markup pick a theme colour by an attribute on a custom tag. Whether the tag is registered,
 * looked up or created directly, instance_color builds the element. A change to a colour attribute
 * then picks the colour anew from all those present and sets it through a temporary Element
 * wrapper.
 */
#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_rml_elements.hpp>

#include <utility>

namespace dideveui {

namespace {

constexpr std::string_view color_tag = "dideve-color";

// In name order, as the attributes are kept.
constexpr std::pair<std::string_view, theme::color> attribute_colors[] = {
    {"danger", theme::color::Danger},   {"primary", theme::color::Primary}, {"secondary", theme::color::Secondary},
    {"success", theme::color::Success}, {"warning", theme::color::Warning},
};

std::unique_ptr<doc::Element> instance_color(std::string_view tag) { return std::make_unique<ElementColor>(tag); }

} // namespace

ElementColor::ElementColor(std::string_view tag) : doc::Element(tag) {}

ElementColor::~ElementColor() = default;

// With several colour attributes the last one in name order wins.
void ElementColor::on_attribute_change(std::string_view name) {
    doc::Element::on_attribute_change(name);
    bool is_colour_attribute = false;
    for (const auto& [attribute, colour] : attribute_colors)
        is_colour_attribute |= attribute == name;
    // Without this a change to an unrelated attribute would set the colour again, over whatever
    // had set it since.
    if (!is_colour_attribute)
        return;
    const theme::color* chosen = nullptr;
    // With "danger" and "success" both present, chosen goes from Danger to Success.
    for (const auto& [attribute, colour] : attribute_colors) {
        if (has_attribute(attribute))
            chosen = &colour;
    }
    // When no colour attribute is left, the colour set earlier stays.
    if (chosen == nullptr)
        return;
    dideveui::Element wrapper(ResourceId{0}, this);
    wrapper.set_color(*chosen, -1);
}

void register_custom_elements() { doc::register_element_instancer(color_tag, instance_color); }

doc::ElementInstancer get_custom_element_instancer(std::string_view tag) {
    if (tag == color_tag)
        return instance_color;
    return {};
}

std::unique_ptr<doc::Element> create_custom_element(doc::Element*, std::string_view tag) {
    if (tag != color_tag)
        return nullptr;
    return instance_color(tag);
}

} // namespace dideveui
