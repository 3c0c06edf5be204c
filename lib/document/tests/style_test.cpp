/*
 * Checks the way from style text to computed values. Some tests call parse_declaration directly
 * and look at the longhand properties it puts into a dictionary; the others load markup and read
 * an element's computed values after the cascade has run. The fixture has neither a renderer nor
 * fonts, so its load stops at update instead of rendering. After any later change to attributes,
 * states or local properties, update must run again before computed values are read.
 */
#include "document/context.hpp"
#include "document/property_parser.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

namespace doc {
namespace {

using test::WarningLog;

class StyleTest : public ::testing::Test {
protected:
    Context context{"style", {1920, 1080}, nullptr, nullptr};

    // Returns a document whose styles are already computed, so a test can read them at once.
    Document* load(std::string_view markup) {
        Document* document = context.load_document_from_memory(markup);
        document->show();
        context.update();
        return document;
    }
};

TEST_F(StyleTest, CascadeOrdersBySpecificityThenSourceOrderThenInlineStyle) {
    // The rules are ordered so that source order alone would give wrong answers: stronger
    // selectors are followed by weaker ones that set the same property.
    Document* document = load(R"(
        <head><style>
            div { width: 10px; color: #102030; }
            .wide { width: 20px; }
            div { width: 15px; }
            #box { height: 7px; }
            div.wide.tall { height: 3px; }
            #window[mouse-active] .item { margin-left: 4px; }
            *, *:before, *:after { box-sizing: border-box; }
            p:before { width: 99px; }
        </style></head>
        <body id="window" mouse-active>
            <div id="box" class="wide tall" style="padding-top: 2px">x</div>
            <div id="plain"><p id="para" class="item">y</p></div>
        </body>)");
    const ComputedValues& box = document->get_element_by_id("box")->computed();
    // .wide gives 20 although the second div rule comes after it, since a class outranks a tag
    // name.
    EXPECT_EQ(box.width, (ComputedLength{ComputedLength::Kind::Px, 20}));
    // The id rule's 7px holds against div.wide.tall, which comes later and has two classes and a
    // tag, because one id outranks them.
    EXPECT_EQ(box.height, (ComputedLength{ComputedLength::Kind::Px, 7}));
    EXPECT_EQ(box.padding[Top], (ComputedLength{ComputedLength::Kind::Px, 2}));
    EXPECT_EQ(box.box_sizing, keyword::BorderBox);
    // The cascade works property by property: the later div rule sets only a width, so the colour
    // of the first one still applies.
    EXPECT_EQ(box.color, (Color{0x10, 0x20, 0x30, 255}));
    // Both div rules weigh the same, so the later 15px wins over the earlier 10px.
    EXPECT_EQ(document->get_element_by_id("plain")->computed().width, (ComputedLength{ComputedLength::Kind::Px, 15}));
    const ComputedValues& para = document->get_element_by_id("para")->computed();
    // The rule matches through an ancestor: the body carries the id and the attribute, and the
    // paragraph below it has the class.
    EXPECT_EQ(para.margin[Left], (ComputedLength{ComputedLength::Kind::Px, 4}));
    // Generated-content rules never style the element itself; colour inherits.
    EXPECT_TRUE(para.width.is_auto());
    EXPECT_EQ(para.color, box.color);

    // The attributes of the body tag are found on the document, so removing one there ends the
    // match for the paragraph. para is a reference to the element's computed values and must show
    // the new margin after the update.
    document->remove_attribute("mouse-active");
    context.update();
    EXPECT_EQ(para.margin[Left], (ComputedLength{ComputedLength::Kind::Px, 0}));
}

TEST_F(StyleTest, UnitsResolveWithTheDensityRatio) {
    // At a ratio of 2, one dp becomes two pixels, so the expected lengths below are twice the
    // written dp values, while percentages and plain numbers are unchanged.
    context.set_density_independent_pixel_ratio(2.0f);
    Document* document = load(R"(<div id="a" style="width: 10dp; height: 50%; font-size: 8dp; line-height: 1.5;
        letter-spacing: 1dp; transform: translate(10dp, 50%) rotate(45deg) scale(2); z-index: 3; opacity: 0.5;
        flex: 2 0 30%; max-width: none; margin: 1px auto"><span id="b" style="font-size: 150%">t</span></div>)");
    const ComputedValues& a = document->get_element_by_id("a")->computed();
    EXPECT_EQ(a.width, (ComputedLength{ComputedLength::Kind::Px, 20}));
    // A percentage stays a percentage here, as the size it refers to is not part of the style.
    EXPECT_EQ(a.height, (ComputedLength{ComputedLength::Kind::Percent, 50}));
    EXPECT_FLOAT_EQ(a.font_size, 16);
    // 1.5 times the font size of 16px, which is itself 8dp at a ratio of 2.
    EXPECT_FLOAT_EQ(a.line_height, 24);
    EXPECT_FLOAT_EQ(a.letter_spacing, 2);
    EXPECT_EQ(a.z_index, 3.0f);
    EXPECT_FLOAT_EQ(a.opacity, 0.5f);
    EXPECT_FLOAT_EQ(a.flex_grow, 2);
    EXPECT_FLOAT_EQ(a.flex_shrink, 0);
    EXPECT_EQ(a.flex_basis, (ComputedLength{ComputedLength::Kind::Percent, 30}));
    // "none" for a maximum is represented in the same way as auto.
    EXPECT_TRUE(a.max_width.is_auto());
    // "1px auto" sets top and bottom to 1px and left and right to auto.
    EXPECT_TRUE(a.margin[Left].is_auto());
    EXPECT_EQ(a.margin[Top], (ComputedLength{ComputedLength::Kind::Px, 1}));
    ASSERT_TRUE(a.transform);
    ASSERT_EQ(a.transform->primitives.size(), 3u);
    // Unlike the width, transform arguments keep the unit they were written in: this is still 10dp
    // and not 20px, so whoever applies the transform has to resolve it.
    EXPECT_EQ(a.transform->primitives[0].values[0], (Length{10, Unit::Dp}));
    EXPECT_EQ(a.transform->primitives[0].values[1], (Length{50, Unit::Percent}));
    EXPECT_EQ(a.transform->primitives[1].kind, TransformPrimitive::Kind::Rotate2D);
    // scale(2) has one argument, which fills the second value as well.
    EXPECT_EQ(a.transform->primitives[2].values[1].value, 2);
    const ComputedValues& b = document->get_element_by_id("b")->computed();
    // 150% of the parent's 16px. The line height that follows is 1.5 * 24 = 36; inheriting the
    // parent's result would give 24.
    EXPECT_FLOAT_EQ(b.font_size, 24);
    // A bare-number line height follows the child's own font size.
    EXPECT_FLOAT_EQ(b.line_height, 36);
}

TEST_F(StyleTest, KeywordValuesKeepTheirListPositions) {
    struct Case {
        const char* declaration;
        PropertyId id;
        int keyword;
    };
    // Pins the integer behind each keyword, so reordering a property's keyword list fails here.
    // The numbers belong to one property: auto is 1 for tab-index but 0 for align-self. Font
    // weights use the weight itself, so bold equals 700.
    const Case cases[] = {
        {"position: absolute", PropertyId::Position, 2},
        {"position: relative", PropertyId::Position, 1},
        {"flex-direction: column", PropertyId::FlexDirection, 2},
        {"flex-direction: row-reverse", PropertyId::FlexDirection, 1},
        {"display: flow-root", PropertyId::Display, 4},
        {"display: inline-flex", PropertyId::Display, 6},
        {"justify-content: space-evenly", PropertyId::JustifyContent, 5},
        {"align-items: baseline", PropertyId::AlignItems, 3},
        {"overflow-y: scroll", PropertyId::OverflowY, 3},
        {"font-weight: bold", PropertyId::FontWeight, 700},
        {"font-weight: 800", PropertyId::FontWeight, 800},
        {"white-space: pre-line", PropertyId::WhiteSpace, 4},
        {"text-transform: uppercase", PropertyId::TextTransform, 2},
        {"tab-index: auto", PropertyId::TabIndex, 1},
        {"focus: none", PropertyId::Focus, 0},
        {"pointer-events: none", PropertyId::PointerEvents, 0},
        {"box-sizing: border-box", PropertyId::BoxSizing, 1},
        {"drag: drag-drop", PropertyId::Drag, 2},
        {"nav-up: auto", PropertyId::NavUp, 1},
        {"align-self: auto", PropertyId::AlignSelf, 0},
        {"align-self: stretch", PropertyId::AlignSelf, 5},
        {"border-left-style: solid", PropertyId::BorderLeftStyle, 2},
        {"min-width: auto", PropertyId::MinWidth, 0},
    };
    for (const Case& c : cases) {
        std::string_view text = c.declaration;
        // Splits at the first colon. The value keeps the space after it, so parse_declaration also
        // has to cope with leading blanks.
        size_t colon = text.find(':');
        PropertyDictionary parsed;
        ASSERT_TRUE(parse_declaration(text.substr(0, colon), text.substr(colon + 1), parsed)) << c.declaration;
        // Checked before the lookup below, so a declaration that stored nothing under this id
        // stops the test with its text shown.
        ASSERT_TRUE(parsed.contains(c.id)) << c.declaration;
        EXPECT_TRUE(parsed[c.id].is_keyword(c.keyword)) << c.declaration;
    }
}

TEST_F(StyleTest, ShorthandsAndColoursExpandToLonghands) {
    // One dictionary takes all the declarations that follow, so later ones overwrite earlier
    // results and the order of these checks matters.
    PropertyDictionary parsed;
    // Three values mean top, both sides, bottom: the left margin takes the second one and the
    // bottom margin the third.
    ASSERT_TRUE(parse_declaration("margin", "1px 2dp 3%", parsed));
    EXPECT_EQ(parsed[PropertyId::MarginLeft], Property(2, Unit::Dp));
    EXPECT_EQ(parsed[PropertyId::MarginBottom], Property(3, Unit::Percent));
    ASSERT_TRUE(parse_declaration("border", "2px #ff000080", parsed));
    EXPECT_EQ(parsed[PropertyId::BorderLeftColor], Property::colour({255, 0, 0, 128}));
    EXPECT_EQ(parsed[PropertyId::BorderTopWidth], Property(2, Unit::Px));
    // The shorthand resets what it leaves out: no style, a medium width.
    EXPECT_EQ(parsed[PropertyId::BorderTopStyle], Property::keyword(keyword::BorderStyleNone));
    // The parts may come in any order, and the width left out becomes medium, which is 3px. It
    // replaces the 2px set by the border shorthand above.
    ASSERT_TRUE(parse_declaration("border-bottom", "#fff solid", parsed));
    EXPECT_EQ(parsed[PropertyId::BorderBottomStyle], Property::keyword(keyword::BorderStyleSolid));
    EXPECT_EQ(parsed[PropertyId::BorderBottomWidth], Property(3, Unit::Px));
    // Two values mean top and bottom, then right and left, so the right side loses its style and
    // the bottom stays solid.
    ASSERT_TRUE(parse_declaration("border-style", "solid none", parsed));
    EXPECT_EQ(parsed[PropertyId::BorderRightStyle], Property::keyword(keyword::BorderStyleNone));
    EXPECT_EQ(parsed[PropertyId::BorderBottomStyle], Property::keyword(keyword::BorderStyleSolid));
    ASSERT_TRUE(parse_declaration("order", "-2", parsed));
    EXPECT_EQ(parsed[PropertyId::Order], Property(-2, Unit::Number));
    ASSERT_TRUE(parse_declaration("border-radius", "3dp", parsed));
    EXPECT_EQ(parsed[PropertyId::BorderBottomLeftRadius], Property(3, Unit::Dp));
    ASSERT_TRUE(parse_declaration("background", "rgba(10, 20, 30, 0.5)", parsed));
    // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
    EXPECT_EQ(parsed[PropertyId::BackgroundColor], Property::colour({10, 20, 30, 128}));
    ASSERT_TRUE(parse_declaration("gap", "4px 6px", parsed));
    // The first gap value is for rows and the second for columns.
    EXPECT_EQ(parsed[PropertyId::ColumnGap], Property(6, Unit::Px));
    ASSERT_TRUE(parse_declaration("flex", "1", parsed));
    // A single number sets the grow factor, and the omitted basis becomes 0px instead of auto.
    EXPECT_EQ(parsed[PropertyId::FlexBasis], Property(0, Unit::Px));
    ASSERT_TRUE(parse_declaration("decorator", "image(\"?gear\" contain)", parsed));
    // Only the image source is kept as the string: the quotes and the word contain are not part of
    // it.
    EXPECT_EQ(parsed[PropertyId::Decorator].string_value(), "?gear");

    // A host palette is consulted before the built-in names.
    set_color_name_resolver([](std::string_view name) -> std::optional<Color> {
        if (name == "BorderSoft")
            return Color{1, 2, 3, 4};
        return std::nullopt;
    });
    EXPECT_EQ(parse_color("BorderSoft"), (Color{1, 2, 3, 4}));
    // The resolver is set through a free function and not on a context, so it must be cleared, or
    // later tests in the same process would still use it. The name being unknown again shows that
    // it is gone.
    set_color_name_resolver({});
    EXPECT_FALSE(parse_color("BorderSoft"));

    // Each value is close to something valid: one margin too many, an unsupported unit, a colour
    // with too few digits, two widths in one border, a fraction where a whole number is needed.
    for (auto [name, value] : {std::pair{"margin", "1px 2px 3px 4px 5px"},
                               {"width", "12em"},
                               {"color", "#12"},
                               {"flex", "x"},
                               {"transform", "wobble(3)"},
                               {"nonsense", "1px"},
                               {"border", "1px 2px solid"},
                               {"border-style", "dotted"},
                               {"order", "1.5"}}) {
        PropertyDictionary rejected;
        EXPECT_FALSE(parse_declaration(name, value, rejected)) << name << ": " << value;
        // A rejected declaration must store nothing at all. For the margin with five values, that
        // rules out keeping the first four.
        EXPECT_TRUE(rejected.empty());
    }
}

TEST_F(StyleTest, BaseSheetFollowsTheDocumentRulesAndStatesRestyle) {
    // The base sheet acts as if it came after the document's own rules, so at equal weight it
    // wins. Specificity still comes first, which is why a class rule in the document can beat a
    // tag rule in the base sheet.
    context.set_base_style_sheet(StyleSheet::parse("div { width: 5px; height: 6px; } div:hover { height: 8px; }"
                                                   " input[disabled] { width: 1px; } input:disabled { height: 2px; }"));
    Document* document = load(R"(<head><style>div { width: 4px; } .x { height: 9px }</style></head>
        <div id="a"></div><div id="b" class="x"></div><input id="c" disabled/>)");
    Element* a = document->get_element_by_id("a");
    // Both rules are a plain div selector, so the base sheet's 5px beats the document's 4px.
    EXPECT_EQ(a->computed().width, (ComputedLength{ComputedLength::Kind::Px, 5}));
    // .x outranks the base sheet's div rule, so 9px holds against 6px.
    EXPECT_EQ(document->get_element_by_id("b")->computed().height, (ComputedLength{ComputedLength::Kind::Px, 9}));
    a->set_pseudo_class("hover", true);
    context.update();
    // div:hover weighs more than div, so 8px replaces 6px once the update has matched the rules
    // again.
    EXPECT_EQ(a->computed().height, (ComputedLength{ComputedLength::Kind::Px, 8}));
    Element* c = document->get_element_by_id("c");
    // The disabled attribute in the markup must satisfy both the attribute selector and the
    // :disabled state, which set one property each.
    EXPECT_EQ(c->computed().width, (ComputedLength{ComputedLength::Kind::Px, 1}));
    EXPECT_EQ(c->computed().height, (ComputedLength{ComputedLength::Kind::Px, 2}));
}

TEST_F(StyleTest, PropertiesSetByNameAndByIdAreLocal) {
    Document* document = load(R"(<head><style>div { width: 4px }</style></head><div id="a"></div>)");
    Element* a = document->get_element_by_id("a");
    // Setting by name parses the text and reports success, while setting by id takes a finished
    // Property.
    EXPECT_TRUE(a->set_property("width", "30dp"));
    a->set_property(PropertyId::Height, Property(12, Unit::Px));
    context.update();
    // The context still has its default density ratio, at which 30dp is 30px.
    EXPECT_EQ(a->computed().width, (ComputedLength{ComputedLength::Kind::Px, 30}));
    EXPECT_EQ(a->computed().height, (ComputedLength{ComputedLength::Kind::Px, 12}));
    ASSERT_TRUE(a->local_property(PropertyId::Width));
    // The local value keeps the unit it was given, so it can be resolved again if the ratio
    // changes; only the computed value is in pixels.
    EXPECT_EQ(*a->local_property(PropertyId::Width), Property(30, Unit::Dp));
    // Taking the local value away lets the sheet's 4px show again after the next update.
    a->remove_property(PropertyId::Width);
    context.update();
    EXPECT_EQ(a->computed().width, (ComputedLength{ComputedLength::Kind::Px, 4}));

    WarningLog log;
    // An unknown name and a value that does not parse are both refused with false, and the name
    // must also appear in a warning.
    EXPECT_FALSE(a->set_property("wobble", "3px"));
    EXPECT_FALSE(a->set_property("width", "lots"));
    EXPECT_TRUE(log.contains("wobble"));
    // This overload is checked through the log: the invalid id has to produce a warning.
    a->set_property(PropertyId::Invalid, Property(1, Unit::Px));
    EXPECT_TRUE(log.contains("valid id"));
}

} // namespace
} // namespace doc
