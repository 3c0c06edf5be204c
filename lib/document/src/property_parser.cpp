/*
 * Turns the text of a style declaration into typed Property values. parse_declaration expands
 * shorthands such as margin or border into single properties and sends each piece to
 * parse_property_value, which uses the property's definition to choose between keyword, colour,
 * transform, string and length parsing. Failure is reported as nullopt or false, and a declaration
 * that fails leaves the output dictionary as it was. A host can change colour parsing through an
 * override or a name resolver.
 */
#include "document/property_parser.hpp"

#include "color_parser_override_internal.hpp"
#include "text_util.hpp"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace doc {

namespace {

// One resolver serves the whole process and access to it is not locked, so set it before other
// threads start parsing.
ColorNameResolver& color_name_resolver() {
    static ColorNameResolver resolver;
    return resolver;
}

std::optional<float> parse_float(std::string_view text) {
    text = trim(text);
    // std::from_chars rejects a leading plus, so +5 has to lose its sign here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so 12px and an empty text both fail. from_chars also reads
    // inf and nan, which the isfinite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits "12.5dp" into its number and unit suffix.
std::optional<std::pair<float, std::string_view>> split_dimension(std::string_view text) {
    // The scan only gathers characters that could belong to a number; parse_float does the
    // checking, so 1.2.3 is gathered whole and then fails. 1e3px gives 1000 and px, while 2em
    // stops at the e and gives 2 and em. The text must begin with the number itself, as a leading
    // space gives nullopt.
    size_t i = 0;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == '-' ||
                               text[i] == '+' || text[i] == 'e' || text[i] == 'E')) {
        // An "e" starts an exponent only when a digit or sign follows it.
        if ((text[i] == 'e' || text[i] == 'E') &&
            (i + 1 >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '-')))
            break;
        ++i;
    }
    auto number = parse_float(text.substr(0, i));
    if (!number)
        return std::nullopt;
    return std::pair{*number, text.substr(i)};
}

std::optional<Property> parse_length(std::string_view text, uint32_t accepts) {
    auto dimension = split_dimension(text);
    if (!dimension)
        return std::nullopt;
    auto [number, suffix] = *dimension;
    Unit unit;
    if (suffix.empty())
        unit = Unit::Number;
    else if (equals_ignore_case(suffix, "px"))
        unit = Unit::Px;
    else if (equals_ignore_case(suffix, "dp"))
        unit = Unit::Dp;
    else if (suffix == "%")
        unit = Unit::Percent;
    else if (equals_ignore_case(suffix, "deg"))
        unit = Unit::Deg;
    else
        return std::nullopt;
    // Recognising a unit is not enough; the property has to accept it. With only Number in
    // accepts, 0.5 passes and 50% is refused.
    if (!(accepts & static_cast<uint32_t>(unit)))
        return std::nullopt;
    return Property(number, unit);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> parse_hex_color(std::string_view hex) {
    for (char c : hex) {
        // Checking the digits first means pair and single below never see the -1 that hex_digit
        // returns for other characters.
        if (hex_digit(c) < 0)
            return std::nullopt;
    }
    auto pair = [&](size_t i) { return static_cast<uint8_t>(hex_digit(hex[i]) * 16 + hex_digit(hex[i + 1])); };
    // Multiplying by 17 repeats the digit: f is 15 * 17 = 255, and 8 is 136, the same as 88 in the
    // long form.
    auto single = [&](size_t i) { return static_cast<uint8_t>(hex_digit(hex[i]) * 17); };
    switch (hex.size()) {
    case 3:
        return Color{single(0), single(1), single(2), 255};
    case 4:
        return Color{single(0), single(1), single(2), single(3)};
    case 6:
        return Color{pair(0), pair(2), pair(4), 255};
    case 8:
        return Color{pair(0), pair(2), pair(4), pair(6)};
    default:
        return std::nullopt;
    }
}

// Clamping comes before the cast, which would otherwise wrap and turn 300 into 44. With it 300
// becomes 255, -5 becomes 0, and 127.5 rounds to 128.
uint8_t clamp_channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

std::optional<Color> parse_functional_color(std::string_view text) {
    size_t open = text.find('(');
    // With a ( found and a ) at the end, size - open - 2 below cannot drop under zero. For
    // rgb(1,2,3) it is 10 - 3 - 2 = 5, which covers 1,2,3.
    if (open == std::string_view::npos || text.back() != ')')
        return std::nullopt;
    std::string name = to_lower(trim(text.substr(0, open)));
    if (name != "rgb" && name != "rgba")
        return std::nullopt;
    auto arguments = split(text.substr(open + 1, text.size() - open - 2), ',');
    if (arguments.size() != 3 && arguments.size() != 4)
        return std::nullopt;
    float channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < arguments.size(); ++i) {
        auto dimension = split_dimension(arguments[i]);
        if (!dimension)
            return std::nullopt;
        auto [value, suffix] = *dimension;
        // Percentages scale to 255 for alpha too, so 50% is 127.5 and is stored as 128. In a plain
        // alpha the dot decides the scale: 1.0 becomes 255, whereas 1 stays 1 out of 255.
        if (suffix == "%")
            value = value * 255.0f / 100.0f;
        else if (!suffix.empty())
            return std::nullopt;
        // An alpha written as a fraction ("0.5") is on the 0-1 scale.
        else if (i == 3 && arguments[i].find('.') != std::string_view::npos && value <= 1.0f)
            value *= 255.0f;
        channels[i] = value;
    }
    return Color{clamp_channel(channels[0]), clamp_channel(channels[1]), clamp_channel(channels[2]),
                 clamp_channel(channels[3])};
}

std::optional<Transform> parse_transform(std::string_view text) {
    Transform transform;
    for (std::string_view function : split_values(text)) {
        size_t open = function.find('(');
        if (open == std::string_view::npos || function.back() != ')')
            return std::nullopt;
        std::string name = to_lower(trim(function.substr(0, open)));
        auto arguments = split(function.substr(open + 1, function.size() - open - 2), ',');
        std::vector<Property> values;
        bool is_angle = name == "rotate" || name == "skewx";
        // The name sets the allowed units before any argument is read. Unknown names also get the
        // length units here and are refused only at the end of the name chain below.
        uint32_t accepts = is_angle ? static_cast<uint32_t>(Unit::Deg) | static_cast<uint32_t>(Unit::Number)
                           : name.starts_with("scale")
                               ? static_cast<uint32_t>(Unit::Number)
                               : static_cast<uint32_t>(Unit::Px) | static_cast<uint32_t>(Unit::Dp) |
                                     static_cast<uint32_t>(Unit::Percent) | static_cast<uint32_t>(Unit::Number);
        for (auto argument : arguments) {
            auto value = parse_length(argument, accepts);
            if (!value)
                return std::nullopt;
            values.push_back(*value);
        }
        // Fills in a missing argument and settles bare numbers: translate(10) gives 10px and 0px.
        // Scales keep Number, and so does rotate(45), so whoever reads the primitive must handle
        // an angle whose unit is Number as well as Deg.
        auto length = [&](size_t i, float fallback, Unit fallback_unit) {
            if (i >= values.size())
                return Length{fallback, fallback_unit};
            Unit unit =
                values[i].unit == Unit::Number && !name.starts_with("scale") && !is_angle ? Unit::Px : values[i].unit;
            return Length{values[i].number(), unit};
        };
        TransformPrimitive primitive;
        if (values.empty() || values.size() > 2)
            return std::nullopt;
        if (name == "translate") {
            primitive = {TransformPrimitive::Kind::Translate2D, {length(0, 0, Unit::Px), length(1, 0, Unit::Px)}};
        } else if (name == "translatex") {
            primitive = {TransformPrimitive::Kind::Translate2D, {length(0, 0, Unit::Px), {0, Unit::Px}}};
        } else if (name == "translatey") {
            primitive = {TransformPrimitive::Kind::Translate2D, {{0, Unit::Px}, length(0, 0, Unit::Px)}};
        } else if (name == "scale") {
            // A single scale factor applies to both axes, so scale(2) is 2 by 2, unlike translate,
            // where a missing second value is 0.
            Length x = length(0, 1, Unit::Number);
            primitive = {TransformPrimitive::Kind::Scale2D, {x, values.size() > 1 ? length(1, 1, Unit::Number) : x}};
        } else if (name == "scalex") {
            primitive = {TransformPrimitive::Kind::Scale2D, {length(0, 1, Unit::Number), {1, Unit::Number}}};
        } else if (name == "scaley") {
            primitive = {TransformPrimitive::Kind::Scale2D, {{1, Unit::Number}, length(0, 1, Unit::Number)}};
        } else if (name == "rotate" && values.size() == 1) {
            primitive = {TransformPrimitive::Kind::Rotate2D, {length(0, 0, Unit::Deg), {}}};
        } else if (name == "skewx" && values.size() == 1) {
            primitive = {TransformPrimitive::Kind::SkewX, {length(0, 0, Unit::Deg), {}}};
        } else {
            return std::nullopt;
        }
        transform.primitives.push_back(primitive);
    }
    // The word none does not get this far, because parse_property_value matches it as a keyword
    // first.
    if (transform.primitives.empty())
        return std::nullopt;
    return transform;
}

std::string unquote(std::string_view text) {
    text = trim(text);
    // The length test stops a lone quote from matching itself as both ends. Quotes of different
    // kinds are left in place, and escapes are not interpreted.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// "image(name)" or "image(name fit)": the decorator keeps its source text;
// the painter reads the image name from it.
std::optional<Property> parse_decorator(std::string_view text) {
    size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')' ||
        !equals_ignore_case(trim(text.substr(0, open)), "image"))
        return std::nullopt;
    auto arguments = split_values(text.substr(open + 1, text.size() - open - 2));
    if (arguments.empty())
        return std::nullopt;
    // The stored string is the first argument alone, without its quotes: image("logo") gives logo.
    return Property::string(unquote(arguments[0]));
}

bool add(PropertyDictionary& out, PropertyId id, std::string_view value) {
    auto property = parse_property_value(id, value);
    // Parsing finishes before out is touched. Callers depend on this when they try one value
    // against several ids in turn.
    if (!property)
        return false;
    out[id] = *property;
    return true;
}

// Four sides from one to four values, in top, right, bottom, left order.
bool parse_box_shorthand(std::string_view value, const PropertyId (&ids)[4], PropertyDictionary& out) {
    auto values = split_values(value);
    if (values.empty() || values.size() > 4)
        return false;
    // The row is the number of values minus one and the column is the side. For 1px 2px 3px, row 2
    // is 0, 1, 2, 1: top 1px, right 2px, bottom 3px, left 2px.
    static constexpr int pick[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    // Results are gathered here first so that a bad later value cannot leave out half updated.
    PropertyDictionary parsed;
    for (int side = 0; side < 4; ++side) {
        if (!add(parsed, ids[side], values[pick[values.size() - 1][side]]))
            return false;
    }
    for (auto& [id, property] : parsed)
        out[id] = property;
    return true;
}

// One side of the border shorthand: a width, a style and a colour in any
// order, each at most once. An omitted style is "none" and an omitted width
// "medium" (3px), as the shorthand resets them; without a current-colour
// value an omitted colour is left as it is.
struct BorderSide {
    std::string_view name;
    PropertyId width, style, colour;
};

bool parse_border_side(std::string_view value, const BorderSide& side, PropertyDictionary& out) {
    auto parts = split_values(value);
    if (parts.empty())
        return false;
    PropertyDictionary parsed;
    for (auto part : parts) {
        bool taken = false;
        // Each part goes to the first free slot whose parser accepts it. Style comes first, so
        // solid is claimed as a style before a host colour hook is asked about it; 2px fails as a
        // style and fits the width. A part that fits no free slot fails the whole value.
        for (PropertyId id : {side.style, side.width, side.colour}) {
            if (!parsed.contains(id) && add(parsed, id, part)) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return false;
    }
    // try_emplace leaves parsed values alone: solid red gains a 3px width, and 2px alone gains the
    // style none.
    parsed.try_emplace(side.style, Property::keyword(keyword::BorderStyleNone));
    parsed.try_emplace(side.width, Property(3.0f, Unit::Px));
    for (auto& [id, property] : parsed)
        out[id] = property;
    return true;
}

} // namespace

void set_color_name_resolver(ColorNameResolver resolver) { color_name_resolver() = std::move(resolver); }

std::optional<Color> parse_color(std::string_view text) {
    text = trim(text);
    if (text.empty())
        return std::nullopt;
    // Once set, the host grammar has the last word: its refusal is returned, with no fallback to
    // the forms below.
    if (auto& host_grammar = color_parser_override())
        return host_grammar(text);
    if (text.front() == '#')
        return parse_hex_color(text.substr(1));
    if (text.find('(') != std::string_view::npos)
        return parse_functional_color(text);
    // The resolver runs before the built-in names, so it can redefine red. It gets the trimmed
    // text in its original case, whereas the table lookup lowercases it.
    if (auto& resolver = color_name_resolver()) {
        if (auto colour = resolver(text))
            return colour;
    }
    static const std::unordered_map<std::string, Color> named = {
        {"transparent", {0, 0, 0, 0}},    {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}},
        {"red", {255, 0, 0, 255}},        {"green", {0, 128, 0, 255}},    {"lime", {0, 255, 0, 255}},
        {"blue", {0, 0, 255, 255}},       {"yellow", {255, 255, 0, 255}}, {"gray", {128, 128, 128, 255}},
        {"grey", {128, 128, 128, 255}},   {"orange", {255, 165, 0, 255}}, {"purple", {128, 0, 128, 255}},
        {"silver", {192, 192, 192, 255}}, {"maroon", {128, 0, 0, 255}},   {"navy", {0, 0, 128, 255}},
        {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},   {"fuchsia", {255, 0, 255, 255}},
    };
    auto found = named.find(to_lower(text));
    if (found == named.end())
        return std::nullopt;
    return found->second;
}

std::optional<Property> parse_property_value(PropertyId id, std::string_view value) {
    const PropertyDefinition& definition = property_definition(id);
    if (id == PropertyId::Invalid)
        return std::nullopt;
    value = trim(value);
    if (value.empty())
        return std::nullopt;
    // Handled before the keyword loop because the keyword number is the weight itself, not a list
    // index. The accepted range is 1 to 1000, and a fraction is cut off: 450.7 becomes 450.
    if (id == PropertyId::FontWeight) {
        if (equals_ignore_case(value, "normal"))
            return Property::keyword(400);
        if (equals_ignore_case(value, "bold"))
            return Property::keyword(700);
        auto weight = parse_float(value);
        if (!weight || *weight < 1 || *weight > 1000)
            return std::nullopt;
        return Property::keyword(static_cast<int>(*weight));
    }
    if (id == PropertyId::Order) {
        auto order = parse_float(value);
        // Only whole numbers within a million either way pass: 2.0 does, 1.5 does not. A float
        // holds every integer in that range exactly, so two different orders stay distinct.
        if (!order || *order != std::trunc(*order) || std::abs(*order) > 1.0e6f)
            return std::nullopt;
        return Property(*order, Unit::Number);
    }
    // Keywords are matched before the other forms; otherwise nav-up: auto would be caught by the
    // string branch below.
    for (size_t i = 0; i < definition.keywords.size(); ++i) {
        if (equals_ignore_case(value, definition.keywords[i]))
            return Property::keyword(static_cast<int>(i));
    }
    uint32_t accepts = definition.accepts;
    if (accepts & static_cast<uint32_t>(Unit::Colour)) {
        if (auto colour = parse_color(value))
            return Property::colour(*colour);
        return std::nullopt;
    }
    if (id == PropertyId::Transform) {
        auto transform = parse_transform(value);
        return transform ? std::optional(Property::transform(*transform)) : std::nullopt;
    }
    // The decorator's mask includes String, so this test must precede the general string branch,
    // which would take any text unchecked.
    if (id == PropertyId::Decorator)
        return parse_decorator(value);
    if (accepts & static_cast<uint32_t>(Unit::String))
        return Property::string(unquote(value));
    // For keyword-only properties this call is the rejection: display: 5px yields Px, which the
    // mask lacks.
    return parse_length(value, accepts);
}

bool parse_declaration(std::string_view name_text, std::string_view value, PropertyDictionary& out) {
    std::string name = to_lower(trim(name_text));
    using P = PropertyId;
    // Shorthand names have no entry in the definition table, so they are matched by hand before
    // the lookup at the end.
    if (name == "margin")
        return parse_box_shorthand(value, {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft}, out);
    if (name == "padding")
        return parse_box_shorthand(value, {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft}, out);
    if (name == "inset")
        return parse_box_shorthand(value, {P::Top, P::Right, P::Bottom, P::Left}, out);
    if (name == "border-width")
        return parse_box_shorthand(
            value, {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth}, out);
    if (name == "border-color")
        return parse_box_shorthand(
            value, {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor}, out);
    // The four ids are corners, clockwise from top left, so 4px 8px gives 4px to top left and
    // bottom right and 8px to the others.
    if (name == "border-radius")
        return parse_box_shorthand(
            value,
            {P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomRightRadius, P::BorderBottomLeftRadius},
            out);
    if (name == "border-style")
        return parse_box_shorthand(
            value, {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle, P::BorderLeftStyle}, out);
    static constexpr BorderSide border_sides[] = {
        {"border-top", P::BorderTopWidth, P::BorderTopStyle, P::BorderTopColor},
        {"border-right", P::BorderRightWidth, P::BorderRightStyle, P::BorderRightColor},
        {"border-bottom", P::BorderBottomWidth, P::BorderBottomStyle, P::BorderBottomColor},
        {"border-left", P::BorderLeftWidth, P::BorderLeftStyle, P::BorderLeftColor}};
    if (name == "border") {
        // The same value is parsed once per side. The sides use separate ids, so they can share
        // one dictionary, and out is filled only after all four succeed.
        PropertyDictionary parsed;
        for (const BorderSide& side : border_sides) {
            if (!parse_border_side(value, side, parsed))
                return false;
        }
        for (auto& [id, property] : parsed)
            out[id] = property;
        return true;
    }
    for (const BorderSide& side : border_sides) {
        if (name == side.name)
            return parse_border_side(value, side, out);
    }
    if (name == "background")
        return add(out, P::BackgroundColor, value);
    if (name == "overflow") {
        auto values = split_values(value);
        if (values.empty() || values.size() > 2)
            return false;
        PropertyDictionary parsed;
        // With one value, the first and last elements are the same, so both axes get it; hidden
        // auto sets x to hidden and y to auto.
        if (!add(parsed, P::OverflowX, values[0]) || !add(parsed, P::OverflowY, values.back()))
            return false;
        for (auto& [id, property] : parsed)
            out[id] = property;
        return true;
    }
    if (name == "gap") {
        auto values = split_values(value);
        if (values.empty() || values.size() > 2)
            return false;
        PropertyDictionary parsed;
        if (!add(parsed, P::RowGap, values[0]) || !add(parsed, P::ColumnGap, values.back()))
            return false;
        for (auto& [id, property] : parsed)
            out[id] = property;
        return true;
    }
    if (name == "flex") {
        auto values = split_values(value);
        PropertyDictionary parsed;
        // none expands to 0 0 auto and auto to 1 1 auto. Both need their own branch, since
        // flex-grow has no keywords and would reject them.
        if (values.size() == 1 && equals_ignore_case(values[0], "none")) {
            parsed[P::FlexGrow] = Property(0.0f, Unit::Number);
            parsed[P::FlexShrink] = Property(0.0f, Unit::Number);
            parsed[P::FlexBasis] = Property::keyword(keyword::LengthAuto);
        } else if (values.size() == 1 && equals_ignore_case(values[0], "auto")) {
            parsed[P::FlexGrow] = Property(1.0f, Unit::Number);
            parsed[P::FlexShrink] = Property(1.0f, Unit::Number);
            parsed[P::FlexBasis] = Property::keyword(keyword::LengthAuto);
        } else {
            if (values.empty() || values.size() > 3 || !add(parsed, P::FlexGrow, values[0]))
                return false;
            // These defaults go in before the optional values overwrite them, so flex: 2 means 2 1
            // 0px, although flex-basis on its own starts as auto.
            parsed[P::FlexShrink] = Property(1.0f, Unit::Number);
            parsed[P::FlexBasis] = Property(0.0f, Unit::Px);
            // Shrink must be tried before basis, since a bare number fits both: 1 0 sets shrink to
            // 0. In 1 100px shrink refuses the px, so the basis becomes 100px and shrink stays 1.
            if (values.size() >= 2 && !add(parsed, P::FlexShrink, values[1]) && !add(parsed, P::FlexBasis, values[1]))
                return false;
            if (values.size() == 3 && !add(parsed, P::FlexBasis, values[2]))
                return false;
        }
        for (auto& [id, property] : parsed)
            out[id] = property;
        return true;
    }
    PropertyId id = property_id_from_name(name);
    if (id == PropertyId::Invalid)
        return false;
    return add(out, id, value);
}

} // namespace doc
