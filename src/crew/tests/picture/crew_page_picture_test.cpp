// The crew page drawn on the GPU as the present thread draws the UI over the
// game's picture: the offense page of the team the game asks for, read back
// and compared with a stored reference. VELMOR_WRITE_REFERENCE, when set,
// names a file the picture drawn is written to.
#include "crew_page_fixture.hpp"
#include "crew_page_state.hpp"
#include "ds_panel_support.hpp"
#include "picture_compare.hpp"
#include "ui_render_fixture.hpp"
#include "ui_state_internal.hpp"

#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_state.hpp>

#include <document/context.hpp>
#include <document/font_engine.hpp>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// The page at a size where its text is drawn at half its full-screen size.
constexpr int picture_width = 960;
constexpr int picture_height = 540;

// The UI's faces as the program registers them: Inter as the primary
// family, the headings' condensed italic face and the button glyphs.
void load_fonts() {
    static const bool loaded = [] {
        doc::FontEngine& fonts = *dideveui::main_document_context().font_engine();
        fonts.load_face(CREW_PICTURE_PROMPT_FONT);
        fonts.load_face(CREW_PICTURE_INTER_FONT, false, "Inter Variable");
        fonts.set_default_family("Inter Variable");
        fonts.load_face(CREW_PICTURE_DISPLAY_FONT);
        dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
        return true;
    }();
    (void)loaded;
}

class CrewPagePicture : public dideveui::test::UiRenderTest {
protected:
    struct Page : crew_test::CrewPageTest {
        void TestBody() override {}
        using CrewPageTest::open;
        using CrewPageTest::tick;
        using CrewPageTest::resources;
    };

    CrewPagePicture() {
        width = picture_width;
        height = picture_height;
    }

    void SetUp() override {
        UiRenderTest::SetUp();
        dideveui::ui_render_interface().init(renderInterface->get(), device.get());
        dideveui::main_document_context().set_render_interface(
            dideveui::ui_render_interface().get_rml_interface());
        load_fonts();
        page.emplace();
        // The kit's pictures (the panel's frame, the rule under the
        // heading) from the folder the program ships them in.
        std::filesystem::create_directories(page->resources() / "assets");
        std::filesystem::create_directory_symlink(CREW_PICTURE_KIT_PICTURES, page->resources() / "assets" / "ui");
        // The UI's draw looks for the Settings window, made once the
        // settings tabs (the crews' Rules tab among them) are all known.
        dideveui_test::start_ds_panel_ui();
    }

    void TearDown() override {
        page.reset();
        dideveui::deinit_hook();
        UiRenderTest::TearDown();
    }

    // A frame of every shown context over the game's picture, as RGB.
    velmor_test::WindowPixels draw() {
        drawOverGame([&] { dideveui::draw_hook(list.get(), framebuffer.get()); });
        velmor_test::WindowPixels shown;
        shown.width = uint32_t(width);
        shown.height = uint32_t(height);
        for (const dideveui::test::Rgba& p : pixels)
            shown.rgb.insert(shown.rgb.end(), {p.r, p.g, p.b});
        return shown;
    }

    std::optional<Page> page;
};

TEST_F(CrewPagePicture, TheOffensePageShowsTheTeamsCardsAsTheReference) {
    page->open(0x1);
    // The first frame sizes the UI to the picture; the cards then show
    // their faces once the headshot workers have answered (no image
    // service here: each player's portrait).
    draw();
    ASSERT_TRUE(content_test::wait_until([&] {
        page->tick();
        return quarn::crew::pv.waiting_faces.empty();
    }));
    const velmor_test::WindowPixels shown = draw();

    if (const char* rewrite = std::getenv("VELMOR_WRITE_REFERENCE"))
        stbi_write_png(rewrite, width, height, 3, shown.rgb.data(), width * 3);
    int reference_width = 0;
    int reference_height = 0;
    int channels = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> reference(
        stbi_load(CREW_PAGE_REFERENCE, &reference_width, &reference_height, &channels, 3), stbi_image_free);
    ASSERT_NE(reference, nullptr) << "no reference picture";
    const quarn_test::Comparison comparison =
        quarn_test::compare(shown, reference.get(), reference_width, reference_height);
    EXPECT_TRUE(comparison.same_size) << reference_width << " x " << reference_height;
    EXPECT_LE(comparison.differing, quarn_test::differing_blocks_allowed);
    if (HasFailure()) {
        const std::filesystem::path written = std::filesystem::temp_directory_path() / "crew_offense_shown.png";
        stbi_write_png(written.c_str(), width, height, 3, shown.rgb.data(), width * 3);
        ADD_FAILURE() << "the page as drawn is in " << written;
    }
}

} // namespace
