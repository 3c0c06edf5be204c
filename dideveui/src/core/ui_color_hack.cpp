/*
 * Gives the document library a colour parser for hex values, rgb and rgba functions, HTML names
 * and the theme's colour names. Constructing a parser fills a static table of lower-case names,
 * ParseValue chooses a route from the first characters, and apply_color_hack installs a parser as
 * a callback. Theme colours are copied at construction, so a later theme change reaches the names
 * only when another parser is constructed.
 */
#include <dideveui/theme.hpp>
#include <dideveui/ui_color_hack.hpp>

#include <document/color_parser_override.hpp>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace dideveui {

std::map<std::string, Color> PropertyParserColorHack::html_colours;

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

// An empty stretch still counts as a part: "1,2," gives three parts, the last one empty.
// parse_functional relies on this count.
std::vector<std::string> split_commas(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(
            trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

uint8_t clamp_channel(long value) { return static_cast<uint8_t>(std::clamp(value, 0L, 255L)); }

// Truncated toward zero and clamped to a byte.
uint8_t scaled_channel(double scaled) {
    // The negated test also sends NaN to 0, which a plain scaled <= 0 would let through to the
    // cast.
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}

// N% is N x 2.55 in single precision.
uint8_t percent_channel(const std::string& part) {
    // Cuts off the percent sign. 50% gives 127.5 and is truncated to 127, while 100% rounds to
    // exactly 255.
    float percent = std::strtof(part.substr(0, part.size() - 1).c_str(), nullptr);
    return scaled_channel(percent * 2.55f);
}

bool parse_hex(std::string_view value, Color& colour) {
    // The length includes the '#': 4 and 5 mean one digit per channel, 7 and 9 mean two, and 5 and
    // 9 carry alpha.
    size_t length = value.size();
    if (length != 4 && length != 5 && length != 7 && length != 9)
        return false;
    // Checked up front so that the -1 from hex_value can't enter the arithmetic below.
    for (char c : value.substr(1)) {
        if (hex_value(c) < 0)
            return false;
    }
    uint8_t channels[4] = {0, 0, 0, 255};
    bool single = length <= 5;
    size_t count = single ? length - 1 : (length - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        // Times 17 repeats the digit: '8' gives 136, which is 0x88, and 'f' gives 255.
        if (single)
            channels[i] = static_cast<uint8_t>(hex_value(value[1 + i]) * 17);
        else
            channels[i] = static_cast<uint8_t>(hex_value(value[1 + 2 * i]) * 16 + hex_value(value[2 + 2 * i]));
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool parse_functional(std::string_view value, Color& colour) {
    size_t open = value.find('(');
    if (open == std::string_view::npos)
        return false;
    size_t close = value.rfind(')');
    // Without a closing bracket after the opening one, the arguments run to the end of the text.
    size_t end = close == std::string_view::npos || close < open ? value.size() : close;
    std::vector<std::string> parts = split_commas(value.substr(open + 1, end - open - 1));
    bool with_alpha = value.size() > 3 && value[3] == 'a';
    if (parts.size() != (with_alpha ? 4u : 3u))
        return false;
    // Read below as a fraction, this is 255 x 255, which clamps to 255, fully opaque.
    if (!with_alpha)
        parts.emplace_back("255");
    uint8_t channels[4];
    for (size_t i = 0; i < 3; ++i) {
        const std::string& part = parts[i];
        // Plain numbers are read as integers and clamped: 300 becomes 255, -5 becomes 0, and text
        // without leading digits reads as 0.
        channels[i] =
            !part.empty() && part.back() == '%' ? percent_channel(part) : clamp_channel(std::atol(part.c_str()));
    }
    const std::string& alpha = parts[3];
    if (!alpha.empty() && alpha.back() == '%') {
        channels[3] = percent_channel(alpha);
    } else {
        // A plain alpha is a fraction, unlike the other channels: 0.5 gives 127.5, stored as 127.
        channels[3] = scaled_channel(std::strtod(alpha.c_str(), nullptr) * 255.0);
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

PropertyParserColorHack::PropertyParserColorHack() {
    html_colours["black"] = {0, 0, 0, 255};
    html_colours["silver"] = {192, 192, 192, 255};
    html_colours["gray"] = {128, 128, 128, 255};
    html_colours["grey"] = {128, 128, 128, 255};
    html_colours["white"] = {255, 255, 255, 255};
    html_colours["maroon"] = {128, 0, 0, 255};
    html_colours["red"] = {255, 0, 0, 255};
    html_colours["orange"] = {255, 165, 0, 255};
    html_colours["purple"] = {128, 0, 128, 255};
    html_colours["fuchsia"] = {255, 0, 255, 255};
    html_colours["green"] = {0, 128, 0, 255};
    html_colours["lime"] = {0, 255, 0, 255};
    html_colours["olive"] = {128, 128, 0, 255};
    html_colours["yellow"] = {255, 255, 0, 255};
    html_colours["navy"] = {0, 0, 128, 255};
    html_colours["blue"] = {0, 0, 255, 255};
    html_colours["teal"] = {0, 128, 128, 255};
    html_colours["aqua"] = {0, 255, 255, 255};
    html_colours["transparent"] = {0, 0, 0, 0};
    html_colours["whitesmoke"] = {245, 245, 245, 255};
    // Theme names go in last and replace HTML names of the same spelling, such as white and
    // transparent.
    for (uint32_t index = 0; index < theme::color_count; ++index) {
        auto id = static_cast<theme::color>(index);
        std::string name = theme::get_theme_color_name(id);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        html_colours[name] = theme::get_theme_color(id);
    }
}

bool PropertyParserColorHack::ParseValue(doc::Property& property, const std::string& value) const {
    if (value.empty())
        return false;
    Color colour;
    bool parsed;
    if (value[0] == '#') {
        parsed = parse_hex(value, colour);
    } else if (value.compare(0, 3, "rgb") == 0) {
        parsed = parse_functional(value, colour);
    } else {
        // The table's keys are lower-case, so folding the input makes names match in any case.
        std::string name = value;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto found = html_colours.find(name);
        parsed = found != html_colours.end();
        if (parsed)
            colour = found->second;
    }
    // On failure the caller's property is left untouched.
    if (!parsed)
        return false;
    property = doc::Property::colour(colour);
    return true;
}

void apply_color_hack() {
    PropertyParserColorHack parser;
    // The callback captures its own copy of the parser, since the local one is gone once this
    // function returns.
    doc::set_color_parser([parser](std::string_view text) -> std::optional<Color> {
        doc::Property property;
        if (!parser.ParseValue(property, std::string(text)))
            return std::nullopt;
        return property.colour_value();
    });
}

} // namespace dideveui
