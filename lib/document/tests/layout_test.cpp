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
    const char* name;
    const char* markup;
    std::vector<test::BoxExpectation> boxes;
};

const LayoutCase layout_cases[] = {
    {"block box model and auto margins",
     R"(<div id="a" style="width:200px;height:50px;margin:10px;padding:5px;border-width:2px"></div>
        <div id="b" style="height:20px;margin-left:auto;margin-right:auto;width:100px"></div>)",
     {{"a", {10, 10, 214, 64}}, {"b", {350, 84, 100, 20}}}},
    {"border-box sizing with a percentage width",
     R"(<div id="a" style="box-sizing:border-box;width:50%;padding:10px;height:30px"></div>)",
     {{"a", {0, 0, 400, 30}}}},
    {"min and max clamp the used size",
     R"(<div id="a" style="width:50px;min-width:80px;height:500px;max-height:40px"></div>)",
     {{"a", {0, 0, 80, 40}}}},
    {"absolute boxes use the positioned ancestor's padding box",
     R"(<div id="p" style="position:relative;width:300px;height:200px;margin-left:50px;border-width:5px">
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
    {"display none takes no space",
     R"(<div id="a" style="display:none;height:10px"></div><div id="b" style="height:10px"></div>)",
     {{"b", {0, 0, 800, 10}}}},
};

class LayoutTableTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTableTest, BoxesMatchHandComputedOnes)
{
    const LayoutCase& c = GetParam();
    Context context("layout", {800, 600}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(c.markup);
    document->show();
    context.update();
    for (const auto& expected : c.boxes) {
        Element* element = document->get_element_by_id(expected.id);
        ASSERT_TRUE(element) << expected.id;
        Rect box = element->absolute_border_box();
        EXPECT_NEAR(box.x, expected.box.x, 0.01) << c.name << ": " << expected.id;
        EXPECT_NEAR(box.y, expected.box.y, 0.01) << c.name << ": " << expected.id;
        EXPECT_NEAR(box.width, expected.box.width, 0.01) << c.name << ": " << expected.id;
        EXPECT_NEAR(box.height, expected.box.height, 0.01) << c.name << ": " << expected.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutTableTest, ::testing::ValuesIn(layout_cases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST(LayoutTest, GeometryGettersFollowTheBoxModel)
{
    Context context("layout", {800, 600}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(
        R"(<div id="p" style="position:relative;margin:7px;border-width:3px;padding:4px;width:100px;height:50px">
             <div id="c" style="margin-left:6px;height:10px"></div></div>)");
    document->show();
    context.update();
    Element* p = document->get_element_by_id("p");
    Element* c = document->get_element_by_id("c");
    EXPECT_FLOAT_EQ(p->absolute_left(), 7);
    EXPECT_FLOAT_EQ(p->client_left(), 3);
    EXPECT_FLOAT_EQ(p->client_width(), 108);
    EXPECT_FLOAT_EQ(p->offset_width(), 114);
    EXPECT_EQ(c->offset_parent(), p);
    EXPECT_FLOAT_EQ(c->offset_left(), 10);
    EXPECT_FLOAT_EQ(c->offset_top(), 4);
    EXPECT_FLOAT_EQ(c->absolute_left(), 20);
}

} // namespace
} // namespace doc
