/*
 * Checks what the style setters write. The main test runs a table of setters, each on a fresh
 * style, and compares the whole property map with the expected one. Further tests cover
 * transforms, hiding and showing, typography presets and navigation targets. Those on elements
 * check that an element, besides keeping its own property map, passes each value on to its
 * document element and counts real changes in quarn_ds_ui_wakes. The fixture keeps the context
 * open throughout, since styles and elements are created from it.
 */
#include "ui_test_support.hpp"

#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <document/text_node.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dideveui;
using doc::Property;
using P = doc::PropertyId;

namespace {

// A keyword property is known only by its index, so the numbers in the table below pin the order
// of the document's keywords as well as the setters' mapping to them.
Property kw(int index) { return Property::keyword(index); }
Property px(float value) { return Property(value, doc::Unit::Px); }
Property dp(float value) { return Property(value, doc::Unit::Dp); }
Property pct(float value) { return Property(value, doc::Unit::Percent); }
Property num(float value) { return Property(value, doc::Unit::Number); }
Property rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return Property::colour({r, g, b, a}); }

// The name appears in a failure's trace, set is run on an empty style, and written lists
// everything the map must then hold. An empty list means that the setter must write nothing.
struct SetterCase {
    const char* name;
    std::function<void(Style&)> set;
    std::vector<std::pair<P, Property>> written;
};

// Opens the context for the whole test and closes it in TearDown. A test that runs a frame has to
// close it first and open it again afterwards.
struct StyleFixture : ::testing::Test {
    void SetUp() override {
        context = create_context();
        context.open();
    }
    void TearDown() override {
        context.close();
        destroy_context(context);
    }
    ContextId context;
};

} // namespace

// Every setter writes the property, unit and value it is meant to, and only
// those.
TEST_F(StyleFixture, SettersWriteTheirProperties) {
    // Read from the theme at run time, so the table does not depend on a particular colour. An
    // alpha of -1 keeps the theme's own alpha, and any other value replaces it, cut to 8 bits: 128
    // stays 128, while 300 becomes 300 - 256 = 44.
    const Color theme_primary = theme::get_theme_color(theme::color::Primary);
    // Rows with a number in their name mostly pass values outside the enum. Some setters then fall
    // back to a fixed keyword, as display 20 does to 1 and justify 9 to 0, while others, such as
    // position 2 or wrap 3, write nothing. An odd unit is still written, as Unknown. Toolkit and
    // document numbering differ too: position 2 is no valid toolkit value, yet Absolute is written
    // as keyword 2. A font weight is kept to 16 bits, so 65936 becomes 65936 - 65536 = 400.
    const std::vector<SetterCase> cases = {
        {"left", [](Style& s) { s.set_left(3, Unit::Px); }, {{P::Left, px(3)}}},
        {"top", [](Style& s) { s.set_top(4, Unit::Dp); }, {{P::Top, dp(4)}}},
        {"right", [](Style& s) { s.set_right(5, Unit::Percent); }, {{P::Right, pct(5)}}},
        {"bottom", [](Style& s) { s.set_bottom(6, Unit::Dp); }, {{P::Bottom, dp(6)}}},
        {"odd unit", [](Style& s) { s.set_left(7, static_cast<Unit>(9)); }, {{P::Left, Property(7, doc::Unit::Unknown)}}},
        {"inset", [](Style& s) { s.set_inset(2, Unit::Px); },
         {{P::Top, px(2)}, {P::Left, px(2)}, {P::Right, px(2)}, {P::Bottom, px(2)}}},
        {"width", [](Style& s) { s.set_width(10, Unit::Dp); }, {{P::Width, dp(10)}}},
        {"height", [](Style& s) { s.set_height(50, Unit::Percent); }, {{P::Height, pct(50)}}},
        {"width auto", [](Style& s) { s.set_width_auto(); }, {{P::Width, kw(0)}}},
        {"height auto", [](Style& s) { s.set_height_auto(); }, {{P::Height, kw(0)}}},
        {"min/max", [](Style& s) {
             // Each of the four gets a different number, so a setter that wrote to its neighbour's
             // property would show up in the comparison.
             s.set_min_width(1, Unit::Px);
             s.set_min_height(2, Unit::Px);
             s.set_max_width(3, Unit::Px);
             s.set_max_height(4, Unit::Px);
         },
         {{P::MinWidth, px(1)}, {P::MinHeight, px(2)}, {P::MaxWidth, px(3)}, {P::MaxHeight, px(4)}}},
        {"padding", [](Style& s) { s.set_padding(8, Unit::Dp); },
         {{P::PaddingLeft, dp(8)}, {P::PaddingTop, dp(8)}, {P::PaddingRight, dp(8)}, {P::PaddingBottom, dp(8)}}},
        {"padding sides", [](Style& s) {
             // The row before sets all four sides with one call and one value. Here each side has
             // its own setter and its own number, so swapped sides cannot go unnoticed.
             s.set_padding_left(1, Unit::Px);
             s.set_padding_top(2, Unit::Px);
             s.set_padding_right(3, Unit::Px);
             s.set_padding_bottom(4, Unit::Px);
         },
         {{P::PaddingLeft, px(1)}, {P::PaddingTop, px(2)}, {P::PaddingRight, px(3)}, {P::PaddingBottom, px(4)}}},
        {"margin", [](Style& s) { s.set_margin(9, Unit::Px); },
         {{P::MarginLeft, px(9)}, {P::MarginTop, px(9)}, {P::MarginRight, px(9)}, {P::MarginBottom, px(9)}}},
        {"margin sides", [](Style& s) {
             s.set_margin_left(1, Unit::Px);
             s.set_margin_top(2, Unit::Px);
             s.set_margin_right(3, Unit::Px);
             s.set_margin_bottom(4, Unit::Px);
         },
         {{P::MarginLeft, px(1)}, {P::MarginTop, px(2)}, {P::MarginRight, px(3)}, {P::MarginBottom, px(4)}}},
        {"margin auto", [](Style& s) { s.set_margin_auto(); },
         {{P::MarginLeft, kw(0)}, {P::MarginTop, kw(0)}, {P::MarginRight, kw(0)}, {P::MarginBottom, kw(0)}}},
        {"margin sides auto", [](Style& s) {
             // The auto setters write keyword 0, the same as set_margin_auto() writes for all four
             // sides at once and set_width_auto() for the width.
             s.set_margin_left_auto();
             s.set_margin_top_auto();
             s.set_margin_right_auto();
             s.set_margin_bottom_auto();
         },
         {{P::MarginLeft, kw(0)}, {P::MarginTop, kw(0)}, {P::MarginRight, kw(0)}, {P::MarginBottom, kw(0)}}},
        {"border width", [](Style& s) { s.set_border_width(2, Unit::Dp); },
         {{P::BorderTopWidth, dp(2)}, {P::BorderBottomWidth, dp(2)}, {P::BorderLeftWidth, dp(2)},
          {P::BorderRightWidth, dp(2)}}},
        {"border sides", [](Style& s) {
             // The map is compared by property and not by the order of writing, so the order in
             // which the sides are listed does not matter.
             s.set_border_left_width(1, Unit::Px);
             s.set_border_top_width(2, Unit::Px);
             s.set_border_right_width(3, Unit::Px);
             s.set_border_bottom_width(4, Unit::Px);
         },
         {{P::BorderLeftWidth, px(1)}, {P::BorderTopWidth, px(2)}, {P::BorderRightWidth, px(3)},
          {P::BorderBottomWidth, px(4)}}},
        {"radius", [](Style& s) { s.set_border_radius(12, Unit::Dp); },
         {{P::BorderTopLeftRadius, dp(12)}, {P::BorderTopRightRadius, dp(12)}, {P::BorderBottomLeftRadius, dp(12)},
          {P::BorderBottomRightRadius, dp(12)}}},
        {"radius corners", [](Style& s) {
             s.set_border_top_left_radius(1, Unit::Px);
             s.set_border_top_right_radius(2, Unit::Px);
             s.set_border_bottom_left_radius(3, Unit::Px);
             s.set_border_bottom_right_radius(4, Unit::Px);
         },
         {{P::BorderTopLeftRadius, px(1)}, {P::BorderTopRightRadius, px(2)}, {P::BorderBottomLeftRadius, px(3)},
          {P::BorderBottomRightRadius, px(4)}}},
        {"background", [](Style& s) { s.set_background_color({1, 2, 3, 4}); }, {{P::BackgroundColor, rgba(1, 2, 3, 4)}}},
        {"background theme alpha", [](Style& s) { s.set_background_color(theme::color::Primary, -1); },
         {{P::BackgroundColor, Property::colour(theme_primary)}}},
        {"background alpha 128", [](Style& s) { s.set_background_color(theme::color::Primary, 128); },
         {{P::BackgroundColor, rgba(theme_primary.r, theme_primary.g, theme_primary.b, 128)}}},
        {"background alpha 300", [](Style& s) { s.set_background_color(theme::color::Primary, 300); },
         {{P::BackgroundColor, rgba(theme_primary.r, theme_primary.g, theme_primary.b, 44)}}},
        {"border colour", [](Style& s) { s.set_border_color({5, 6, 7, 8}); },
         {{P::BorderTopColor, rgba(5, 6, 7, 8)}, {P::BorderBottomColor, rgba(5, 6, 7, 8)},
          {P::BorderLeftColor, rgba(5, 6, 7, 8)}, {P::BorderRightColor, rgba(5, 6, 7, 8)}}},
        {"border side colours", [](Style& s) {
             // Three sides take a full colour with its own alpha, each with a different red and
             // alpha. The bottom takes a theme colour whose alpha is replaced by 5, so both forms
             // of the setter are covered.
             s.set_border_left_color({1, 0, 0, 1});
             s.set_border_top_color({2, 0, 0, 2});
             s.set_border_right_color({3, 0, 0, 3});
             s.set_border_bottom_color(theme::color::Primary, 5);
         },
         {{P::BorderLeftColor, rgba(1, 0, 0, 1)}, {P::BorderTopColor, rgba(2, 0, 0, 2)},
          {P::BorderRightColor, rgba(3, 0, 0, 3)},
          {P::BorderBottomColor, rgba(theme_primary.r, theme_primary.g, theme_primary.b, 5)}}},
        {"colour", [](Style& s) { s.set_color(theme::color::Primary, 179); },
         {{P::Color, rgba(theme_primary.r, theme_primary.g, theme_primary.b, 179)}}},
        {"image colour", [](Style& s) { s.set_image_color({9, 9, 9, 9}); }, {{P::ImageColor, rgba(9, 9, 9, 9)}}},
        {"cursor pointer", [](Style& s) { s.set_cursor(Cursor::Pointer); }, {{P::Cursor, Property::string("pointer")}}},
        {"cursor none", [](Style& s) { s.set_cursor(Cursor::None); }, {{P::Cursor, Property::string("")}}},
        {"opacity", [](Style& s) { s.set_opacity(0.5f); }, {{P::Opacity, num(0.5f)}}},
        {"display flex", [](Style& s) { s.set_display(Display::Flex); }, {{P::Display, kw(5)}}},
        {"display 20", [](Style& s) { s.set_display(static_cast<Display>(20)); }, {{P::Display, kw(1)}}},
        {"position absolute", [](Style& s) { s.set_position(Position::Absolute); }, {{P::Position, kw(2)}}},
        {"position relative", [](Style& s) { s.set_position(Position::Relative); }, {{P::Position, kw(1)}}},
        {"position 2", [](Style& s) { s.set_position(static_cast<Position>(2)); }, {}},
        {"visibility", [](Style& s) { s.set_visibility(Visibility::Hidden); }, {{P::Visibility, kw(1)}}},
        {"visibility 2", [](Style& s) { s.set_visibility(static_cast<Visibility>(2)); }, {}},
        {"justify", [](Style& s) { s.set_justify_content(JustifyContent::SpaceEvenly); }, {{P::JustifyContent, kw(5)}}},
        {"justify 9", [](Style& s) { s.set_justify_content(static_cast<JustifyContent>(9)); },
         {{P::JustifyContent, kw(0)}}},
        {"align", [](Style& s) { s.set_align_items(AlignItems::Stretch); }, {{P::AlignItems, kw(4)}}},
        {"align 7", [](Style& s) { s.set_align_items(static_cast<AlignItems>(7)); }, {{P::AlignItems, kw(0)}}},
        {"column", [](Style& s) { s.set_flex_direction(FlexDirection::Column); }, {{P::FlexDirection, kw(2)}}},
        {"row reverse", [](Style& s) { s.set_flex_direction(FlexDirection::RowReverse); }, {{P::FlexDirection, kw(1)}}},
        {"column reverse", [](Style& s) { s.set_flex_direction(FlexDirection::ColumnReverse); },
         {{P::FlexDirection, kw(3)}}},
        {"direction 4", [](Style& s) { s.set_flex_direction(static_cast<FlexDirection>(4)); }, {}},
        {"wrap", [](Style& s) { s.set_flex_wrap(FlexWrap::WrapReverse); }, {{P::FlexWrap, kw(2)}}},
        {"wrap 3", [](Style& s) { s.set_flex_wrap(static_cast<FlexWrap>(3)); }, {}},
        {"grow shrink basis", [](Style& s) {
             // The three parts can be set alone, as here, or through set_flex(). Its two-argument
             // form also writes a basis, namely auto as keyword 0, so it replaces a basis set
             // earlier.
             s.set_flex_grow(2);
             s.set_flex_shrink(3);
             s.set_flex_basis(40, Unit::Percent);
         },
         {{P::FlexGrow, num(2)}, {P::FlexShrink, num(3)}, {P::FlexBasis, pct(40)}}},
        {"basis auto", [](Style& s) { s.set_flex_basis_auto(); }, {{P::FlexBasis, kw(0)}}},
        {"flex two", [](Style& s) { s.set_flex(1, 0); }, {{P::FlexGrow, num(1)}, {P::FlexShrink, num(0)}, {P::FlexBasis, kw(0)}}},
        {"flex four", [](Style& s) { s.set_flex(1, 2, 30, Unit::Dp); },
         {{P::FlexGrow, num(1)}, {P::FlexShrink, num(2)}, {P::FlexBasis, dp(30)}}},
        {"overflow", [](Style& s) { s.set_overflow(Overflow::Scroll); }, {{P::OverflowX, kw(3)}, {P::OverflowY, kw(3)}}},
        {"overflow 8", [](Style& s) { s.set_overflow_x(static_cast<Overflow>(8)); }, {{P::OverflowX, kw(0)}}},
        {"overflow y", [](Style& s) { s.set_overflow_y(Overflow::Auto); }, {{P::OverflowY, kw(2)}}},
        {"text sizes", [](Style& s) {
             // Sizes given in different units show that each setter passes on its own unit and
             // does not turn one into another.
             s.set_font_size(18, Unit::Dp);
             s.set_letter_spacing(1, Unit::Px);
             s.set_line_height(20, Unit::Dp);
         },
         {{P::FontSize, dp(18)}, {P::LetterSpacing, px(1)}, {P::LineHeight, dp(20)}}},
        {"italic", [](Style& s) { s.set_font_style(FontStyle::Italic); }, {{P::FontStyle, kw(1)}}},
        {"style 2", [](Style& s) { s.set_font_style(static_cast<FontStyle>(2)); }, {}},
        {"weight 700", [](Style& s) { s.set_font_weight(700); }, {{P::FontWeight, kw(700)}}},
        {"weight 65936", [](Style& s) { s.set_font_weight(65936); }, {{P::FontWeight, kw(400)}}},
        {"align text", [](Style& s) { s.set_text_align(TextAlign::Center); }, {{P::TextAlign, kw(2)}}},
        {"align text 4", [](Style& s) { s.set_text_align(static_cast<TextAlign>(4)); }, {{P::TextAlign, kw(0)}}},
        {"white space", [](Style& s) { s.set_white_space(WhiteSpace::PreLine); }, {{P::WhiteSpace, kw(4)}}},
        {"white space 5", [](Style& s) { s.set_white_space(static_cast<WhiteSpace>(5)); }, {{P::WhiteSpace, kw(0)}}},
        {"transform text", [](Style& s) { s.set_text_transform(TextTransform::Uppercase); }, {{P::TextTransform, kw(2)}}},
        {"transform text 6", [](Style& s) { s.set_text_transform(static_cast<TextTransform>(6)); },
         {{P::TextTransform, kw(0)}}},
        {"gap", [](Style& s) { s.set_gap(4, Unit::Dp); }, {{P::RowGap, dp(4)}, {P::ColumnGap, dp(4)}}},
        {"gaps", [](Style& s) {
             // The two gaps have separate properties. set_gap(), in the row before, writes the
             // same value to both.
             s.set_row_gap(1, Unit::Px);
             s.set_column_gap(2, Unit::Px);
         },
         {{P::RowGap, px(1)}, {P::ColumnGap, px(2)}}},
        {"drag", [](Style& s) { s.set_drag(Drag::Clone); }, {{P::Drag, kw(4)}}},
        {"drag 5", [](Style& s) { s.set_drag(static_cast<Drag>(5)); }, {{P::Drag, kw(0)}}},
        {"tab index auto", [](Style& s) { s.set_tab_index(TabIndex::Auto); }, {{P::TabIndex, kw(1)}}},
        {"tab index 5", [](Style& s) { s.set_tab_index(static_cast<TabIndex>(5)); }, {{P::TabIndex, kw(0)}}},
        {"tab index setters", [](Style& s) {
             // Both calls write the same property, so the map holds one entry with the later
             // value: 1 for auto is replaced by 0 for none.
             s.set_tab_index_auto();
             s.set_tab_index_none();
         },
         {{P::TabIndex, kw(0)}}},
        {"focusable", [](Style& s) { s.set_focusable(true); }, {{P::Focus, kw(1)}}},
        {"not focusable", [](Style& s) { s.set_focusable(false); }, {{P::Focus, kw(0)}}},
        {"pointer events", [](Style& s) { s.set_pointer_events(PointerEvents::None); }, {{P::PointerEvents, kw(0)}}},
        {"pointer events 2", [](Style& s) { s.set_pointer_events(static_cast<PointerEvents>(2)); }, {}},
        {"nav auto none", [](Style& s) {
             // The direction chooses the property and the call chooses the value: auto is keyword
             // 1, none is keyword 0, and a manual target is kept as a string. A direction outside
             // the enum still writes, but under the Invalid property. Of a decorator only the name
             // inside image( ) is stored, and one without the closing bracket writes nothing.
             s.set_nav_auto(NavDirection::Up);
             s.set_nav_none(NavDirection::Left);
         },
         {{P::NavUp, kw(1)}, {P::NavLeft, kw(0)}}},
        {"nav manual", [](Style& s) { s.set_nav_manual(NavDirection::Right, "#target"); },
         {{P::NavRight, Property::string("#target")}}},
        {"nav odd direction", [](Style& s) { s.set_nav_auto(static_cast<NavDirection>(4)); }, {{P::Invalid, kw(1)}}},
        {"decorator", [](Style& s) { s.set_decorator("image(frame.png)"); },
         {{P::Decorator, Property::string("frame.png")}}},
        {"broken decorator", [](Style& s) { s.set_decorator("image("); }, {}},
    };
    // A new style for each case keeps one setter's properties out of the next one's map. Comparing
    // whole maps, not single entries, also catches a setter that writes something extra.
    for (const SetterCase& test : cases) {
        SCOPED_TRACE(test.name);
        Style* style = context.create_style();
        test.set(*style);
        PropertyMap expected(test.written.begin(), test.written.end());
        EXPECT_EQ(style->get_property_map(), expected);
    }
}

TEST_F(StyleFixture, FontFamilyIsAStringWithoutUnit) {
    Style* style = context.create_style();
    style->set_font_family("Inter");
    const Property& family = style->get_property_map().at(P::FontFamily);
    EXPECT_EQ(family.string_value(), "Inter");
    // A family name has no unit, so the property carries Unknown, the same unit that the table
    // expects for a unit outside the enum.
    EXPECT_EQ(family.unit, doc::Unit::Unknown);
}

TEST_F(StyleFixture, NavToAnElementNamesItsId) {
    Element* target = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    Style* style = context.create_style();
    style->set_nav(NavDirection::Down, target);
    // The test gives the target no id, so it must have one from its creation. The stored text is a
    // "#" and that id, the same form as the one passed by hand to set_nav_manual() in the table.
    EXPECT_EQ(style->get_property_map().at(P::NavDown).string_value(), "#" + target->get_id());
}

TEST_F(StyleFixture, TransformsReplaceTheirKindInPlace) {
    using Kind = doc::TransformPrimitive::Kind;
    Style* style = context.create_style();
    style->set_rotation(10);
    style->set_rotation(20);
    style->set_translate_2D(5, -50, Unit::Percent);
    style->set_scale_2D(2, 3);
    style->set_transform_skew_x(7);
    // There is already a rotation in the list, so this changes it where it stands and does not
    // append another. The rotation goes from 10 to 20 to 30 and stays first, ahead of the three
    // kinds added after it. The place matters, because transforms in a different order give a
    // different result.
    style->set_rotation(30);
    auto transform = style->get_existing_transform();
    // The pointer is followed just below, so the test has to stop here if it is null.
    ASSERT_NE(transform, nullptr);
    // Rotation and skew are stored in degrees, scale without a unit, and the translation keeps the
    // one unit given for both of its axes. Kinds with a single value leave the second length at
    // its default.
    const std::vector<doc::TransformPrimitive> expected = {
        {Kind::Rotate2D, {doc::Length{30, doc::Unit::Deg}, {}}},
        {Kind::Translate2D, {doc::Length{5, doc::Unit::Percent}, doc::Length{-50, doc::Unit::Percent}}},
        {Kind::Scale2D, {doc::Length{2, doc::Unit::Number}, doc::Length{3, doc::Unit::Number}}},
        {Kind::SkewX, {doc::Length{7, doc::Unit::Deg}, {}}},
    };
    EXPECT_EQ(transform->primitives, expected);
    style->unset_transform();
    // Unsetting leaves no transform at all, not one with an empty list.
    EXPECT_EQ(style->get_existing_transform(), nullptr);
}

TEST_F(StyleFixture, DisplayHideAndShowRestoreTheDisplayInEffect) {
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    // Hidden through set_display() and not through display_hide(). Showing it must still give a
    // visible display, and that is Block, which the element had when it was created.
    element->set_display(Display::None);
    element->display_show();
    EXPECT_EQ(element->get_display(), Display::Block);

    element->set_display(Display::Flex);
    element->display_hide();
    // The second hide finds the element already hidden. It must not remember None as the display
    // to return to, or the show below would leave the element hidden instead of bringing Flex
    // back.
    element->display_hide();
    EXPECT_EQ(element->get_display(), Display::None);
    element->display_show();
    EXPECT_EQ(element->get_display(), Display::Flex);

    element->set_display(static_cast<Display>(20));
    // A value outside the enum reaches the document as keyword 1, which is block. After hiding and
    // showing, both the document and get_display() agree on Block, so the odd number 20 does not
    // come back.
    EXPECT_EQ(element->get_base()->local_property(P::Display)->keyword_index(), 1);
    element->set_display(Display::None);
    element->display_show();
    EXPECT_EQ(element->get_base()->local_property(P::Display)->keyword_index(), 1);
    EXPECT_EQ(element->get_display(), Display::Block);
}

TEST_F(StyleFixture, TypographyWritesThePresetWithThePrimaryFamily) {
    // The preset takes its family from the registered primary font, so the registration has to
    // come before set_typography(). The style then holds the family name given here, not the file
    // name.
    register_primary_font("InterVariable.ttf", "Inter Variable");
    Style* style = context.create_style();
    style->set_typography(theme::Typography::Subheading);
    const PropertyMap& map = style->get_property_map();
    EXPECT_EQ(map.at(P::FontSize), dp(20));
    // Compared with a tolerance, because the spacing is a fraction that a float cannot hold
    // exactly. The other sizes are whole numbers and are compared as complete properties, unit
    // included.
    EXPECT_FLOAT_EQ(map.at(P::LetterSpacing).number(), 2.8f);
    EXPECT_EQ(map.at(P::LineHeight), dp(20));
    EXPECT_EQ(map.at(P::FontWeight), kw(700));
    EXPECT_EQ(map.at(P::FontStyle), kw(0));
    EXPECT_EQ(map.at(P::FontFamily).string_value(), "Inter Variable");
}

// An element also sets what it is given on its document element, and only
// a real change counts as a UI change; a removal always does.
TEST_F(StyleFixture, ElementSetsItsDocumentElementAndCountsRealChanges) {
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    // Two properties are on the document element from its creation, before any setter has run: box
    // sizing and display, both as keyword 1.
    EXPECT_EQ(*element->get_base()->local_property(P::BoxSizing), kw(1));
    EXPECT_EQ(*element->get_base()->local_property(P::Display), kw(1));

    // The counter is shared and may already have counted other changes, so the test looks only at
    // the difference from this value.
    uint32_t before = quarn_ds_ui_wakes.load();
    element->set_width(40, Unit::Dp);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), before + 1);
    EXPECT_EQ(*element->get_base()->local_property(P::Width), dp(40));
    // The same value and unit again, so nothing is counted, and the element's own map still holds
    // 40 dp.
    element->set_width(40, Unit::Dp);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), before + 1);
    EXPECT_EQ(element->get_property_map().at(P::Width), dp(40));
    // The number is the same but the unit differs, which makes it a real change and brings the
    // count to 2.
    element->set_width(40, Unit::Px);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), before + 2);
    // Left was never set on this element, yet removing it counts all the same and brings the total
    // to 3.
    element->unset_left();
    EXPECT_EQ(quarn_ds_ui_wakes.load(), before + 3);
}

TEST_F(StyleFixture, SpanShowsMarkupAsText) {
    auto* span = context.create_element<Span>(context.get_root_element(), std::string("a < b & \"c\""));
    // The fixture keeps the context open, so it is closed for the frame and opened again for
    // TearDown to close.
    context.close();
    dideveui_test::frame(context);
    context.open();
    // Exactly one child shows that the text was not parsed into elements. The check also has to
    // pass before the child is fetched and cast to a text node, as the cast itself tests nothing.
    ASSERT_EQ(span->get_base()->child_count(), 1u);
    // The text node holds the string as it was passed in, with its characters in plain form and
    // not as entities.
    EXPECT_EQ(static_cast<doc::TextNode*>(span->get_base()->child(0))->text(), "a < b & \"c\"");
    EXPECT_EQ(*span->get_base()->local_property(P::FontStyle), kw(0));
    EXPECT_EQ(span->get_type_name(), "Span");
}
