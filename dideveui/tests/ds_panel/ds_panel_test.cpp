// The two-screen panel and its icon layer without a GPU: what reaches the
// documents, when the second screen is told to redraw, how the movers are
// written and which layer each screen shows. Every test starts with a
// fresh UI state and ends the UI, as the renderer does at its end.
#include "ds_panel_support.hpp"
#include "ui_state_internal.hpp"
#include "ui_test_support.hpp"

#include <dideveui/ui_render_hooks.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <document/context.hpp>
#include <document/document.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace dideveui;

// Three absolutely placed elements for movers 0 to 2; b0 starts 10 px from
// the left edge.
std::string movable_panel(const std::string& label) {
    return "<div id=\"b0\" style=\"position:absolute;left:10px;top:0;width:8px;height:8px;\">" + label +
           "</div><div id=\"b1\" style=\"position:absolute;width:8px;height:8px;\"></div>"
           "<div id=\"b2\" style=\"position:absolute;width:8px;height:8px;\"></div>";
}

doc::Element* layer_element(bool icons, const char* id) {
    std::lock_guard lock(ui_state_mutex);
    doc::Document* document = ds_layer_document_locked(icons);
    return document == nullptr ? nullptr : document->get_element_by_id(id);
}

std::optional<float> percent_of(const doc::Element* element, doc::PropertyId id) {
    const doc::Property* property = element->local_property(id);
    if (property == nullptr || property->unit != doc::Unit::Percent)
        return std::nullopt;
    return property->number();
}

class DsPanel : public testing::Test {
protected:
    void SetUp() override {
        dideveui_test::main_context();
        dideveui_test::start_ds_panel_ui();
    }

    void TearDown() override {
        deinit_hook();
        quarn_ds_panel_first = 0;
    }

    static void move(std::vector<DsMover> movers) { ds_panel_move(movers.data(), int(movers.size())); }
};

TEST_F(DsPanel, UnchangedMarkupReturnsAtOnceAndNewMarkupReplacesTheDocumentAndWakesTheSecondScreen) {
    ds_panel_set(movable_panel("first"));
    doc::Element* first = layer_element(false, "b0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dideveui_test::subtree_text(first), "first");
    EXPECT_EQ(first->owner_document()->owning_context()->name(), "ds");

    quarn_ds_second_dirty = 0;
    const uint32_t wakes = quarn_ds_ui_wakes.load();
    ds_panel_set(movable_panel("first"));
    EXPECT_EQ(layer_element(false, "b0"), first) << "the same markup left the document as it was";
    EXPECT_EQ(quarn_ds_second_dirty.load(), 0);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), wakes);

    ds_panel_set(movable_panel("second"));
    EXPECT_EQ(dideveui_test::subtree_text(layer_element(false, "b0")), "second");
    EXPECT_EQ(quarn_ds_second_dirty.load(), 1);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), wakes + 1);

    // The icon layer has a context of its own and marks the second screen
    // for redraw without waking it.
    quarn_ds_second_dirty = 0;
    ds_icons_set("<div id=\"b0\">icon</div>");
    doc::Element* icon = layer_element(true, "b0");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->owner_document()->owning_context()->name(), "ds_icons");
    EXPECT_EQ(quarn_ds_second_dirty.load(), 1);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), wakes + 1);
    EXPECT_EQ(dideveui_test::subtree_text(layer_element(false, "b0")), "second") << "the panel stays";
}

// Markup set before the UI exists (or before the renderer restarted the
// UI) is kept and shown by the next set call, even when the two-screen view
// sets the same markup again, as it does every frame.
TEST_F(DsPanel, MarkupSetWithoutTheUiReachesItsDocumentWhenSetAgainOnceTheUiExists) {
    deinit_hook();
    quarn_ds_second_dirty = 0;
    const uint32_t wakes = quarn_ds_ui_wakes.load();
    ds_panel_set(movable_panel("early"));
    ds_icons_set("<div id=\"b0\">early icon</div>");
    EXPECT_EQ(layer_element(false, "b0"), nullptr);
    EXPECT_EQ(layer_element(true, "b0"), nullptr);
    EXPECT_EQ(quarn_ds_second_dirty.load(), 0);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), wakes);

    dideveui_test::start_ui_state();
    ds_panel_set(movable_panel("early"));
    ds_icons_set("<div id=\"b0\">early icon</div>");
    ASSERT_NE(layer_element(false, "b0"), nullptr);
    EXPECT_EQ(dideveui_test::subtree_text(layer_element(false, "b0")), "early");
    ASSERT_NE(layer_element(true, "b0"), nullptr);
    EXPECT_EQ(dideveui_test::subtree_text(layer_element(true, "b0")), "early icon");
}

TEST_F(DsPanel, MoversPlaceShowAndHideTheirElementsAsFractionsOfTheScreen) {
    struct Case {
        DsMover mover;
        bool shown;
        std::optional<float> left;
        std::optional<float> top;
    };
    const Case cases[] = {
        {{true, 0.25f, 0.5f}, true, 25.0f, 50.0f},
        {{false, 0.75f, 0.75f}, false, std::nullopt, std::nullopt},
        {{true, 0.375f, 0.0f}, true, 37.5f, 0.0f},
    };
    ds_panel_set(movable_panel("placed"));
    std::vector<DsMover> movers;
    for (const Case& c : cases)
        movers.push_back(c.mover);
    // A mover without an element is passed over.
    movers.push_back({true, 0.5f, 0.5f});
    move(movers);
    ds_draw_hook(nullptr, nullptr);

    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        const doc::Element* element = layer_element(false, ("b" + std::to_string(i)).c_str());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->is_visible(), cases[i].shown);
        EXPECT_EQ(percent_of(element, doc::PropertyId::Left), cases[i].left);
        EXPECT_EQ(percent_of(element, doc::PropertyId::Top), cases[i].top);
    }
    // Laid out without a frame, the panel keeps its first size, 640 x 480.
    const doc::Element* first = layer_element(false, "b0");
    EXPECT_FLOAT_EQ(first->absolute_left(), 160.0f);
    EXPECT_FLOAT_EQ(first->absolute_top(), 240.0f);
}

TEST_F(DsPanel, OnlyChangedMoversAreWrittenAgainAndNewPanelMarkupDropsThem) {
    ds_panel_set(movable_panel("one"));
    move({{true, 0.5f, 0.5f}, {true, 0.25f, 0.25f}});
    ds_draw_hook(nullptr, nullptr);
    doc::Element* b0 = layer_element(false, "b0");
    doc::Element* b1 = layer_element(false, "b1");
    // Changes made in the document behind the movers' back show which
    // movers the next draw writes.
    b0->set_property("left", "1px");
    b1->set_property("left", "1px");
    move({{true, 0.5f, 0.5f}, {true, 0.75f, 0.25f}});
    ds_draw_hook(nullptr, nullptr);
    EXPECT_EQ(percent_of(b0, doc::PropertyId::Left), std::nullopt) << "an unchanged mover is not written";
    EXPECT_EQ(percent_of(b1, doc::PropertyId::Left), 75.0f);

    // New icon markup keeps the movers but has every one written again.
    ds_icons_set("<div id=\"b0\"></div>");
    ds_draw_hook(nullptr, nullptr);
    EXPECT_EQ(percent_of(b0, doc::PropertyId::Left), 50.0f);

    // New panel markup drops them: its elements keep their own layout until
    // the next move.
    ds_panel_set(movable_panel("two"));
    ds_draw_hook(nullptr, nullptr);
    b0 = layer_element(false, "b0");
    EXPECT_EQ(percent_of(b0, doc::PropertyId::Left), std::nullopt);
    EXPECT_FLOAT_EQ(b0->absolute_left(), 10.0f);
    move({{true, 0.5f, 0.5f}});
    ds_draw_hook(nullptr, nullptr);
    EXPECT_EQ(percent_of(b0, doc::PropertyId::Left), 50.0f);

    // After new markup every mover is written, a hidden one at the left top
    // corner too.
    ds_panel_set(movable_panel("three"));
    move({{false, 0.0f, 0.0f}, {true, 0.5f, 0.5f}});
    ds_draw_hook(nullptr, nullptr);
    EXPECT_FALSE(layer_element(false, "b0")->is_visible());
}

TEST_F(DsPanel, OnlyHiddenMoversLeaveTheSecondScreenUntouched) {
    ds_panel_set(movable_panel("hidden"));
    move({{false, 0.5f, 0.5f}, {false, 0.5f, 0.5f}});
    ds_draw_hook(nullptr, nullptr);
    EXPECT_TRUE(layer_element(false, "b0")->is_visible());
    EXPECT_TRUE(layer_element(false, "b1")->is_visible());
}

TEST_F(DsPanel, WithThePanelOnTheMainScreenTheSecondShowsOnlyTheIconLayer) {
    ds_panel_set(movable_panel("main"));
    quarn_ds_panel_first = 1;
    move({{true, 0.5f, 0.5f}});
    ds_draw_hook(nullptr, nullptr);
    EXPECT_EQ(percent_of(layer_element(false, "b0"), doc::PropertyId::Left), std::nullopt)
        << "without an icon layer the second screen draws nothing";

    // The main draw lays the panel out at the main screen's size although
    // no UI context is shown.
    draw_hook(nullptr, nullptr);
    const doc::Element* b0 = layer_element(false, "b0");
    EXPECT_EQ(b0->owner_document()->owning_context()->dimensions(), dideveui_test::main_context().dimensions());

    ds_icons_set(movable_panel("icons"));
    ds_draw_hook(nullptr, nullptr);
    EXPECT_EQ(percent_of(layer_element(true, "b0"), doc::PropertyId::Left), 50.0f);
    EXPECT_EQ(percent_of(layer_element(false, "b0"), doc::PropertyId::Left), std::nullopt);
}

TEST_F(DsPanel, TheUiEndForgetsBothLayersAndTheSecondScreenHook) {
    quarn_ds_second_hook = ds_draw_hook;
    ds_panel_set(movable_panel("end"));
    ds_icons_set("<div id=\"b0\"></div>");
    deinit_hook();
    EXPECT_EQ(quarn_ds_second_hook.load(), nullptr);
    EXPECT_EQ(layer_element(false, "b0"), nullptr);
    EXPECT_EQ(layer_element(true, "b0"), nullptr);
    ds_draw_hook(nullptr, nullptr);
}

} // namespace
