/*
 * Defines how a style value is stored and which properties exist. A Property pairs a variant with
 * a Unit that says how to read it: lengths and numbers are floats, keywords are int positions, and
 * transforms are shared immutable lists. PropertyId names each property and keys the
 * PropertyDictionary, while a PropertyDefinition gives its name, accepted units, keyword list and
 * initial value. The keyword enums must stay in step with those lists, because only the position
 * is stored.
 */
#pragma once

#include "document/geometry.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace doc {

// Bit values let a property definition accept several kinds at once.
enum class Unit : uint32_t {
    Unknown = 0,
    Keyword = 1,
    String = 2,
    Colour = 4,
    Number = 16,
    Percent = 32,
    Px = 64,
    Dp = 128,
    Deg = 256,
    Transform = 0x100000,
};

// Equality compares number and unit without converting, so 10 px and 10 dp differ.
struct Length {
    float value = 0;
    Unit unit = Unit::Px;
    friend bool operator==(const Length&, const Length&) = default;
};

struct TransformPrimitive {
    enum class Kind { Translate2D, Scale2D, SkewX, Rotate2D };
    Kind kind = Kind::Translate2D;
    // Translate: two lengths (px, dp or % of the own border box);
    // scale: two numbers; skew and rotate: degrees in the first value.
    Length values[2];
    // Compares both lengths whatever the kind, so the second value of a skew or rotation counts
    // although it has no meaning there; leave it at its default.
    friend bool operator==(const TransformPrimitive&, const TransformPrimitive&) = default;
};

struct Transform {
    std::vector<TransformPrimitive> primitives;
    friend bool operator==(const Transform&, const Transform&) = default;
};

struct Property {
    using Value = std::variant<std::monostate, float, int, Color, std::string, std::shared_ptr<const Transform>>;
    Value value;
    Unit unit = Unit::Unknown;

    Property() = default;
    // The public way to build numeric values. The other kinds go through the factories below,
    // which keep the variant's type and the unit matched.
    Property(float number, Unit u) : value(number), unit(u) {}
    static Property keyword(int index) { return {Value(index), Unit::Keyword}; }
    static Property colour(Color c) { return {Value(c), Unit::Colour}; }
    static Property string(std::string text) { return {Value(std::move(text)), Unit::String}; }
    // Copies of the property share one transform instead of duplicating the list, which is why it
    // is const. A pointer to it stays valid only while some property still holds it.
    static Property transform(Transform t) {
        return {Value(std::make_shared<const Transform>(std::move(t))), Unit::Transform};
    }

    // The getters test the stored type, not the unit, and fall back instead of throwing. A keyword
    // is held as an int and is not converted: keyword(3).number() is 0, while keyword_index() on a
    // float is -1.
    float number() const { return std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f; }
    int keyword_index() const { return std::holds_alternative<int>(value) ? std::get<int>(value) : -1; }
    Color colour_value() const { return std::holds_alternative<Color>(value) ? std::get<Color>(value) : Color{}; }
    const std::string& string_value() const;
    const Transform* transform_value() const;
    // Checks the unit as well as the index.
    bool is_keyword(int index) const { return unit == Unit::Keyword && keyword_index() == index; }

    friend bool operator==(const Property& a, const Property& b);

private:
    Property(Value v, Unit u) : value(std::move(v)), unit(u) {}
};

// Margins, paddings and the border widths, colours and styles each run top, right, bottom, left;
// the four insets run left, top, right, bottom instead. The border styles sit apart from the other
// border entries, near the end.
enum class PropertyId : uint16_t {
    Invalid,
    Display,
    Position,
    Visibility,
    ZIndex,
    Left,
    Top,
    Right,
    Bottom,
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    MaxHeight,
    MarginTop,
    MarginRight,
    MarginBottom,
    MarginLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    PaddingLeft,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderLeftWidth,
    BorderTopColor,
    BorderRightColor,
    BorderBottomColor,
    BorderLeftColor,
    BorderTopLeftRadius,
    BorderTopRightRadius,
    BorderBottomRightRadius,
    BorderBottomLeftRadius,
    BoxSizing,
    BackgroundColor,
    Color,
    ImageColor,
    Opacity,
    OverflowX,
    OverflowY,
    FlexDirection,
    FlexWrap,
    FlexGrow,
    FlexShrink,
    FlexBasis,
    JustifyContent,
    AlignItems,
    RowGap,
    ColumnGap,
    FontFamily,
    FontSize,
    FontWeight,
    FontStyle,
    LetterSpacing,
    LineHeight,
    TextAlign,
    WhiteSpace,
    TextTransform,
    PointerEvents,
    Cursor,
    Focus,
    TabIndex,
    NavUp,
    NavRight,
    NavDown,
    NavLeft,
    Drag,
    Transform,
    Decorator,
    AlignSelf,
    Order,
    BorderTopStyle,
    BorderRightStyle,
    BorderBottomStyle,
    BorderLeftStyle,
    // Must stay last: its value is the number of entries before it, Invalid included, so a table
    // indexed by id needs this many slots.
    Count,
};

using PropertyDictionary = std::map<PropertyId, Property>;

// Keyword positions: the index a keyword gets in its property's list is the
// value stored in a keyword property.
namespace keyword {
// Unscoped, like the other enums here, so an enumerator passes straight to Property::keyword() and
// is_keyword() as an int. Nothing in the types stops a value of one enum being tested against
// another property.
enum Display {
    DisplayNone,
    DisplayBlock,
    DisplayInline,
    DisplayInlineBlock,
    DisplayFlowRoot,
    DisplayFlex,
    DisplayInlineFlex,
    DisplayTable,
    DisplayInlineTable,
    DisplayTableRow,
    DisplayTableRowGroup,
    DisplayTableColumn,
    DisplayTableColumnGroup,
    DisplayTableCell
};
enum Position { PositionStatic, PositionRelative, PositionAbsolute, PositionFixed };
enum Visibility { VisibilityVisible, VisibilityHidden };
enum BoxSizing { ContentBox, BorderBox };
enum Overflow { OverflowVisible, OverflowHidden, OverflowAuto, OverflowScroll };
enum FlexDirection { Row, RowReverse, Column, ColumnReverse };
enum FlexWrap { NoWrap, Wrap, WrapReverse };
enum JustifyContent {
    JustifyFlexStart,
    JustifyFlexEnd,
    JustifyCenter,
    JustifySpaceBetween,
    JustifySpaceAround,
    JustifySpaceEvenly
};
// With "auto" at 0 in align-self, AlignCenter is 2 here but 3 there, so subtract one from a
// non-auto align-self value before comparing it with these.
enum AlignItems { AlignFlexStart, AlignFlexEnd, AlignCenter, AlignBaseline, AlignStretch };
// align-self: "auto" takes the container's align-items; the others follow
// the align-items order, one place later.
enum AlignSelf { AlignSelfAuto };
enum BorderStyle { BorderStyleNone, BorderStyleHidden, BorderStyleSolid };
enum FontStyle { FontStyleNormal, FontStyleItalic };
enum TextAlign { TextAlignLeft, TextAlignRight, TextAlignCenter, TextAlignJustify };
enum WhiteSpace { WhiteSpaceNormal, WhiteSpacePre, WhiteSpaceNoWrap, WhiteSpacePreWrap, WhiteSpacePreLine };
enum TextTransform { TextTransformNone, TextTransformCapitalize, TextTransformUppercase, TextTransformLowercase };
enum Drag { DragNone, DragDrag, DragDragDrop, DragBlock, DragClone };
// tab-index, focus, pointer-events and the nav properties share this order.
enum NoneAuto { None, Auto };
// width, height, min-width, min-height, margins, insets, flex-basis and z-index.
enum AutoLength { LengthAuto };
} // namespace keyword

struct PropertyDefinition {
    // A view that owns no text, as are the keywords below, so both must point at storage that
    // outlives the definition, such as string literals.
    std::string_view name;
    bool inherited = false;
    // Accepted value kinds, as Unit bits.
    uint32_t accepts = 0;
    // Order matters: for visibility, "hidden" must be second to match VisibilityHidden, which is
    // 1.
    std::vector<std::string_view> keywords;
    Property initial;
};

const PropertyDefinition& property_definition(PropertyId id);
PropertyId property_id_from_name(std::string_view name);

} // namespace doc
