// The custom element "dideve-color": an inline element that colours its
// content with a theme colour chosen by an attribute ("primary",
// "secondary", "warning", "danger" or "success").
#pragma once

#include <document/element.hpp>
#include <document/element_factory.hpp>

#include <memory>
#include <string_view>

namespace dideveui {

class ElementColor : public doc::Element {
public:
    explicit ElementColor(std::string_view tag);
    ~ElementColor() override;

protected:
    void on_attribute_change(std::string_view name) override;
};

void register_custom_elements();
// The instancer for "dideve-color"; an empty one for any other tag.
doc::ElementInstancer get_custom_element_instancer(std::string_view tag);
std::unique_ptr<doc::Element> create_custom_element(doc::Element* parent, std::string_view tag);

} // namespace dideveui
