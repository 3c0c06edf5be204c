/*
 * Turns typed styling calls into document properties and keeps them in property_map, one entry per
 * property id. Setters build a Property from a length, keyword, number, colour or string and hand
 * it to set_property(), so a later write to the same id replaces the earlier one and shorthands
 * must come before the single sides that refine them. Enum values are checked or mapped first,
 * because the document identifies a keyword by its index. Transforms are merged by kind instead of
 * being replaced whole, and hiding remembers the display mode in restore_display so that showing
 * can bring it back.
 */
#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_state.hpp>
#include <dideveui/ui_style.hpp>

#include <document/property_parser.hpp>

namespace dideveui {

namespace {

using doc::Property;
using P = doc::PropertyId;

// Maps the UI's unit to the document's unit and leaves the number alone, so 50 with Unit::Percent
// is stored as 50, not 0.5. A value outside the three cases still yields a property, tagged
// Unknown.
Property length(float value, Unit unit) {
    switch (unit) {
    case Unit::Px:
        return Property(value, doc::Unit::Px);
    case Unit::Dp:
        return Property(value, doc::Unit::Dp);
    case Unit::Percent:
        return Property(value, doc::Unit::Percent);
    }
    return Property(value, doc::Unit::Unknown);
}

// The index counts from 0 in the keyword list of the property it is stored under, so the same
// number means different things for different ids.
Property keyword(uint32_t index) { return Property::keyword(static_cast<int>(index)); }
Property number(float value) { return Property(value, doc::Unit::Number); }

// Holds for width, height, margins and flex basis, where auto comes first. It can't be reused
// everywhere: for the navigation properties below, 0 is none and 1 is auto.
constexpr int keyword_auto = 0;

// A theme colour keeps its own alpha for -1, else takes the low byte.
Color themed(theme::color id, int alpha) {
    Color value = theme::get_theme_color(id);
    // The colour is a local copy, so changing its alpha leaves the theme alone. An alpha of 128 is
    // stored as 128, while 300 wraps to 44 because only the low eight bits are kept.
    if (alpha != -1)
        value.a = static_cast<uint8_t>(alpha & 0xFF);
    return value;
}

doc::TransformPrimitive::Kind kind_of(const doc::TransformPrimitive& primitive) { return primitive.kind; }

// Builds a throwaway property just to reuse the unit mapping in length(), so transforms and
// ordinary lengths can't drift apart when a unit is added.
doc::Length transform_length(float value, Unit unit) {
    Property property = length(value, unit);
    return {value, property.unit};
}

} // namespace

// Gives the four navigation setters one shared mapping from direction to property id. A direction
// outside the enum ends at P::Invalid.
doc::PropertyId nav_property(NavDirection direction) {
    switch (direction) {
    case NavDirection::Up:
        return P::NavUp;
    case NavDirection::Right:
        return P::NavRight;
    case NavDirection::Down:
        return P::NavDown;
    case NavDirection::Left:
        return P::NavLeft;
    }
    return P::Invalid;
}

Style::Style(ResourceId id) : resource_id(id) {}

Style::~Style() = default;

// Overwrites any entry already stored under the id. Since the setters in this class end up here,
// the last call wins whichever setter made it.
void Style::set_property(doc::PropertyId id, const doc::Property& property) { property_map[id] = property; }

void Style::remove_property(doc::PropertyId id) { property_map.erase(id); }

void Style::set_nav_auto(NavDirection direction) { set_property(nav_property(direction), keyword(1)); }

void Style::set_nav_none(NavDirection direction) { set_property(nav_property(direction), keyword(0)); }

// Stores a "#id" selector and not the pointer, so an element with the id "play" is saved as
// "#play". The id is read now: target must be non-null and already have its id, and a later change
// of id isn't followed.
void Style::set_nav(NavDirection direction, Element* target) {
    set_property(nav_property(direction), Property::string("#" + target->get_id()));
}

// Takes the selector text exactly as given. Unlike set_nav() it adds no "#", so the caller has to
// include one when naming an element by id.
void Style::set_nav_manual(NavDirection direction, const std::string& target) {
    set_property(nav_property(direction), Property::string(target));
}

void Style::set_left(float value, Unit unit) { set_property(P::Left, length(value, unit)); }
void Style::set_top(float value, Unit unit) { set_property(P::Top, length(value, unit)); }
void Style::set_right(float value, Unit unit) { set_property(P::Right, length(value, unit)); }
void Style::set_bottom(float value, Unit unit) { set_property(P::Bottom, length(value, unit)); }
// Erases the entry altogether, which differs from storing 0 or auto: afterwards this style says
// nothing about that edge.
void Style::unset_left() { remove_property(P::Left); }
void Style::unset_top() { remove_property(P::Top); }
void Style::unset_right() { remove_property(P::Right); }
void Style::unset_bottom() { remove_property(P::Bottom); }

// Writes four separate entries, as there is no combined inset entry in the map. A single edge can
// therefore still be changed or unset afterwards.
void Style::set_inset(float value, Unit unit) {
    for (P id : {P::Top, P::Left, P::Right, P::Bottom})
        set_property(id, length(value, unit));
}

void Style::set_width(float value, Unit unit) { set_property(P::Width, length(value, unit)); }
void Style::set_height(float value, Unit unit) { set_property(P::Height, length(value, unit)); }
// Shares its id with set_width(), so auto and a fixed width replace each other and the later call
// decides.
void Style::set_width_auto() { set_property(P::Width, keyword(keyword_auto)); }
void Style::set_height_auto() { set_property(P::Height, keyword(keyword_auto)); }
void Style::set_min_width(float value, Unit unit) { set_property(P::MinWidth, length(value, unit)); }
void Style::set_min_height(float value, Unit unit) { set_property(P::MinHeight, length(value, unit)); }
void Style::set_max_width(float value, Unit unit) { set_property(P::MaxWidth, length(value, unit)); }
void Style::set_max_height(float value, Unit unit) { set_property(P::MaxHeight, length(value, unit)); }

// Order matters when this is mixed with the single-side setters. A padding of 8 followed by a left
// padding of 24 gives 24 on the left and 8 elsewhere; the other way round, all four sides end at
// 8.
void Style::set_padding(float value, Unit unit) {
    for (P id : {P::PaddingLeft, P::PaddingTop, P::PaddingRight, P::PaddingBottom})
        set_property(id, length(value, unit));
}

void Style::set_padding_left(float value, Unit unit) { set_property(P::PaddingLeft, length(value, unit)); }
void Style::set_padding_top(float value, Unit unit) { set_property(P::PaddingTop, length(value, unit)); }
void Style::set_padding_right(float value, Unit unit) { set_property(P::PaddingRight, length(value, unit)); }
void Style::set_padding_bottom(float value, Unit unit) { set_property(P::PaddingBottom, length(value, unit)); }

void Style::set_margin(float value, Unit unit) {
    for (P id : {P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom})
        set_property(id, length(value, unit));
}

void Style::set_margin_left(float value, Unit unit) { set_property(P::MarginLeft, length(value, unit)); }
void Style::set_margin_top(float value, Unit unit) { set_property(P::MarginTop, length(value, unit)); }
void Style::set_margin_right(float value, Unit unit) { set_property(P::MarginRight, length(value, unit)); }
void Style::set_margin_bottom(float value, Unit unit) { set_property(P::MarginBottom, length(value, unit)); }

// Replaces lengths set earlier on all four sides. To centre along one axis only, call the matching
// single-side auto setters instead.
void Style::set_margin_auto() {
    for (P id : {P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom})
        set_property(id, keyword(keyword_auto));
}

void Style::set_margin_left_auto() { set_property(P::MarginLeft, keyword(keyword_auto)); }
void Style::set_margin_top_auto() { set_property(P::MarginTop, keyword(keyword_auto)); }
void Style::set_margin_right_auto() { set_property(P::MarginRight, keyword(keyword_auto)); }
void Style::set_margin_bottom_auto() { set_property(P::MarginBottom, keyword(keyword_auto)); }

void Style::set_border_width(float value, Unit unit) {
    for (P id : {P::BorderTopWidth, P::BorderBottomWidth, P::BorderLeftWidth, P::BorderRightWidth})
        set_property(id, length(value, unit));
}

void Style::set_border_left_width(float value, Unit unit) { set_property(P::BorderLeftWidth, length(value, unit)); }
void Style::set_border_top_width(float value, Unit unit) { set_property(P::BorderTopWidth, length(value, unit)); }
void Style::set_border_right_width(float value, Unit unit) { set_property(P::BorderRightWidth, length(value, unit)); }
void Style::set_border_bottom_width(float value, Unit unit) { set_property(P::BorderBottomWidth, length(value, unit)); }

void Style::set_border_radius(float value, Unit unit) {
    for (P id :
         {P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomLeftRadius, P::BorderBottomRightRadius})
        set_property(id, length(value, unit));
}

void Style::set_border_top_left_radius(float value, Unit unit) {
    set_property(P::BorderTopLeftRadius, length(value, unit));
}
void Style::set_border_top_right_radius(float value, Unit unit) {
    set_property(P::BorderTopRightRadius, length(value, unit));
}
void Style::set_border_bottom_left_radius(float value, Unit unit) {
    set_property(P::BorderBottomLeftRadius, length(value, unit));
}
void Style::set_border_bottom_right_radius(float value, Unit unit) {
    set_property(P::BorderBottomRightRadius, length(value, unit));
}

void Style::set_background_color(const Color& color) { set_property(P::BackgroundColor, Property::colour(color)); }
// The theme colour is looked up at the time of the call and stored as a plain colour. A later
// change of theme doesn't reach this entry until the setter is called again, and the same goes for
// the other theme overloads below.
void Style::set_background_color(theme::color color, int alpha) { set_background_color(themed(color, alpha)); }

// Expands to one entry per edge, so a single edge can be recoloured afterwards without touching
// the other three.
void Style::set_border_color(const Color& color) {
    for (P id : {P::BorderTopColor, P::BorderBottomColor, P::BorderLeftColor, P::BorderRightColor})
        set_property(id, Property::colour(color));
}
void Style::set_border_color(theme::color color, int alpha) { set_border_color(themed(color, alpha)); }
void Style::set_border_left_color(const Color& color) { set_property(P::BorderLeftColor, Property::colour(color)); }
void Style::set_border_left_color(theme::color color, int alpha) { set_border_left_color(themed(color, alpha)); }
void Style::set_border_top_color(const Color& color) { set_property(P::BorderTopColor, Property::colour(color)); }
void Style::set_border_top_color(theme::color color, int alpha) { set_border_top_color(themed(color, alpha)); }
void Style::set_border_right_color(const Color& color) { set_property(P::BorderRightColor, Property::colour(color)); }
void Style::set_border_right_color(theme::color color, int alpha) { set_border_right_color(themed(color, alpha)); }
void Style::set_border_bottom_color(const Color& color) { set_property(P::BorderBottomColor, Property::colour(color)); }
void Style::set_border_bottom_color(theme::color color, int alpha) { set_border_bottom_color(themed(color, alpha)); }
void Style::set_color(const Color& color) { set_property(P::Color, Property::colour(color)); }
void Style::set_color(theme::color color, int alpha) { set_color(themed(color, alpha)); }
void Style::set_image_color(const Color& color) { set_property(P::ImageColor, Property::colour(color)); }
void Style::set_image_color(theme::color color, int alpha) { set_image_color(themed(color, alpha)); }

void Style::set_cursor(Cursor cursor) {
    switch (cursor) {
    case Cursor::None:
        set_property(P::Cursor, Property::string(""));
        return;
    case Cursor::Pointer:
        set_property(P::Cursor, Property::string("pointer"));
        return;
    }
}

void Style::set_opacity(float opacity) { set_property(P::Opacity, number(opacity)); }

void Style::set_display(Display display) {
    // The unsigned cast lets one comparison cover both ends of the range, as a negative value
    // becomes a huge one. Anything beyond TableCell is stored as keyword 1.
    uint32_t value = static_cast<uint32_t>(display);
    set_property(P::Display, keyword(value <= static_cast<uint32_t>(Display::TableCell) ? value : 1));
    // Remembers the last mode that wasn't None for display_show(). Saving None here would make a
    // later show keep the element hidden.
    if (display != Display::None)
        restore_display = display;
}

// The document lists "static, relative, absolute, fixed".
void Style::set_position(Position position) {
    // Goes through named keywords because the enum's own numbers needn't match the document's
    // list: relative is index 1 there and absolute index 2. A value matching neither case leaves
    // the stored position as it was.
    switch (position) {
    case Position::Absolute:
        set_property(P::Position, keyword(doc::keyword::PositionAbsolute));
        return;
    case Position::Relative:
        set_property(P::Position, keyword(doc::keyword::PositionRelative));
        return;
    }
}

void Style::set_visibility(Visibility visibility) {
    // An out-of-range value is ignored and the previous entry survives. That differs from setters
    // such as set_justify_content(), which fall back to keyword 0 and so do overwrite it.
    if (static_cast<uint32_t>(visibility) <= 1)
        set_property(P::Visibility, keyword(static_cast<uint32_t>(visibility)));
}

void Style::set_justify_content(JustifyContent justify) {
    uint32_t value = static_cast<uint32_t>(justify);
    // The enum's numbers serve directly as keyword indexes from 0 to 5, so its order has to stay
    // in step with the document's list. A larger value becomes 0.
    set_property(P::JustifyContent, keyword(value <= 5 ? value : 0));
}

void Style::set_align_items(AlignItems align) {
    uint32_t value = static_cast<uint32_t>(align);
    set_property(P::AlignItems, keyword(value <= 4 ? value : 0));
}

// The document lists "row, row-reverse, column, column-reverse".
void Style::set_flex_direction(FlexDirection direction) {
    switch (direction) {
    case FlexDirection::Row:
        set_property(P::FlexDirection, keyword(doc::keyword::Row));
        return;
    case FlexDirection::Column:
        set_property(P::FlexDirection, keyword(doc::keyword::Column));
        return;
    case FlexDirection::RowReverse:
        set_property(P::FlexDirection, keyword(doc::keyword::RowReverse));
        return;
    case FlexDirection::ColumnReverse:
        set_property(P::FlexDirection, keyword(doc::keyword::ColumnReverse));
        return;
    }
}

void Style::set_flex_wrap(FlexWrap wrap) {
    if (static_cast<uint32_t>(wrap) <= 2)
        set_property(P::FlexWrap, keyword(static_cast<uint32_t>(wrap)));
}

void Style::set_flex_grow(float grow) { set_property(P::FlexGrow, number(grow)); }
void Style::set_flex_shrink(float shrink) { set_property(P::FlexShrink, number(shrink)); }
void Style::set_flex_basis(float basis, Unit unit) { set_property(P::FlexBasis, length(basis, unit)); }
void Style::set_flex_basis_auto() { set_property(P::FlexBasis, keyword(keyword_auto)); }

// Also resets the basis to auto, replacing one set earlier. Use the four-argument overload, or
// call set_flex_basis() after this, when a fixed basis is wanted.
void Style::set_flex(float grow, float shrink) {
    set_flex_grow(grow);
    set_flex_shrink(shrink);
    set_flex_basis_auto();
}

void Style::set_flex(float grow, float shrink, float basis, Unit unit) {
    set_flex_grow(grow);
    set_flex_shrink(shrink);
    set_flex_basis(basis, unit);
}

namespace {
// Shared by the overflow setters so that both axes treat a bad value alike: 0 to 3 pass through as
// keyword indexes and anything larger becomes 0.
Property overflow_keyword(Overflow overflow) {
    uint32_t value = static_cast<uint32_t>(overflow);
    return keyword(value <= 3 ? value : 0);
}
} // namespace

void Style::set_overflow(Overflow overflow) {
    set_property(P::OverflowX, overflow_keyword(overflow));
    set_property(P::OverflowY, overflow_keyword(overflow));
}

void Style::set_overflow_x(Overflow overflow) { set_property(P::OverflowX, overflow_keyword(overflow)); }
void Style::set_overflow_y(Overflow overflow) { set_property(P::OverflowY, overflow_keyword(overflow)); }
void Style::set_font_size(float size, Unit unit) { set_property(P::FontSize, length(size, unit)); }
void Style::set_letter_spacing(float spacing, Unit unit) { set_property(P::LetterSpacing, length(spacing, unit)); }
void Style::set_line_height(float height, Unit unit) { set_property(P::LineHeight, length(height, unit)); }

void Style::set_font_style(FontStyle style) {
    if (static_cast<uint32_t>(style) <= 1)
        set_property(P::FontStyle, keyword(static_cast<uint32_t>(style)));
}

// A weight keyword's value is the weight itself.
void Style::set_font_weight(uint32_t weight) { set_property(P::FontWeight, keyword(weight & 0xFFFF)); }

void Style::set_font_family(std::string_view family) {
    Property property = Property::string(std::string(family));
    // The unit is replaced after the string is built, so the stored family carries Unknown
    // whatever unit Property::string() gave it. Other string properties here, such as the cursor,
    // keep theirs.
    property.unit = doc::Unit::Unknown;
    set_property(P::FontFamily, property);
}

// Applies a preset by writing six properties: size, letter spacing, line height, weight, style and
// family. Adjustments to one of them must follow this call or they are overwritten. The preset is
// read straight away, so typography has to be one that has a preset.
void Style::set_typography(theme::Typography typography) {
    const theme::TypographyPreset* preset = theme::get_typography_preset(typography);
    set_font_size(preset->font_size, Unit::Dp);
    set_letter_spacing(preset->letter_spacing, Unit::Dp);
    set_line_height(preset->line_height, Unit::Dp);
    set_font_weight(preset->font_weight);
    set_font_style(preset->font_style);
    // A preset without a family of its own takes the primary family as it is at this moment; the
    // name is copied into the property, not looked up again later.
    set_font_family(preset->font_family != nullptr ? std::string_view(preset->font_family)
                                                   : std::string_view(get_primary_font_family()));
}

void Style::set_text_align(TextAlign align) {
    uint32_t value = static_cast<uint32_t>(align);
    set_property(P::TextAlign, keyword(value <= 3 ? value : 0));
}

void Style::set_white_space(WhiteSpace white_space) {
    uint32_t value = static_cast<uint32_t>(white_space);
    set_property(P::WhiteSpace, keyword(value <= 4 ? value : 0));
}

void Style::set_text_transform(TextTransform transform) {
    uint32_t value = static_cast<uint32_t>(transform);
    set_property(P::TextTransform, keyword(value <= 3 ? value : 0));
}

void Style::set_gap(float gap, Unit unit) {
    set_property(P::RowGap, length(gap, unit));
    set_property(P::ColumnGap, length(gap, unit));
}

void Style::set_row_gap(float gap, Unit unit) { set_property(P::RowGap, length(gap, unit)); }
void Style::set_column_gap(float gap, Unit unit) { set_property(P::ColumnGap, length(gap, unit)); }

void Style::set_drag(Drag drag) {
    uint32_t value = static_cast<uint32_t>(drag);
    set_property(P::Drag, keyword(value <= 4 ? value : 0));
}

// The comparison gives true or false, which becomes keyword 1 for Auto and 0 for anything else,
// the same values the two setters below write.
void Style::set_tab_index(TabIndex tab_index) { set_property(P::TabIndex, keyword(tab_index == TabIndex::Auto)); }
void Style::set_tab_index_auto() { set_property(P::TabIndex, keyword(1)); }
void Style::set_tab_index_none() { set_property(P::TabIndex, keyword(0)); }
// Writes the Focus property, which is separate from TabIndex. Changing one leaves the other as it
// was, so an element meant for both needs both calls.
void Style::set_focusable(bool focusable) { set_property(P::Focus, keyword(focusable ? 1 : 0)); }

void Style::set_pointer_events(PointerEvents pointer_events) {
    if (static_cast<uint32_t>(pointer_events) <= 1)
        set_property(P::PointerEvents, keyword(static_cast<uint32_t>(pointer_events)));
}

// Parses into a temporary dictionary first, so text that fails to parse changes nothing and an
// earlier decorator stays. On success each property the parser produced is copied over, whatever
// its id.
void Style::set_decorator(const std::string& declaration) {
    doc::PropertyDictionary parsed;
    if (!doc::parse_declaration("decorator", declaration, parsed))
        return;
    for (const auto& [id, property] : parsed)
        set_property(id, property);
}

std::shared_ptr<const doc::Transform> Style::get_existing_transform() const {
    auto found = property_map.find(P::Transform);
    // Covers both a missing entry and one holding something other than a transform. The check has
    // to come before std::get, which throws when the variant holds another type.
    if (found == property_map.end() || found->second.transform_value() == nullptr)
        return nullptr;
    return std::get<std::shared_ptr<const doc::Transform>>(found->second.value);
}

void Style::set_or_add_transformation(const doc::TransformPrimitive& primitive) {
    // The stored transform is shared and const, so a changed copy is built and stored in its
    // place. Anyone still holding the old pointer keeps seeing the old list.
    doc::Transform transform;
    bool replaced = false;
    if (auto existing = get_existing_transform()) {
        for (const doc::TransformPrimitive& current : existing->primitives) {
            // A primitive of the same kind is replaced where it stands, since the order of
            // transforms affects the result. With translate then rotate stored, a new translate
            // stays first; a scale would be appended third. Repeated calls, as in an animation,
            // therefore don't make the list grow.
            if (kind_of(current) == kind_of(primitive)) {
                transform.primitives.push_back(primitive);
                replaced = true;
            } else {
                transform.primitives.push_back(current);
            }
        }
    }
    if (!replaced)
        transform.primitives.push_back(primitive);
    set_property(P::Transform, Property::transform(std::move(transform)));
}

void Style::set_translate_2D(float x, float y, Unit unit) {
    set_or_add_transformation(
        {doc::TransformPrimitive::Kind::Translate2D, {transform_length(x, unit), transform_length(y, unit)}});
}

// Scale factors are plain numbers, so 1 keeps the size and 2 doubles it. Both axes travel in one
// primitive and are replaced together.
void Style::set_scale_2D(float x, float y) {
    set_or_add_transformation(
        {doc::TransformPrimitive::Kind::Scale2D, {doc::Length{x, doc::Unit::Number}, {y, doc::Unit::Number}}});
}

// Takes degrees in the first slot; the second belongs to two-value kinds and is left at its
// default.
void Style::set_transform_skew_x(float degrees) {
    set_or_add_transformation({doc::TransformPrimitive::Kind::SkewX, {doc::Length{degrees, doc::Unit::Deg}, {}}});
}

void Style::set_rotation(float degrees) {
    set_or_add_transformation({doc::TransformPrimitive::Kind::Rotate2D, {doc::Length{degrees, doc::Unit::Deg}, {}}});
}

void Style::unset_transform() { remove_property(P::Transform); }

// Reads only what this style itself stores. No entry counts as Block, an entry that isn't a
// keyword or has a negative index counts as None, and an index beyond TableCell counts as Block.
Display Style::get_display() const {
    auto found = property_map.find(P::Display);
    if (found == property_map.end())
        return Display::Block;
    if (found->second.unit != doc::Unit::Keyword)
        return Display::None;
    int value = found->second.keyword_index();
    if (value < 0)
        return Display::None;
    return value > static_cast<int>(Display::TableCell) ? Display::Block : static_cast<Display>(value);
}

void Style::display_hide() {
    Display current = get_display();
    // Makes a second hide harmless. Without this return, None would be saved as the mode to
    // restore and the element couldn't be shown again.
    if (current == Display::None)
        return;
    // Needed even though set_display() saves modes too, because an element with no display entry
    // reads as Block without ever having passed through there.
    restore_display = current;
    set_display(Display::None);
}

// Brings back the last mode that wasn't None: a Flex element that is hidden and then shown is Flex
// again, not Block.
void Style::display_show() { set_display(restore_display); }

} // namespace dideveui
