/*
 * Describes the style properties in one table indexed by PropertyId: name, inheritance, accepted
 * units, keywords and initial value. The table is built on the first call to definitions() and
 * does not change afterwards, so references into it stay valid while the program runs.
 * property_definition reads it by id, and property_id_from_name searches a name map derived from
 * it. The remaining functions read and compare Property values, whose payload may be a string or a
 * shared transform.
 */
#include "document/property.hpp"

#include <array>
#include <unordered_map>

namespace doc {

namespace {

// Packs units into one mask, relying on each Unit value being a separate bit; the parser then
// tests a unit with accepts & unit.
constexpr uint32_t bits(std::initializer_list<Unit> units) {
    uint32_t result = 0;
    for (Unit unit : units)
        result |= static_cast<uint32_t>(unit);
    return result;
}

constexpr uint32_t length_units = bits({Unit::Px, Unit::Dp, Unit::Percent, Unit::Number});

using Keywords = std::vector<std::string_view>;

std::array<PropertyDefinition, static_cast<size_t>(PropertyId::Count)> build_definitions() {
    std::array<PropertyDefinition, static_cast<size_t>(PropertyId::Count)> d;
    // Each entry lands at the index of its id, so the order of the calls below does not affect
    // lookup. Keywords arrive by value, so lists such as auto_only can be reused although the
    // parameter is moved from.
    auto define = [&](PropertyId id, std::string_view name, bool inherited, uint32_t accepts, Keywords keywords,
                      Property initial) {
        d[static_cast<size_t>(id)] = {name, inherited, accepts, std::move(keywords), std::move(initial)};
    };
    // The lambda shares its name with the keyword:: scope. keyword::Auto still compiles because a
    // name in front of :: is looked up only among namespaces, types and templates.
    auto keyword = [](int index) { return Property::keyword(index); };
    auto px = [](float value) { return Property(value, Unit::Px); };
    constexpr uint32_t kw = bits({Unit::Keyword});
    constexpr uint32_t colour = bits({Unit::Colour});
    constexpr uint32_t number = bits({Unit::Number});
    Keywords auto_only{"auto"};
    Keywords none_auto{"none", "auto"};
    Keywords overflow{"visible", "hidden", "auto", "scroll"};

    define(PropertyId::Invalid, "", false, 0, {}, {});
    // A keyword is stored as its position in this list, since parse_property_value returns the
    // index of the match: block is 1 and inline is 2. Reordering a list or inserting in the middle
    // changes stored values, and constants such as keyword::DisplayInline must keep matching their
    // positions.
    define(PropertyId::Display, "display", false, kw,
           {"none", "block", "inline", "inline-block", "flow-root", "flex", "inline-flex", "table", "inline-table",
            "table-row", "table-row-group", "table-column", "table-column-group", "table-cell"},
           keyword(keyword::DisplayInline));
    define(PropertyId::Position, "position", false, kw, {"static", "relative", "absolute", "fixed"}, keyword(0));
    define(PropertyId::Visibility, "visibility", true, kw, {"visible", "hidden"}, keyword(0));
    define(PropertyId::ZIndex, "z-index", false, kw | number, auto_only, keyword(0));
    for (auto [id, name] : {std::pair{PropertyId::Left, "left"},
                            {PropertyId::Top, "top"},
                            {PropertyId::Right, "right"},
                            {PropertyId::Bottom, "bottom"},
                            {PropertyId::Width, "width"},
                            {PropertyId::Height, "height"},
                            {PropertyId::MarginTop, "margin-top"},
                            {PropertyId::MarginRight, "margin-right"},
                            {PropertyId::MarginBottom, "margin-bottom"},
                            {PropertyId::MarginLeft, "margin-left"},
                            {PropertyId::FlexBasis, "flex-basis"}}) {
        // The range test relies on PropertyId listing the four margins together, from MarginTop to
        // MarginLeft, with none of the loop's other ids between them. Margins start at 0px; the
        // others start at keyword 0, which is auto.
        bool is_margin = id >= PropertyId::MarginTop && id <= PropertyId::MarginLeft;
        define(id, name, false, length_units | kw, auto_only, is_margin ? px(0) : keyword(0));
    }
    define(PropertyId::MinWidth, "min-width", false, length_units | kw, auto_only, keyword(keyword::LengthAuto));
    define(PropertyId::MinHeight, "min-height", false, length_units | kw, auto_only, keyword(keyword::LengthAuto));
    // Keyword 0 means none here, whereas it means auto for width and height: an index has meaning
    // only together with its property's own list.
    define(PropertyId::MaxWidth, "max-width", false, length_units | kw, {"none"}, keyword(0));
    define(PropertyId::MaxHeight, "max-height", false, length_units | kw, {"none"}, keyword(0));
    // No keywords are listed for these, so padding-top: auto is rejected. Letter-spacing shares
    // the units and the 0px start, but it is the one id in this loop that is inherited.
    for (auto [id, name] : {std::pair{PropertyId::PaddingTop, "padding-top"},
                            {PropertyId::PaddingRight, "padding-right"},
                            {PropertyId::PaddingBottom, "padding-bottom"},
                            {PropertyId::PaddingLeft, "padding-left"},
                            {PropertyId::BorderTopWidth, "border-top-width"},
                            {PropertyId::BorderRightWidth, "border-right-width"},
                            {PropertyId::BorderBottomWidth, "border-bottom-width"},
                            {PropertyId::BorderLeftWidth, "border-left-width"},
                            {PropertyId::BorderTopLeftRadius, "border-top-left-radius"},
                            {PropertyId::BorderTopRightRadius, "border-top-right-radius"},
                            {PropertyId::BorderBottomRightRadius, "border-bottom-right-radius"},
                            {PropertyId::BorderBottomLeftRadius, "border-bottom-left-radius"},
                            {PropertyId::RowGap, "row-gap"},
                            {PropertyId::ColumnGap, "column-gap"},
                            {PropertyId::LetterSpacing, "letter-spacing"}})
        define(id, name, id == PropertyId::LetterSpacing, length_units, {}, px(0));
    for (auto [id, name] : {std::pair{PropertyId::BorderTopColor, "border-top-color"},
                            {PropertyId::BorderRightColor, "border-right-color"},
                            {PropertyId::BorderBottomColor, "border-bottom-color"},
                            {PropertyId::BorderLeftColor, "border-left-color"},
                            {PropertyId::BackgroundColor, "background-color"}})
        define(id, name, false, colour, {}, Property::colour({0, 0, 0, 0}));
    for (auto [id, name] : {std::pair{PropertyId::BorderTopStyle, "border-top-style"},
                            {PropertyId::BorderRightStyle, "border-right-style"},
                            {PropertyId::BorderBottomStyle, "border-bottom-style"},
                            {PropertyId::BorderLeftStyle, "border-left-style"}})
        define(id, name, false, kw, {"none", "hidden", "solid"}, keyword(keyword::BorderStyleNone));
    define(PropertyId::BoxSizing, "box-sizing", false, kw, {"content-box", "border-box"}, keyword(0));
    define(PropertyId::Color, "color", true, colour, {}, Property::colour({255, 255, 255, 255}));
    define(PropertyId::ImageColor, "image-color", false, colour, {}, Property::colour({255, 255, 255, 255}));
    define(PropertyId::Opacity, "opacity", false, number, {}, Property(1.0f, Unit::Number));
    define(PropertyId::OverflowX, "overflow-x", false, kw, overflow, keyword(0));
    define(PropertyId::OverflowY, "overflow-y", false, kw, overflow, keyword(0));
    define(PropertyId::FlexDirection, "flex-direction", false, kw, {"row", "row-reverse", "column", "column-reverse"},
           keyword(0));
    define(PropertyId::FlexWrap, "flex-wrap", false, kw, {"nowrap", "wrap", "wrap-reverse"}, keyword(0));
    define(PropertyId::FlexGrow, "flex-grow", false, number, {}, Property(0.0f, Unit::Number));
    define(PropertyId::FlexShrink, "flex-shrink", false, number, {}, Property(1.0f, Unit::Number));
    define(PropertyId::JustifyContent, "justify-content", false, kw,
           {"flex-start", "flex-end", "center", "space-between", "space-around", "space-evenly"}, keyword(0));
    define(PropertyId::AlignItems, "align-items", false, kw,
           {"flex-start", "flex-end", "center", "baseline", "stretch"}, keyword(keyword::AlignStretch));
    // Putting auto in front shifts the words shared with align-items by one: center is 2 there and
    // 3 here, so an index cannot be copied from one property to the other.
    define(PropertyId::AlignSelf, "align-self", false, kw,
           {"auto", "flex-start", "flex-end", "center", "baseline", "stretch"}, keyword(keyword::AlignSelfAuto));
    define(PropertyId::Order, "order", false, number, {}, Property(0.0f, Unit::Number));
    define(PropertyId::FontFamily, "font-family", true, bits({Unit::String}), {}, Property::string(""));
    define(PropertyId::FontSize, "font-size", true, length_units, {}, px(12));
    // The keyword value of a weight is the weight itself.
    define(PropertyId::FontWeight, "font-weight", true, kw | number, {}, keyword(400));
    define(PropertyId::FontStyle, "font-style", true, kw, {"normal", "italic"}, keyword(0));
    define(PropertyId::LineHeight, "line-height", true, length_units | kw, {"normal"}, keyword(0));
    define(PropertyId::TextAlign, "text-align", true, kw, {"left", "right", "center", "justify"}, keyword(0));
    define(PropertyId::WhiteSpace, "white-space", true, kw, {"normal", "pre", "nowrap", "pre-wrap", "pre-line"},
           keyword(0));
    define(PropertyId::TextTransform, "text-transform", true, kw, {"none", "capitalize", "uppercase", "lowercase"},
           keyword(0));
    define(PropertyId::PointerEvents, "pointer-events", true, kw, none_auto, keyword(keyword::Auto));
    define(PropertyId::Cursor, "cursor", true, bits({Unit::String}), {}, Property::string(""));
    define(PropertyId::Focus, "focus", true, kw, none_auto, keyword(keyword::Auto));
    define(PropertyId::TabIndex, "tab-index", false, kw, none_auto, keyword(keyword::None));
    // The parser searches the keyword list before its string branch, so none and auto become
    // keywords and other text is kept as a string, including auto written in quotes.
    for (auto [id, name] : {std::pair{PropertyId::NavUp, "nav-up"},
                            {PropertyId::NavRight, "nav-right"},
                            {PropertyId::NavDown, "nav-down"},
                            {PropertyId::NavLeft, "nav-left"}})
        define(id, name, false, kw | bits({Unit::String}), none_auto, keyword(keyword::None));
    define(PropertyId::Drag, "drag", false, kw, {"none", "drag", "drag-drop", "block", "clone"}, keyword(0));
    define(PropertyId::Transform, "transform", false, kw | bits({Unit::Transform}), {"none"}, keyword(0));
    define(PropertyId::Decorator, "decorator", false, kw | bits({Unit::String}), {"none"}, keyword(0));
    return d;
}

const std::array<PropertyDefinition, static_cast<size_t>(PropertyId::Count)>& definitions() {
    // A function static is built once, on first use, and C++ makes that initialisation
    // thread-safe, so no lock is needed for these reads.
    static const auto table = build_definitions();
    return table;
}

} // namespace

const PropertyDefinition& property_definition(PropertyId id) {
    size_t index = static_cast<size_t>(id);
    // An id beyond the table, Count included, falls back to entry 0 instead of reading out of
    // bounds, so callers get a usable reference for any id.
    if (index >= definitions().size())
        index = 0;
    return definitions()[index];
}

PropertyId property_id_from_name(std::string_view name) {
    // The map keys are views. They stay valid because the table they come from is a static that is
    // finished before this map and destroyed after it.
    static const auto by_name = [] {
        std::unordered_map<std::string_view, PropertyId> map;
        for (size_t i = 1; i < definitions().size(); ++i)
            map.emplace(definitions()[i].name, static_cast<PropertyId>(i));
        return map;
    }();
    // The match is exact and case-sensitive; parse_declaration lowercases the name before calling.
    auto found = by_name.find(name);
    return found == by_name.end() ? PropertyId::Invalid : found->second;
}

const std::string& Property::string_value() const {
    // A static empty string gives the other value types something to return by reference. When the
    // value is a string, the reference points into this Property and lasts only until that is
    // changed or destroyed.
    static const std::string empty;
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : empty;
}

const Transform* Property::transform_value() const {
    if (!std::holds_alternative<std::shared_ptr<const Transform>>(value))
        return nullptr;
    return std::get<std::shared_ptr<const Transform>>(value).get();
}

bool operator==(const Property& a, const Property& b) {
    if (a.unit != b.unit)
        return false;
    // Comparing the variants directly would compare shared pointers by address, so two separately
    // parsed copies of rotate(45deg) would differ. Comparing the transforms they point to makes
    // them equal; a transform never equals a value without one.
    const Transform* ta = a.transform_value();
    const Transform* tb = b.transform_value();
    if (ta || tb)
        return ta && tb && *ta == *tb;
    return a.value == b.value;
}

} // namespace doc
