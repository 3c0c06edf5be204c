// The two-screen panel drawn on the GPU: on the second screen where its
// movers put its elements, nothing there while the panel sits on the main
// screen without an icon layer, and on the main screen under the main UI.
#include "ds_panel_support.hpp"
#include "ui_render_fixture.hpp"
#include "ui_state_internal.hpp"

#include <dideveui/ui_render_hooks.hpp>

#include <document/context.hpp>
#include <document/document.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dideveui;
using dideveui::test::game_colour;
using dideveui::test::Rgba;
using dideveui::test::UiRenderTest;

constexpr Rgba red = {255, 0, 0, 255};
constexpr Rgba green = {0, 255, 0, 255};
constexpr Rgba blue = {0, 0, 255, 255};

// A square of the colour, a quarter of the screen wide and high, at the
// left top corner until a mover places it.
std::string square(const char* colour, int serial) {
    return "<div id=\"b0\" class=\"case" + std::to_string(serial) +
           "\" style=\"position:absolute;left:0;top:0;width:25%;height:25%;background-color:" + colour + ";\"></div>";
}

class DsPanelRender : public UiRenderTest {
protected:
    void SetUp() override {
        UiRenderTest::SetUp();
        ui_render_interface().init(renderInterface->get(), device.get());
        main_document_context().set_render_interface(ui_render_interface().get_rml_interface());
        dideveui_test::start_ds_panel_ui();
    }

    void TearDown() override {
        deinit_hook();
        quarn_ds_panel_first = 0;
        UiRenderTest::TearDown();
    }

    void expect_colour(int x, int y, Rgba expected) {
        const Rgba shown = pixel(x, y);
        EXPECT_EQ((Rgba{shown.r, shown.g, shown.b, 255}), expected) << "at " << x << ", " << y;
    }

    void draw_second_screen() {
        drawOverGame([&] { ds_draw_hook(list.get(), framebuffer.get()); });
    }
};

TEST_F(DsPanelRender, TheSecondScreenShowsThePanelWhereItsMoversPutIt) {
    struct Case {
        std::vector<DsMover> movers;
        Rgba left_top;
        Rgba middle;
    };
    const Case cases[] = {
        {{}, red, game_colour},
        {{{true, 0.5f, 0.5f}}, game_colour, red},
        {{{false, 0.5f, 0.5f}}, game_colour, game_colour},
        {{{true, 0.5f, 0.5f}, {false, 0.0f, 0.0f}}, game_colour, red},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(serial);
        ds_panel_set(square("#ff0000", serial++));
        ds_panel_move(c.movers.data(), int(c.movers.size()));
        draw_second_screen();
        expect_colour(10, 10, c.left_top);
        expect_colour(width / 2 + 10, height / 2 + 10, c.middle);
        expect_colour(width - 5, height - 5, game_colour);
    }
}

// The panels are written for a UI library without border styles: a width
// and a colour make a border, as on the main screen.
TEST_F(DsPanelRender, ABorderOfAWidthAndAColourIsDrawn) {
    ds_panel_set("<div style=\"position:absolute;left:10%;top:10%;width:50%;height:50%;border-width:90dp;"
                 "border-color:#00ff00;\"></div>");
    draw_second_screen();
    expect_colour(width / 10 + 3, height / 10 + 3, green);
    expect_colour(width / 10 + 3, height * 35 / 100, green);
    expect_colour(width * 35 / 100, height * 35 / 100, game_colour);
}

TEST_F(DsPanelRender, ThePanelOnTheMainScreenLiesUnderTheMainUiAndTheSecondShowsTheIconLayer) {
    quarn_ds_panel_first = 1;
    ds_panel_set(square("#ff0000", 0));
    draw_second_screen();
    expect_colour(10, 10, game_colour);

    // A main UI document covering the panel's left top corner.
    doc::Document* cover = nullptr;
    {
        std::lock_guard lock(ui_state_mutex);
        cover = main_document_context().load_document_from_memory(
            "<div style=\"position:absolute;left:0;top:0;width:10%;height:10%;background-color:#00ff00;\"></div>");
        cover->show();
    }
    drawOverGame([&] { draw_hook(list.get(), framebuffer.get()); });
    expect_colour(5, 5, green);
    expect_colour(30, 20, red);
    expect_colour(width / 2 + 10, height / 2 + 10, game_colour);
    {
        std::lock_guard lock(ui_state_mutex);
        main_document_context().unload_document(cover);
    }

    ds_icons_set(square("#0000ff", 1));
    draw_second_screen();
    expect_colour(10, 10, blue);
}

} // namespace
