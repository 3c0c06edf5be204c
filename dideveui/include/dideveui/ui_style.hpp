// Typed style setters: every setter turns its arguments into one document
// property and hands it to set_property. A plain Style only records what it
// is given (a state style waiting to be applied); an Element also sets it on
// its document element.
#pragma once

#include <dideveui/ui_handles.hpp>

#include <document/property.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace dideveui {

// Gathers style values in a map keyed by property id, so a style holds at most one value for each
// property. Typed setters feed that map, while navigation has virtual methods of its own, because
// a direction can lead to an element, to a named target, to an automatic choice or to nothing.
// Transforms and display carry extra state: a transform is built from primitives, and hiding needs
// a display value to come back to. Styles cannot be copied, so they are shared by pointer or
// reference.
class Element;

using Color = doc::Color;

// The unit travels beside the number and is not checked against it: 50 with Percent is half, while
// 50 alone is 50 dp in the setters below.
enum class Unit : uint32_t { Px = 0, Dp = 1, Percent = 2 };

enum class Visibility : uint32_t { Visible = 0, Hidden = 1 };
enum class Position : uint32_t { Absolute = 0, Relative = 1 };
// The numbers are written out, so a new display kind can be added at the end without moving the
// existing ones.
enum class Display : uint32_t {
    None = 0,
    Block = 1,
    Inline = 2,
    InlineBlock = 3,
    FlowRoot = 4,
    Flex = 5,
    InlineFlex = 6,
    Table = 7,
    InlineTable = 8,
    TableRow = 9,
    TableRowGroup = 10,
    TableColumn = 11,
    TableColumnGroup = 12,
    TableCell = 13,
};
enum class FlexDirection : uint32_t { Row = 0, Column = 1, RowReverse = 2, ColumnReverse = 3 };
enum class FlexWrap : uint32_t { NoWrap = 0, Wrap = 1, WrapReverse = 2 };
// Only the first number is given and the rest count up from it, which makes SpaceEvenly 5.
// Inserting an enumerator in the middle shifts those after it.
enum class JustifyContent : uint32_t { FlexStart = 0, FlexEnd, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class AlignItems : uint32_t { FlexStart = 0, FlexEnd, Center, Baseline, Stretch };
enum class Overflow : uint32_t { Visible = 0, Hidden, Auto, Scroll };
enum class FontStyle : uint32_t { Normal = 0, Italic = 1 };
enum class TextAlign : uint32_t { Left = 0, Right, Center, Justify };
enum class WhiteSpace : uint32_t { Normal = 0, Pre, NoWrap, PreWrap, PreLine };
enum class TextTransform : uint32_t { None = 0, Capitalize, Uppercase, Lowercase };
enum class Drag : uint32_t { None = 0, Drag, DragDrop, Block, Clone };
enum class TabIndex : uint32_t { None = 0, Auto = 1 };
enum class PointerEvents : uint32_t { None = 0, Auto = 1 };
enum class Cursor : uint32_t { None = 0, Pointer = 1 };
// Runs clockwise from Up. Mods send these numbers as plain words that are cast to this type, so
// the order is part of the mod interface.
enum class NavDirection : uint32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

namespace theme {
// The fixed underlying type lets the setters below take these enums by value without the theme
// header. The full definitions must name the same uint32_t or the build fails.
enum class color : uint32_t;
enum class Typography : uint32_t;
} // namespace theme

using PropertyMap = std::map<doc::PropertyId, doc::Property>;

// A class with Style members, such as a control with hover and focus styles, cannot be copied
// either, because the copy operations are deleted here.
class Style {
public:
    // Explicit, so a bare id never turns into a style by accident. That is why state styles are
    // written as members initialised with ResourceId{}.
    explicit Style(ResourceId resource_id);
    // Virtual, so deleting an element through a Style pointer also runs the element's own
    // destructor.
    virtual ~Style();
    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;

    // An override must accept whatever property a setter produces, since the setters are not
    // virtual and this is the point where a subclass can step in.
    virtual void set_property(doc::PropertyId id, const doc::Property& property);
    virtual void remove_property(doc::PropertyId id);
    virtual void set_nav_auto(NavDirection direction);
    virtual void set_nav_none(NavDirection direction);
    // Takes a pointer to the target element; set_nav_manual takes a string instead, for a target
    // that is not at hand as an element.
    virtual void set_nav(NavDirection direction, Element* target);
    virtual void set_nav_manual(NavDirection direction, const std::string& target);
    // Lets code that holds a Style pointer tell a plain style from an element without a cast.
    virtual bool is_element() const { return false; }

    ResourceId get_resource_id() const { return resource_id; }
    // Returns the live map and not a copy, so later changes to the style show through the
    // reference, which must not outlive the style.
    const PropertyMap& get_property_map() const { return property_map; }

    void set_left(float value, Unit unit = Unit::Dp);
    void set_top(float value, Unit unit = Unit::Dp);
    void set_right(float value, Unit unit = Unit::Dp);
    void set_bottom(float value, Unit unit = Unit::Dp);
    void unset_left();
    void unset_top();
    void unset_right();
    void unset_bottom();
    void set_inset(float value, Unit unit = Unit::Dp);
    void set_width(float value, Unit unit = Unit::Dp);
    void set_height(float value, Unit unit = Unit::Dp);
    // Auto has a method of its own because no number and unit pair can express it.
    void set_width_auto();
    void set_height_auto();
    void set_min_width(float value, Unit unit = Unit::Dp);
    void set_min_height(float value, Unit unit = Unit::Dp);
    void set_max_width(float value, Unit unit = Unit::Dp);
    void set_max_height(float value, Unit unit = Unit::Dp);
    void set_padding(float value, Unit unit = Unit::Dp);
    void set_padding_left(float value, Unit unit = Unit::Dp);
    void set_padding_top(float value, Unit unit = Unit::Dp);
    void set_padding_right(float value, Unit unit = Unit::Dp);
    void set_padding_bottom(float value, Unit unit = Unit::Dp);
    void set_margin(float value, Unit unit = Unit::Dp);
    void set_margin_left(float value, Unit unit = Unit::Dp);
    void set_margin_top(float value, Unit unit = Unit::Dp);
    void set_margin_right(float value, Unit unit = Unit::Dp);
    void set_margin_bottom(float value, Unit unit = Unit::Dp);
    void set_margin_auto();
    void set_margin_left_auto();
    void set_margin_top_auto();
    void set_margin_right_auto();
    void set_margin_bottom_auto();
    void set_border_width(float value, Unit unit = Unit::Dp);
    void set_border_left_width(float value, Unit unit = Unit::Dp);
    void set_border_top_width(float value, Unit unit = Unit::Dp);
    void set_border_right_width(float value, Unit unit = Unit::Dp);
    void set_border_bottom_width(float value, Unit unit = Unit::Dp);
    void set_border_radius(float value, Unit unit = Unit::Dp);
    void set_border_top_left_radius(float value, Unit unit = Unit::Dp);
    void set_border_top_right_radius(float value, Unit unit = Unit::Dp);
    void set_border_bottom_left_radius(float value, Unit unit = Unit::Dp);
    void set_border_bottom_right_radius(float value, Unit unit = Unit::Dp);
    void set_background_color(const Color& color);
    // The default alpha of -1 keeps "no alpha given" apart from 0, which is a real alpha value.
    void set_background_color(theme::color color, int alpha = -1);
    void set_border_color(const Color& color);
    void set_border_color(theme::color color, int alpha = -1);
    void set_border_left_color(const Color& color);
    void set_border_left_color(theme::color color, int alpha = -1);
    void set_border_top_color(const Color& color);
    void set_border_top_color(theme::color color, int alpha = -1);
    void set_border_right_color(const Color& color);
    void set_border_right_color(theme::color color, int alpha = -1);
    void set_border_bottom_color(const Color& color);
    void set_border_bottom_color(theme::color color, int alpha = -1);
    void set_color(const Color& color);
    void set_color(theme::color color, int alpha = -1);
    void set_image_color(const Color& color);
    void set_image_color(theme::color color, int alpha = -1);
    void set_cursor(Cursor cursor);
    void set_opacity(float opacity);
    void set_display(Display display);
    void set_position(Position position);
    void set_visibility(Visibility visibility);
    void set_justify_content(JustifyContent justify);
    void set_align_items(AlignItems align);
    void set_flex_direction(FlexDirection direction);
    void set_flex_wrap(FlexWrap wrap);
    void set_flex_grow(float grow);
    void set_flex_shrink(float shrink);
    void set_flex_basis(float basis, Unit unit = Unit::Dp);
    void set_flex_basis_auto();
    // Leaves out the basis; use the four-argument overload when the basis matters too.
    void set_flex(float grow, float shrink);
    void set_flex(float grow, float shrink, float basis, Unit unit = Unit::Dp);
    void set_overflow(Overflow overflow);
    void set_overflow_x(Overflow overflow);
    void set_overflow_y(Overflow overflow);
    void set_font_size(float size, Unit unit = Unit::Dp);
    void set_letter_spacing(float spacing, Unit unit = Unit::Dp);
    // The default unit applies here as well, so a bare 1.2 means 1.2 dp and not 1.2 times the font
    // size.
    void set_line_height(float height, Unit unit = Unit::Dp);
    void set_font_style(FontStyle style);
    void set_font_weight(uint32_t weight);
    void set_font_family(std::string_view family);
    void set_typography(theme::Typography typography);
    void set_text_align(TextAlign align);
    void set_white_space(WhiteSpace white_space);
    void set_text_transform(TextTransform transform);
    void set_gap(float gap, Unit unit = Unit::Dp);
    void set_row_gap(float gap, Unit unit = Unit::Dp);
    void set_column_gap(float gap, Unit unit = Unit::Dp);
    void set_drag(Drag drag);
    void set_tab_index(TabIndex tab_index);
    void set_tab_index_auto();
    void set_tab_index_none();
    void set_focusable(bool focusable);
    void set_pointer_events(PointerEvents pointer_events);
    void set_decorator(const std::string& declaration);

    // Translation, scale, skew and rotation all belong to one transform, so setting one of them
    // has to take the others into account.
    void set_or_add_transformation(const doc::TransformPrimitive& primitive);
    void set_translate_2D(float x, float y, Unit unit = Unit::Dp);
    void set_scale_2D(float x, float y);
    void set_transform_skew_x(float degrees);
    void set_rotation(float degrees);
    void unset_transform();
    // The shared pointer keeps the transform alive even if the style later takes another one. It
    // is const, so a change has to be made on a new transform.
    std::shared_ptr<const doc::Transform> get_existing_transform() const;

    Display get_display() const;
    void display_hide();
    void display_show();

protected:
    // Ordered by property id and not by the order of the calls, so nothing may depend on the
    // sequence in which setters ran.
    PropertyMap property_map;
    // Starts as Block, so there is a defined display to return to before any other has been
    // recorded.
    Display restore_display = Display::Block;
    ResourceId resource_id;
};

// The document property a navigation direction writes.
doc::PropertyId nav_property(NavDirection direction);

} // namespace dideveui
