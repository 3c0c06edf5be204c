// The crew page and the all-star banner drawn on the GPU as the present
// thread draws the UI over the game's picture, read back and compared with
// stored references. VELMOR_WRITE_REFERENCE, when set, names a folder the
// pictures drawn are written to under their references' names.
#include "banner_support.hpp"
#include "crew_page_fixture.hpp"
#include "crew_page_state.hpp"
#include "ds_panel_support.hpp"
#include "faces.hpp"
#include "picture_compare.hpp"
#include "probowl_meta.hpp"
#include "ui_render_fixture.hpp"
#include "ui_state_internal.hpp"

#include <dideveui/ui_element.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_state.hpp>

#include <document/context.hpp>
#include <document/font_engine.hpp>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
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

// A picture as close to the reference of that name as the comparison
// allows, with what was drawn written to the temporary folder when not.
void expect_like_reference(const velmor_test::WindowPixels& shown, const std::string& name) {
    const auto write = [&](const std::filesystem::path& file) {
        stbi_write_png(file.c_str(), int(shown.width), int(shown.height), 3, shown.rgb.data(), int(shown.width) * 3);
    };
    if (const char* folder = std::getenv("VELMOR_WRITE_REFERENCE"))
        write(std::filesystem::path(folder) / name);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::string file = std::string(CREW_PICTURE_REFERENCES) + "/" + name;
    std::unique_ptr<uint8_t, void (*)(void*)> reference(stbi_load(file.c_str(), &width, &height, &channels, 3),
                                                        stbi_image_free);
    ASSERT_NE(reference, nullptr) << "no reference picture " << file;
    const quarn_test::Comparison comparison = quarn_test::compare(shown, reference.get(), width, height);
    EXPECT_TRUE(comparison.same_size) << "drawn " << shown.width << " x " << shown.height << ", reference " << width
                                      << " x " << height;
    EXPECT_LE(comparison.differing, quarn_test::differing_blocks_allowed) << name;
    if (testing::Test::HasFailure()) {
        const std::filesystem::path drawn = std::filesystem::temp_directory_path() / ("drawn_" + name);
        write(drawn);
        ADD_FAILURE() << "the picture as drawn is in " << drawn;
    }
}

class CrewPagePicture : public dideveui::test::UiRenderTest {
protected:
    // The crew page tests' app folder, rosters and team-select RAM, held
    // by this GPU test for its length.
    struct Page : crew_test::CrewPageTest {
        void TestBody() override {}
        using CrewPageTest::crews_path;
        using CrewPageTest::forget_store;
        using CrewPageTest::open;
        using CrewPageTest::players;
        using CrewPageTest::resources;
        using CrewPageTest::tick;
    };

    CrewPagePicture() {
        width = picture_width;
        height = picture_height;
    }

    void SetUp() override {
        UiRenderTest::SetUp();
        dideveui::ui_render_interface().init(renderInterface->get(), device.get());
        dideveui::main_document_context().set_render_interface(dideveui::ui_render_interface().get_rml_interface());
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

    expect_like_reference(shown, "crew_offense_reference.png");
}

TEST_F(CrewPagePicture, OneSideOfTheAllStarBannerShowsItsCodeUniformsAndFaces) {
    // Players of their own: a face the other test queued keeps its picture
    // for the rest of the run.
    page->players({{"vq1", crew_test::roster_player("Marlowe", "QB", "1", 9)},
                   {"vr1", crew_test::roster_player("Okafor", "RB", "1", 22)},
                   {"vw1", crew_test::roster_player("Pettibone", "WR", "1", 11)}});
    content_test::write_text(page->crews_path(), R"({"PRO_LEFT":{"3":"vq1","4":"vr1","5":"gone","6":"vw1"}})");
    page->forget_store();
    // A stored uniform choice below zero still names a mode: the last.
    quarn::crew::save_meta("PRO_LEFT", {"NYX", -1});
    // The quarterback's headshot came in: a picture of its own, green over
    // orange; the others have none on hand and show their frames.
    std::vector<uint8_t> headshot(size_t(96) * 70 * 4);
    for (size_t i = 0; i < headshot.size(); i += 4) {
        const bool top = i < headshot.size() / 2;
        headshot[i] = top ? 40 : 240;
        headshot[i + 1] = top ? 200 : 140;
        headshot[i + 2] = top ? 60 : 20;
        headshot[i + 3] = 255;
    }
    dideveui::queue_image_from_bytes_rgba32(quarn::crew::face_src("vq1"), headshot, 96, 70);
    dideveui::Element* root = crew_test::build_banner("vq1", 1);
    dideveui::show_context(quarn::crew::vs_ctx, "");
    draw();
    const velmor_test::WindowPixels whole = draw();
    const doc::Rect box = root->get_children().at(0)->get_base()->absolute_border_box();
    dideveui::hide_context(quarn::crew::vs_ctx);
    dideveui::destroy_context(quarn::crew::vs_ctx);
    quarn::crew::vs_ctx = {};
    quarn::crew::faces_queued.erase("vq1");

    // The side's column, cut from the frame.
    velmor_test::WindowPixels side;
    const uint32_t left = uint32_t(box.x);
    const uint32_t top = uint32_t(box.y);
    side.width = std::min(uint32_t(box.width), whole.width - left);
    side.height = std::min(uint32_t(box.height), whole.height - top);
    for (uint32_t y = top; y < top + side.height; y++) {
        const auto row = whole.rgb.begin() + std::ptrdiff_t((size_t(y) * whole.width + left) * 3);
        side.rgb.insert(side.rgb.end(), row, row + std::ptrdiff_t(side.width * 3));
    }
    expect_like_reference(side, "crew_banner_side_reference.png");
}

} // namespace
