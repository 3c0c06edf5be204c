// The colour grammar of style text: hexadecimal, the functional rgb() and
// rgba() forms with the alpha read the CSS way (0 to 1), the CSS named
// colours and every theme colour by its lower-case name.
#pragma once

#include <dideveui/ui_style.hpp>

#include <document/property.hpp>

#include <map>
#include <string>

namespace dideveui {

class PropertyParserColorHack {
public:
    // Fills the named colours, taking the theme's colours as they are now.
    PropertyParserColorHack();

    bool ParseValue(doc::Property& property, const std::string& value) const;

    static std::map<std::string, Color> html_colours;
};

// Makes every colour property of style text parse with the grammar above.
void apply_color_hack();

} // namespace dideveui
