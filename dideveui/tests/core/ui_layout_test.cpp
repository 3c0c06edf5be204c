/*
 * Lays out small pages and compares each named element's box, in pixels, with numbers worked out
 * by hand for a view of 1920 by 1080. One page is built through the element setters, one is loaded
 * from a markup file and one is set as an element's text. Each is shown and run through a frame
 * before check() looks its elements up by id, compares their boxes and hit-tests them.
 */
#include "ui_test_support.hpp"

#include <dideveui/ui_element.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

using namespace dideveui;
using dideveui_test::frame;
using dideveui_test::main_context;

namespace {

// One row of a table for check(): the element's id attribute and its border box in absolute
// pixels.
struct Expected {
    const char* name;
    float left, top, width, height;
};

// Each test creates and shows the context itself, since one of them loads it from a file. TearDown
// counts on that having happened.
struct LayoutFixture : ::testing::Test {
    void TearDown() override {
        hide_context(context);
        destroy_context(context);
    }
    // Checks each named element's border box and that a point just inside
    // it hits that very element, or one of its children that covers it.
    void check(const std::vector<Expected>& table) {
        doc::Document* document = context.get_document();
        for (const Expected& row : table) {
            SCOPED_TRACE(row.name);
            doc::Element* element = document->get_element_by_id(row.name);
            // A failed ASSERT leaves only check(), not the test that called it, so the rows after
            // a missing element go unchecked while the test itself carries on.
            ASSERT_NE(element, nullptr);
            doc::Rect box = element->absolute_border_box();
            EXPECT_FLOAT_EQ(box.x, row.left);
            EXPECT_FLOAT_EQ(box.y, row.top);
            EXPECT_FLOAT_EQ(box.width, row.width);
            EXPECT_FLOAT_EQ(box.height, row.height);
            // One pixel in from the top left corner, so a row works only if nothing unrelated
            // covers that corner. For bar the point (1, 1) lies in its padding, where the hit is
            // bar itself and not a child.
            doc::Element* hit = main_context().element_at_point({row.left + 1, row.top + 1});
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(element->child_count() == 0 ? hit == element : element->is_ancestor_of(hit));
        }
    }
    ContextId context;
};

// Sets the id that check() searches for and returns the element, so it can wrap the creating call.
Element* named(Element* element, const char* name) {
    element->set_attribute("id", name);
    return element;
}

} // namespace

// Sizes in dp at 1 px per dp, so the expected numbers are the set ones.
TEST_F(LayoutFixture, ElementApiDocument) {
    context = create_context();
    show_context(context, "");
    context.open();
    Element* root = context.get_root_element();
    Element* bar = named(context.create_element<Element>(root, 0u, "div", false), "bar");
    bar->set_display(Display::Flex);
    bar->set_flex_direction(FlexDirection::Row);
    bar->set_height(100, Unit::Dp);
    bar->set_padding(10, Unit::Dp);
    bar->set_gap(20, Unit::Dp);
    Element* fixed = named(context.create_element<Element>(bar, 0u, "div", false), "fixed");
    fixed->set_width(200, Unit::Dp);
    fixed->set_flex(0, 0);
    Element* grow = named(context.create_element<Element>(bar, 0u, "div", false), "grow");
    // A basis of 0 with a grow factor of 1 makes this element take exactly the space the others
    // leave.
    grow->set_flex(1, 1, 0, Unit::Dp);
    Element* side = named(context.create_element<Element>(bar, 0u, "div", false), "side");
    side->set_width(10, Unit::Percent);
    side->set_flex(0, 0);

    Element* column = named(context.create_element<Element>(root, 0u, "div", false), "column");
    column->set_width(50, Unit::Percent);
    column->set_height(300, Unit::Px);
    column->set_border_width(5, Unit::Px);
    column->set_display(Display::Flex);
    column->set_flex_direction(FlexDirection::Column);
    // Pushes the child to the lower end: the column ends at 100 + 300 = 400, less 5 of border and
    // 40 of height gives 355. The border counts inside the width, so the child is 960 - 10 = 950
    // wide.
    column->set_justify_content(JustifyContent::FlexEnd);
    Element* bottom = named(context.create_element<Element>(column, 0u, "div", false), "bottom");
    bottom->set_height(40, Unit::Dp);

    Element* overlay = named(context.create_element<Element>(root, 0u, "div", false), "overlay");
    overlay->set_position(Position::Absolute);
    // Anchored to the far corner, so its place follows from the size of the view: 1920 - 300 =
    // 1620 and 1080 - 200 = 880.
    overlay->set_right(0, Unit::Dp);
    overlay->set_bottom(0, Unit::Dp);
    overlay->set_width(300, Unit::Dp);
    overlay->set_height(200, Unit::Dp);
    Element* centred = named(context.create_element<Element>(overlay, 0u, "div", false), "centred");
    centred->set_width(100, Unit::Dp);
    centred->set_height(50, Unit::Dp);
    // Auto margins on both sides share the free 300 - 100 = 200 equally, which puts the element at
    // 1620 + 100 = 1720.
    centred->set_margin_left_auto();
    centred->set_margin_right_auto();
    context.close();
    frame(context);

    // The flex bar is 1920 wide with 10 padding: content 1900, less the
    // fixed 200, the 10% (of 1900) side and two 20 gaps, leaves 1470.
    check({
        {"bar", 0, 0, 1920, 100},
        {"fixed", 10, 10, 200, 80},
        {"grow", 230, 10, 1470, 80},
        {"side", 1720, 10, 190, 80},
        {"column", 0, 100, 960, 300},
        {"bottom", 5, 355, 950, 40},
        {"overlay", 1620, 880, 300, 200},
        {"centred", 1720, 880, 100, 50},
    });
    // Right of the column, which ends at 960, and above the overlay, so only the document itself
    // is there to be hit.
    EXPECT_EQ(main_context().element_at_point({1000, 600}), context.get_document());
}

TEST_F(LayoutFixture, MarkupDocument) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dideveui_layout_test-" + std::to_string(::getpid()) + ".rml");
    {
        // The inner scope closes the stream, so the whole text is on disk before create_context()
        // reads it.
        std::ofstream out(file);
        out << R"(<head><style>
            .row { display: flex; height: 60px; }
            .cell { width: 25%; height: 100%; }
            #tall { position: absolute; left: 100px; top: 200px; width: 50px; height: 400px; }
        </style></head>
        <body style="width: 100%; height: 100%;">
            <div class="row" id="row"><div class="cell" id="one"></div><div class="cell" id="two"></div></div>
            <div id="tall"><div id="inner" style="margin-top: 30px; height: 20px;"></div></div>
        </body>)";
    }
    context = create_context(file);
    // The document has been loaded by now, so the file can go before the first frame.
    std::filesystem::remove(file);
    show_context(context, "");
    frame(context);
    // A cell is 25% of 1920, so 480. The inner element's top margin moves it to 200 + 30 = 230
    // without moving the absolutely placed parent.
    check({
        {"row", 0, 0, 1920, 60},
        {"one", 0, 0, 480, 60},
        {"two", 480, 0, 480, 60},
        {"tall", 100, 200, 50, 400},
        {"inner", 100, 230, 50, 20},
    });

    // Through toolkit elements wrapped around the loaded document's own.
    context.open();
    // A local wrapper around an element that the markup made. It goes at the end of the test body,
    // before TearDown destroys the document it points into.
    Element wrapper(ResourceId{0}, context.get_document()->get_element_by_id("two"));
    EXPECT_FLOAT_EQ(wrapper.get_absolute_left(), 480);
    EXPECT_FLOAT_EQ(wrapper.get_client_width(), 480);
    EXPECT_FLOAT_EQ(wrapper.get_dp_to_pixel_ratio(), 1);
    context.close();
}

// Markup set as an element's text becomes part of the same layout.
TEST_F(LayoutFixture, TextSetAsMarkup) {
    context = create_context();
    show_context(context, "");
    context.open();
    Element* holder = context.create_element<Element>(context.get_root_element(), 0u, "div", true);
    // The string is parsed as markup and not escaped, so the ids inside it can be found by
    // check(). The two blocks stack, the second starting at 25 where the first ends.
    holder->set_text_unsafe(R"(<div id="a" style="height: 25px;"></div><div id="b" style="height: 35px;"></div>)");
    context.close();
    frame(context);
    check({{"a", 0, 0, 1920, 25}, {"b", 0, 25, 1920, 35}});
}
