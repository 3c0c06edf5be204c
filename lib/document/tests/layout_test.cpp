/*
 * These tests check the layout engine against boxes worked out by hand. Most of them are rows of
 * one table, each pairing a piece of markup with the border boxes expected for some of its
 * elements; a parameterised test loads each row into a fresh 800 by 600 context, shows it, updates
 * it and compares the boxes by id. Two separate tests cover what the table cannot express: the
 * geometry getters, and which of two overlapping flex items takes the pointer.
 */
#include "document/context.hpp"
#include "document/text_node.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

namespace doc {
namespace {

// Without a font engine every character is half an em wide and a 12px font
// has a 14px line (ascent 9.6, descent 2.4), so text boxes can be worked out
// by hand.
struct LayoutCase {
    // Appears in failure messages and, with its punctuation replaced, in the test's own name.
    // Names must therefore still differ after that replacement.
    const char* name;
    // Where white space would matter, the line breaks fall inside tags. A space between two inline
    // blocks would be a character 6px wide, and the second block in the baseline row would no
    // longer start at x = 50.
    const char* markup;
    // Border boxes as x, y, width and height, measured from the document's origin and not from the
    // parent. Only the elements listed here are checked, so a row can leave out helpers that
    // merely take up space.
    std::vector<test::BoxExpectation> boxes;
};

// The first row shows how the figures are reached. Box a is 200 + 2 * 5 + 2 * 2 = 214 wide and 50
// + 14 = 64 high, starting at its 10px margin. Box b follows at 10 + 64 + 10 = 84, and its auto
// margins centre it at (800 - 100) / 2 = 350. In the wrapping row, 60px holds ten 6px characters:
// "aaaa bbbb" fits with nine, the third word does not, and two 14px lines make 28.
const LayoutCase layout_cases[] = {
    {"block box model and auto margins",
     R"(<div id="a" style="width:200px;height:50px;margin:10px;padding:5px;border-width:2px;border-style:solid"></div>
        <div id="b" style="height:20px;margin-left:auto;margin-right:auto;width:100px"></div>)",
     {{"a", {10, 10, 214, 64}}, {"b", {350, 84, 100, 20}}}},
    {"border-box sizing with a percentage width",
     R"(<div id="a" style="box-sizing:border-box;width:50%;padding:10px;height:30px"></div>)",
     {{"a", {0, 0, 400, 30}}}},
    {"min and max clamp the used size",
     R"(<div id="a" style="width:50px;min-width:80px;height:500px;max-height:40px"></div>)",
     {{"a", {0, 0, 80, 40}}}},
    {"absolute boxes use the positioned ancestor's padding box",
     R"(<div id="p" style="position:relative;width:300px;height:200px;margin-left:50px;border:5px solid">
          <div style="height:7px"></div>
          <div id="c" style="position:absolute;left:10px;bottom:20px;width:40px;height:30px"></div>
          <div id="d" style="position:absolute;left:0;right:0;top:0;height:10px"></div>
          <div id="e" style="position:absolute;width:5px;height:5px"></div>
          <div id="f" style="position:absolute;right:10%;top:50%;width:20px;height:20px"></div>
        </div>)",
     {{"p", {50, 0, 310, 210}},
      {"c", {65, 155, 40, 30}},
      {"d", {55, 5, 300, 10}},
      {"e", {55, 12, 5, 5}},
      {"f", {305, 105, 20, 20}}}},
    {"relative offsets move the box after flow",
     R"(<div id="r" style="position:relative;left:5px;top:-3px;height:10px"></div><div id="n" style="height:4px"></div>)",
     {{"r", {5, -3, 800, 10}}, {"n", {0, 10, 800, 4}}}},
    {"text wraps into line boxes",
     R"(<p id="p" style="width:60px">aaaa bbbb cccc</p><p id="q" style="width:60px;white-space:nowrap">aaaa bbbb cccc</p>)",
     {{"p", {0, 0, 60, 28}}, {"q", {0, 28, 60, 14}}}},
    {"inline blocks sit on the baseline",
     R"(<div id="d" style="width:200px"><span id="s" style="display:inline-block;width:50px;height:30px"></span><span
          id="t" style="display:inline-block;width:50px;height:10px"></span></div>)",
     {{"d", {0, 0, 200, 33.4f}}, {"s", {0, 0, 50, 30}}, {"t", {50, 20, 50, 10}}}},
    {"inline blocks shrink to their content",
     R"(<div><span id="s" style="display:inline-block;padding:2px">abcd</span></div>)",
     {{"s", {0, 0, 28, 18}}}},
    {"flex row grows by factor after fixed items and margins",
     R"(<div id="f" style="display:flex;width:300px;height:100px"><div id="a" style="flex:1"></div><div id="b"
          style="width:100px"></div><div id="c" style="flex:2;margin-left:10px"></div></div>)",
     {{"a", {0, 0, 63.3333f, 100}}, {"b", {63.3333f, 0, 100, 100}}, {"c", {173.3333f, 0, 126.6667f, 100}}}},
    {"flex space-between with centred items",
     R"(<div style="display:flex;width:300px;height:50px;justify-content:space-between;align-items:center"><div
          id="a" style="width:50px;height:10px"></div><div id="b" style="width:50px;height:20px"></div><div
          id="c" style="width:50px;height:30px"></div></div>)",
     {{"a", {0, 20, 50, 10}}, {"b", {125, 15, 50, 20}}, {"c", {250, 10, 50, 30}}}},
    {"flex space-around and space-evenly",
     R"(<div style="display:flex;width:100px;justify-content:space-around"><div id="a" style="width:20px;height:5px"></div><div
          id="b" style="width:20px;height:5px"></div></div><div style="display:flex;width:100px;justify-content:space-evenly"><div
          id="c" style="width:20px;height:5px"></div><div id="d" style="width:20px;height:5px"></div></div>)",
     {{"a", {15, 0, 20, 5}}, {"b", {65, 0, 20, 5}}, {"c", {20, 5, 20, 5}}, {"d", {60, 5, 20, 5}}}},
    {"flex column stacks with a gap and stretches across",
     R"(<div id="f" style="display:flex;flex-direction:column;width:100px;row-gap:5px"><div id="a"
          style="height:10px"></div><div id="b" style="height:20px"></div></div>)",
     {{"f", {0, 0, 100, 35}}, {"a", {0, 0, 100, 10}}, {"b", {0, 15, 100, 20}}}},
    {"flex column reverse and flex-end",
     R"(<div style="display:flex;flex-direction:column-reverse;height:100px;align-items:flex-end;width:50px"><div
          id="a" style="height:10px;width:10px"></div><div id="b" style="height:20px;width:20px"></div></div>)",
     {{"a", {40, 90, 10, 10}}, {"b", {30, 70, 20, 20}}}},
    {"flex wrap breaks lines with gaps",
     R"(<div style="display:flex;flex-wrap:wrap;width:100px;column-gap:10px;row-gap:4px;align-items:flex-start"><div
          id="a" style="width:40px;height:10px"></div><div id="b" style="width:40px;height:20px"></div><div id="c"
          style="width:40px;height:10px"></div></div>)",
     {{"a", {0, 0, 40, 10}}, {"b", {50, 0, 40, 20}}, {"c", {0, 24, 40, 10}}}},
    {"flex shrink weighs by base size; max-width freezes an item",
     R"(<div style="display:flex;width:100px;height:5px"><div id="a" style="width:80px"></div><div id="b"
          style="width:120px"></div></div><div style="display:flex;width:300px;height:5px"><div id="c"
          style="flex:1;max-width:50px"></div><div id="d" style="flex:1"></div></div>)",
     {{"a", {0, 0, 40, 5}}, {"b", {40, 0, 60, 5}}, {"c", {0, 5, 50, 5}}, {"d", {50, 5, 250, 5}}}},
    {"flex auto margins absorb free space",
     R"(<div style="display:flex;width:100px;height:10px"><div id="a" style="width:10px;margin-left:auto"></div></div>)",
     {{"a", {90, 0, 10, 10}}}},
    {"flex items with content take their text width",
     R"(<div style="display:flex;width:300px"><div id="a">abcd</div><div id="b" style="flex-grow:1">x</div></div>)",
     {{"a", {0, 0, 24, 14}}, {"b", {24, 0, 276, 14}}}},
    {"flex baseline alignment",
     R"(<div style="display:flex;align-items:baseline;width:200px"><div id="a" style="font-size:24px">x</div><div
          id="b">x</div></div>)",
     // Baselines 2.5 + 19.2 and 1 + 9.6 below the tops.
     {{"a", {0, 0, 12, 29}}, {"b", {12, 11.1f, 6, 14}}}},
    {"flex shrink weighs the content-box base size by the shrink factor",
     // Overflow 100: a (content 100 + padding 100) and b (100) give up 50 each;
     // then 300 and 50 weigh c's and d's share of 50.
     R"(<div style="display:flex;width:200px;height:10px"><div id="a" style="width:100px;padding:0 50px"></div><div
          id="b" style="width:100px"></div></div><div style="display:flex;width:100px;height:10px"><div id="c"
          style="width:100px;flex-shrink:3"></div><div id="d" style="width:50px"></div></div>)",
     {{"a", {0, 0, 150, 10}},
      {"b", {150, 0, 50, 10}},
      {"c", {0, 10, 57.1429f, 10}},
      {"d", {57.1429f, 10, 42.8571f, 10}}}},
    {"flex cross-axis auto margins take the free space before alignment",
     // In the column, auto side margins push right or centre and keep "ab"
     // (12 wide) from stretching; in the centred row they push down or keep
     // the item at the top.
     R"(<div style="display:flex;flex-direction:column;width:100px"><div id="a" style="width:20px;height:10px;margin-left:auto"></div><div
          id="b" style="width:20px;height:10px;margin:0 auto"></div><div id="c" style="height:10px;margin-right:auto">ab</div></div><div
          style="display:flex;width:100px;height:50px;align-items:center"><div id="d" style="width:10px;height:10px;margin-top:auto"></div><div
          id="e" style="width:10px;margin-bottom:auto">x</div></div>)",
     {{"a", {80, 0, 20, 10}},
      {"b", {40, 10, 20, 10}},
      {"c", {0, 20, 12, 10}},
      {"d", {0, 70, 10, 10}},
      {"e", {10, 30, 10, 14}}}},
    {"flex align-self overrides align-items",
     R"(<div style="display:flex;width:100px;height:40px;align-items:flex-end"><div id="a" style="width:10px;height:10px"></div><div
          id="b" style="width:10px;height:10px;align-self:center"></div><div id="c" style="width:10px;align-self:stretch"></div><div
          id="d" style="width:10px;height:10px;align-self:flex-start"></div></div><div
          style="display:flex;flex-direction:column;align-items:center;width:100px"><div id="e" style="height:10px;align-self:stretch"></div><div
          id="f" style="width:20px;height:10px;align-self:auto"></div></div>)",
     {{"a", {0, 30, 10, 10}},
      {"b", {10, 15, 10, 10}},
      {"c", {20, 0, 10, 40}},
      {"d", {30, 0, 10, 10}},
      {"e", {0, 40, 100, 10}},
      {"f", {40, 50, 20, 10}}}},
    {"flex order places items, ties keep tree order",
     R"(<div style="display:flex;width:100px;height:10px"><div id="a" style="width:10px;order:2"></div><div id="b"
          style="width:20px"></div><div id="c" style="width:30px;order:-1"></div><div id="d" style="width:5px;order:2"></div></div>)",
     {{"c", {0, 0, 30, 10}}, {"b", {30, 0, 20, 10}}, {"a", {50, 0, 10, 10}}, {"d", {60, 0, 5, 10}}}},
    {"flex items shrink no further than their content",
     // a's narrowest is "aaaa" (24), b's is min(40, "x"): a stops at 24 and b
     // takes the rest of the overflow. c scrolls, so it may shrink to nothing.
     // g grows from 0 but not below "aaaaaa" (36). In the column, e stops at
     // its two lines (28) and f at nothing.
     R"(<div style="display:flex;width:40px"><div id="a">aaaa bb</div><div id="b" style="width:40px">x</div></div><div
          style="display:flex;width:40px"><div id="c" style="overflow:hidden">aaaa bb</div><div id="d"
          style="width:40px;flex-shrink:0"></div></div><div style="display:flex;width:30px"><div id="g"
          style="flex:1">aaaaaa</div><div id="h" style="flex:1"></div></div><div
          style="display:flex;flex-direction:column;height:20px;width:100px"><div id="e" style="height:30px">x<br/>y</div><div
          id="f" style="height:30px"></div></div>)",
     {{"a", {0, 0, 24, 28}},
      {"b", {24, 0, 16, 28}},
      {"c", {0, 28, 0, 28}},
      {"d", {0, 28, 40, 28}},
      {"g", {0, 56, 36, 14}},
      {"h", {36, 56, 0, 14}},
      {"e", {0, 70, 100, 28}},
      {"f", {0, 98, 100, 0}}}},
    {"an inline-block sits on its last line's baseline",
     // s has two lines, so its baseline is 14 + 10.6 below its top; the empty
     // t and the clipped u sit on their bottom margin edges.
     R"(<div id="p" style="width:200px"><span id="s" style="display:inline-block;width:20px">aa bb</span><span id="t"
          style="display:inline-block;width:10px;height:10px"></span>x</div><div id="q" style="width:200px"><span
          id="u" style="display:inline-block;width:20px;overflow:hidden">aa bb</span>x</div>)",
     {{"p", {0, 0, 200, 28}},
      {"s", {0, 0, 20, 28}},
      {"t", {20, 14.6f, 10, 10}},
      {"q", {0, 28, 200, 31.4f}},
      {"u", {0, 28, 20, 28}}}},
    {"a border needs a border style",
     R"(<div id="a" style="width:10px;height:10px;border-width:5px"></div><div id="b"
          style="width:10px;height:10px;border:5px #ff0000"></div><div id="c" style="width:10px;height:10px;border:solid;border-left:2px hidden"></div><div
          id="d" style="width:10px;height:10px;border-style:solid;border-width:1px 2px"></div>)",
     {{"a", {0, 0, 10, 10}}, {"b", {0, 10, 10, 10}}, {"c", {0, 20, 13, 16}}, {"d", {0, 36, 14, 12}}}},
    {"absolute boxes without a positioned ancestor use the viewport",
     R"(<head><style>body { margin: 5px; padding: 7px; }</style></head><body><div style="height:20px"></div><div id="a"
          style="position:absolute;right:0;bottom:0;width:10px;height:10px"></div><div id="b"
          style="position:absolute;top:50%;left:10%;width:10px;height:10px"></div><div id="c"
          style="position:absolute;width:10px;height:10px"></div></body>)",
     {{"a", {790, 590, 10, 10}}, {"b", {80, 300, 10, 10}}, {"c", {12, 32, 10, 10}}}},
    {"an absolutely positioned body fills the viewport between its insets",
     R"(<head><style>body { position: absolute; left: 10px; right: 0; top: 0; bottom: 0; }</style></head><body><div
          id="c" style="position:absolute;left:0;right:0;top:0;bottom:0"></div></body>)",
     {{"c", {10, 0, 790, 600}}}},
    {"vertical margins collapse between siblings, parent and child, and through empty boxes",
     // a|b meet at max(20, 30); b's bottom, e's both margins, p's top and c's
     // top all adjoin (25), with e placed after b's and its own top margin;
     // c's bottom leaves p with p's (6) and meets n's -3; q's padding and
     // f's own formatting context keep their children's margins inside.
     R"(<div id="a" style="height:10px;margin-bottom:20px"></div><div id="b" style="height:10px;margin-top:30px"></div><div
          id="e" style="margin-top:8px;margin-bottom:12px"></div><div id="p" style="margin-top:10px;margin-bottom:4px"><div
          id="c" style="height:10px;margin-top:25px;margin-bottom:6px"></div></div><div id="n"
          style="height:10px;margin-top:-3px"></div><div id="q" style="padding-top:1px;margin-top:2px"><div id="r"
          style="height:10px;margin-top:5px"></div></div><div id="f" style="display:flow-root;margin-top:5px"><div id="g"
          style="height:10px;margin-top:10px"></div></div>)",
     {{"a", {0, 0, 800, 10}},
      {"b", {0, 40, 800, 10}},
      {"e", {0, 58, 800, 0}},
      {"p", {0, 75, 800, 10}},
      {"c", {0, 75, 800, 10}},
      {"n", {0, 88, 800, 10}},
      {"q", {0, 100, 800, 16}},
      {"r", {0, 106, 800, 10}},
      {"f", {0, 121, 800, 20}},
      {"g", {0, 131, 800, 10}}}},
    {"a scrolling box keeps room for its bar once content passes its maximum height",
     R"(<div id="s" style="max-height:50px;overflow-y:auto;width:100px"><div id="c" style="height:80px"></div></div><div
          id="t" style="overflow-y:scroll;width:100px"><div id="d" style="height:10px"></div></div><div
          id="u" style="max-height:50px;overflow-y:auto;width:100px"><div id="e" style="height:20px"></div></div>)",
     {{"s", {0, 0, 100, 50}},
      {"c", {0, 0, 88, 80}},
      {"t", {0, 50, 100, 10}},
      {"d", {0, 50, 88, 10}},
      {"u", {0, 60, 100, 20}},
      {"e", {0, 60, 100, 20}}}},
    {"display none takes no space",
     R"(<div id="a" style="display:none;height:10px"></div><div id="b" style="height:10px"></div>)",
     {{"b", {0, 0, 800, 10}}}},
};

// Holds no state: each row builds its own context and document, so no row can disturb another.
class LayoutTableTest : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each row of the table. A mismatch in one box does not stop the others from being
// compared, so a single run shows how far an error spreads through the row.
TEST_P(LayoutTableTest, BoxesMatchHandComputedOnes) {
    const LayoutCase& c = GetParam();
    // The expected numbers depend on this size. A block without a width is 800 wide, width:50%
    // gives 400, and a 10px box held at right:0 and bottom:0 with no positioned ancestor lands at
    // 790, 590.
    Context context("layout", {800, 600}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(c.markup);
    document->show();
    // Layout has to run before any box is read, and the style and size of the whole document are
    // settled in this one pass.
    context.update();
    // Boxes are found by id, so their order in a row is free; the row about flex order lists them
    // as they appear from left to right, not as they stand in the tree.
    for (const auto& expected : c.boxes) {
        Element* element = document->get_element_by_id(expected.id);
        // A missing id ends this row here, because the lines below dereference the element. The
        // message names the id, which usually points to a typing slip in the row.
        ASSERT_TRUE(element) << expected.id;
        // Absolute coordinates include the offsets of the ancestors. In the positioned row, c lies
        // at x = 50 margin + 5 border + 10 left = 65, and at y = 5 + 200 - 20 - 30 = 155, since
        // bottom counts from the padding box of p.
        Rect box = element->absolute_border_box();
        // The tolerance covers expected values rounded to four decimals. In the flex-grow row, 300
        // - 100 - 10 leaves 190 to share among three parts, so a gets 63.3333 and c starts at
        // 63.3333 + 100 + 10 = 173.3333.
        EXPECT_NEAR(box.x, expected.box.x, 0.01) << c.name << ": " << expected.id;
        // Margin collapsing shows up here. In that row b starts at 10 + max(20, 30) = 40, and n
        // starts at 85 + 6 - 3 = 88, because a negative margin is added to the largest positive
        // one. The 2px margin of q then puts it at 98 + 2 = 100.
        EXPECT_NEAR(box.y, expected.box.y, 0.01) << c.name << ": " << expected.id;
        // Widths show shrinking and scroll bars. With 50 too much and weights of 300 and 50, c
        // ends at 100 - 50 * 300 / 350 = 57.1429. In the scrolling row, content 80 high passes the
        // 50px maximum, so the bar takes 12 and the child keeps 88; content 20 high fits and keeps
        // all 100.
        EXPECT_NEAR(box.width, expected.box.width, 0.01) << c.name << ": " << expected.id;
        EXPECT_NEAR(box.height, expected.box.height, 0.01) << c.name << ": " << expected.id;
    }
}

// Makes one test from each row, so a new row needs no change here. The function at the end names
// each test after its row instead of by its index, which keeps names steady when rows are
// inserted.
INSTANTIATE_TEST_SUITE_P(Documents, LayoutTableTest, ::testing::ValuesIn(layout_cases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest does not accept spaces or punctuation in these names. The cast matters
        // because std::isalnum is undefined for negative char values. As an example, "base size;
        // max-width" becomes "base_size__max_width".
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    // Must be unique within the suite, or GoogleTest stops at start-up with a duplicate name
    // error.
    return name;
});

// Each getter measures from a different edge, so margin, border and padding all have different
// sizes here. A getter that used the wrong one would give a wrong number instead of passing by
// chance.
TEST(LayoutTest, GeometryGettersFollowTheBoxModel) {
    Context context("layout", {800, 600}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(
        R"(<div id="p" style="position:relative;margin:7px;border:3px solid;padding:4px;width:100px;height:50px">
             <div id="c" style="margin-left:6px;height:10px"></div></div>)");
    document->show();
    context.update();
    Element* p = document->get_element_by_id("p");
    Element* c = document->get_element_by_id("c");
    EXPECT_FLOAT_EQ(p->absolute_left(), 7);
    EXPECT_FLOAT_EQ(p->client_left(), 3);
    // Content and padding without the border: 100 + 2 * 4. The offset width below adds the two 3px
    // borders to reach 114.
    EXPECT_FLOAT_EQ(p->client_width(), 108);
    EXPECT_FLOAT_EQ(p->offset_width(), 114);
    // p is the offset parent because it is positioned, and the two offsets below count from its
    // padding edge.
    EXPECT_EQ(c->offset_parent(), p);
    // The padding of 4 plus c's own left margin of 6. The border of p is not part of it.
    EXPECT_FLOAT_EQ(c->offset_left(), 10);
    // Only the padding of 4, as c has no top margin.
    EXPECT_FLOAT_EQ(c->offset_top(), 4);
    // The full path from the document's edge: margin 7, border 3, padding 4 and c's margin 6.
    EXPECT_FLOAT_EQ(c->absolute_left(), 20);
}

// The widths are chosen so that nothing grows or shrinks: 60 + 60 - 20 fills the 100px container
// exactly. The positions then depend on order and the negative margin alone.
TEST(LayoutTest, FlexItemsPaintAndTakeThePointerInTheirOrder) {
    // b comes first and its negative margin lets a overlap it from 40 to 60;
    // a, placed later, is drawn later and so lies on top there.
    Context context("layout", {800, 600}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(
        R"(<div style="display:flex;width:100px;height:20px"><div id="a" style="width:60px;order:1"></div><div
             id="b" style="width:60px;margin-right:-20px"></div></div>)");
    document->show();
    context.update();
    // b has the default order 0 and goes first, ending at 60; its margin of -20 pulls a back to
    // 40.
    EXPECT_FLOAT_EQ(document->get_element_by_id("a")->absolute_left(), 40);
    // This point lies in both boxes. By tree order b would be on top, as it comes later in the
    // markup, so the result shows that hit testing follows the flex order.
    EXPECT_EQ(context.element_at_point({50, 10}), document->get_element_by_id("a"));
    // Left of 40 only b is there, so lying underneath does not keep it from being hit where it is
    // uncovered.
    EXPECT_EQ(context.element_at_point({30, 10}), document->get_element_by_id("b"));
}

} // namespace
} // namespace doc
