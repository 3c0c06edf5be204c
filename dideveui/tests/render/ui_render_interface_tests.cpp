/*
 * Draws small frames through the UI render interface on the test device and compares single pixels
 * with the colours expected there. drawFrame clears the target to the game colour, runs the given
 * lambda between the interface's start and end, then submits and reads the picture back, so draws
 * belong inside the lambda and pixel checks after it. The interface lives through all frames of a
 * test; the tests of buffer growth, empty sizes and target reuse rely on that and partly look at
 * its state through impl().
 */
#include "ui_render_fixture.hpp"

#include <document/context.hpp>
#include <document/document.hpp>
#include <document/font_engine.hpp>

#include <stb/stb_image_write.h>

namespace dideveui::test {
namespace {

constexpr Rgba red = {255, 0, 0, 255};
constexpr Rgba green = {0, 255, 0, 255};
constexpr Rgba yellow = {255, 255, 0, 255};
constexpr Rgba white = {255, 255, 255, 255};

std::vector<uint8_t> solid_pixels(uint32_t w, uint32_t h, Rgba colour) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < w * h; i++) {
        bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return bytes;
}

std::vector<uint8_t> png_of(uint32_t w, uint32_t h, Rgba colour) {
    const std::vector<uint8_t> pixels = solid_pixels(w, h, colour);
    std::vector<uint8_t> file;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            // Appends instead of assigning, so the file is complete however many pieces the writer
            // hands over.
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &file, int(w), int(h), 4, pixels.data(), int(w) * 4);
    return file;
}

TEST_F(UiRenderTest, DocumentWithTextABoxAndImagesIsDrawnOverTheGame) {
    // One image is queued as raw RGBA bytes and the other as an encoded PNG, so both ways in are
    // drawn. The names must match the src attributes in the markup below.
    ui->queue_image_from_bytes_rgba32("?/test/green", solid_pixels(16, 16, green), 16, 16);
    ui->queue_image_from_bytes_file("?/test/yellow", png_of(12, 12, yellow));
    // Declared before the context, which gets a pointer to it, so that the fonts outlive the
    // context.
    doc::FontEngine fonts;
    fonts.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    doc::Context context("ui", {width, height}, ui->get_rml_interface(), &fonts);
    doc::Document* document = context.load_document_from_memory(R"markup(
        <div style="position:absolute;left:10px;top:10px;width:40px;height:30px;background-color:#ff0000"></div>
        <img src="?/test/green" style="position:absolute;left:60px;top:10px"/>
        <img src="?/test/yellow" style="position:absolute;left:90px;top:10px"/>
        <div style="position:absolute;left:10px;top:60px;font-family:DejaVu Sans;font-size:32px;color:#ffffff">HH</div>
        <img src="?/test/never-queued" style="position:absolute;left:120px;top:80px;width:20px;height:20px"/>)markup");
    document->show();
    drawFrame([&] { context.render(); });

    EXPECT_EQ(pixel(5, 5), game_colour);
    // The probes sit on the edges. The box starts at 10 and is 40 by 30, so it covers x 10 to 49
    // and y 10 to 39, and x = 50 already shows the game. The images have no size in the markup and
    // take their own: 16 pixels from 60 end at 75, 12 from 90 end at 101.
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(49, 39), red);
    EXPECT_EQ(pixel(50, 25), game_colour);
    EXPECT_EQ(pixel(60, 10), green);
    EXPECT_EQ(pixel(75, 25), green);
    EXPECT_EQ(pixel(76, 25), game_colour);
    EXPECT_EQ(pixel(90, 10), yellow);
    EXPECT_EQ(pixel(101, 21), yellow);
    // An image nobody queued shows the game through it.
    EXPECT_EQ(pixel(130, 90), game_colour);

    // The text's glyphs cover some pixels fully in white.
    int white_pixels = 0;
    for (int y = 60; y < 110; y++) {
        for (int x = 10; x < 60; x++) {
            white_pixels += pixel(x, y) == white;
        }
    }
    // Only fully white pixels are counted, not the blended edges of the letters, so the limit asks
    // for solid strokes without fixing the exact glyph shapes.
    EXPECT_GT(white_pixels, 40);
}

TEST_F(UiRenderTest, ScissorAndTransformPlaceTheGeometry) {
    struct Probe {
        int x, y;
        Rgba colour;
    };
    struct Case {
        const char* name;
        bool scissor;
        std::array<int, 4> rect;
        std::vector<Probe> probes;
    };
    // A rectangle is x, y, width, height. {10, 20, 100, 50} therefore covers x 10 to 109 and y 20
    // to 69, and the probes take the last pixel inside and the first one outside. {-30, -40, 50,
    // 70} ends before x = 20 and y = 30, so 19, 29 is its last visible pixel. The first row also
    // sets a rectangle, which must have no effect while the scissor is off.
    const Case cases[] = {
        {"no scissor", false, {10, 20, 100, 50}, {{5, 5, red}, {150, 110, red}}},
        {"scissor",
         true,
         {10, 20, 100, 50},
         {{10, 20, red},
          {109, 69, red},
          {9, 20, game_colour},
          {10, 19, game_colour},
          {110, 69, game_colour},
          {109, 70, game_colour}}},
        // Rectangles hanging off the target are cut to it.
        {"scissor off the top left",
         true,
         {-30, -40, 50, 70},
         {{0, 0, red}, {19, 29, red}, {20, 29, game_colour}, {19, 30, game_colour}}},
        {"scissor off the bottom right",
         true,
         {140, 100, 500, 500},
         {{140, 100, red}, {159, 119, red}, {139, 119, game_colour}}},
        {"scissor wholly outside", true, {-50, 10, 20, 20}, {{0, 10, game_colour}, {5, 20, game_colour}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawFrame([&] {
            doc::RenderInterface* rml = ui->get_rml_interface();
            rml->enable_scissor_region(c.scissor);
            rml->set_scissor_region(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
            // The quad fills the whole target, so whatever stays in the game's colour was cut by
            // the scissor.
            quad(0, 0, width, height, red);
            rml->enable_scissor_region(false);
        });
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(pixel(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
        }
    }

    drawFrame([&] {
        doc::RenderInterface* rml = ui->get_rml_interface();
        const doc::Matrix4f moved = doc::Matrix4f::translation(100, 50);
        rml->set_transform(&moved);
        // Transform and translation add up: 100 + 5 and 50 + 5 put the left top corner at 105, 55,
        // and the last pixel is 114, 64.
        quad(0, 0, 10, 10, green, 0, {5, 5});
        // A null transform returns to untransformed drawing, so the next quad lands at the origin
        // and not at 100, 50.
        rml->set_transform(nullptr);
        quad(0, 0, 10, 10, red);
    });
    EXPECT_EQ(pixel(105, 55), green);
    EXPECT_EQ(pixel(114, 64), green);
    EXPECT_EQ(pixel(104, 54), game_colour);
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(pixel(9, 9), red);
}

TEST_F(UiRenderTest, GeometryOfTheSameStateDrawsEachPartInItsPlaceAndOrder) {
    // Four quads in one state, one after the other in the buffers, then one
    // with another translation: each quad's own vertices are drawn, and a
    // later quad covers an earlier one where they overlap.
    drawFrame([&] {
        quad(0, 0, 20, 20, red);
        quad(30, 0, 20, 20, green);
        quad(60, 0, 20, 20, red);
        // Overlaps the quad before it in x 70 to 79 and y 10 to 19. The probe at 75, 15 lies there
        // and must be green, while 65, 5 still shows the red one.
        quad(70, 10, 20, 20, green);
        // Only the translation moves this quad, to y 40 to 49, so 5, 45 is green and 5, 35 is not.
        quad(0, 0, 10, 10, green, 0, {0, 40});
    });
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(40, 10), green);
    EXPECT_EQ(pixel(65, 5), red);
    EXPECT_EQ(pixel(75, 15), green);
    EXPECT_EQ(pixel(85, 25), green);
    EXPECT_EQ(pixel(25, 10), game_colour);
    EXPECT_EQ(pixel(5, 45), green);
    EXPECT_EQ(pixel(5, 35), game_colour);
}

TEST_F(UiRenderTest, GrownBuffersKeepWhatWasAlreadyDrawnThisFrame) {
    drawFrame([&] {
        quad(0, 0, 20, 20, green);
        // 700 vertices (14000 bytes) do not fit the 10240 bytes left.
        std::vector<doc::Vertex> vertices(700, doc::Vertex{{0, 0}, {255, 0, 0, 255}, {0, 0}});
        // The four corners are vertices 0, 1, 2 and 699, so the quad comes out right only if the
        // data is in place up to its last vertex.
        vertices[0].position = {40, 40};
        vertices[1].position = {80, 40};
        vertices[2].position = {80, 80};
        vertices[699].position = {40, 80};
        const int indices[6] = {0, 1, 2, 0, 2, 699};
        ui->get_rml_interface()->render_geometry(vertices.data(), 700, indices, 6, 0, {});
        // The first quad took 4 vertices of 20 bytes, which is 80. The new capacity is the whole
        // need plus half: 14080 x 3 / 2 = 21120 bytes.
        EXPECT_EQ(impl().vertices().capacity, (80u + 14000u) * 3 / 2);
    });
    EXPECT_EQ(pixel(10, 10), green);
    EXPECT_EQ(pixel(60, 60), red);

    // The next frame starts at the start of the larger buffer.
    drawFrame([&] {
        quad(0, 0, 20, 20, red);
        // 80 bytes are this quad alone, so nothing of the previous frame is counted any more.
        EXPECT_EQ(impl().vertices().used, 80u);
    });
    EXPECT_EQ(pixel(10, 10), red);
}

TEST_F(UiRenderTest, ATextureReleasedDuringTheFrameStaysUntilTheFrameHasRun) {
    doc::RenderInterface* rml = ui->get_rml_interface();
    const std::vector<uint8_t> blue = solid_pixels(4, 4, {0, 0, 255, 255});
    drawFrame([&] {
        doc::TextureHandle handle = 0;
        // A failed ASSERT leaves only this lambda; drawFrame still ends and submits the frame.
        ASSERT_TRUE(rml->generate_texture(handle, blue.data(), {4, 4}));
        // White vertices leave the texture's colour as it is, so the probe has to be pure blue.
        quad(30, 30, 20, 20, white, handle);
        // The draw above is recorded but has not run yet.
        rml->release_texture(handle);
        // A repeated release of the same handle within the frame must not disturb the recorded
        // draw either.
        rml->release_texture(handle);
    });
    EXPECT_EQ(pixel(40, 40), (Rgba{0, 0, 255, 255}));
}

TEST_F(UiRenderTest, AZeroSizeTargetDrawsNothing) {
    // Only the size given to the UI is zero in one or both directions. The target keeps its full
    // size, so the frame can still be read back and shows the plain game picture.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, height}, std::pair{width, 0}}) {
        drawFrame(
            [&] {
                ui->get_rml_interface()->enable_scissor_region(true);
                ui->get_rml_interface()->set_scissor_region(0, 0, 10, 10);
                quad(0, 0, 50, 50, red);
                ui->get_rml_interface()->enable_scissor_region(false);
            },
            w, h);
        EXPECT_EQ(pixel(5, 5), game_colour);
    }
    // Drawing goes on once the window has a size again.
    drawFrame([&] { quad(0, 0, 50, 50, red); });
    EXPECT_EQ(pixel(5, 5), red);
}

TEST_F(UiRenderTest, TheSameFrameSizesAlternateWithoutNewTargets) {
    // With a single sample there is no multisampled target whose identity could be compared.
    if (impl().sample_count() < 2) {
        GTEST_SKIP() << "the device offers no 8-sample UI target";
    }
    drawFrame([&] { quad(0, 0, 10, 10, red); });
    // Kept only to compare addresses. The half-size frame must use another target, and going back
    // to the full size must find this one again instead of making a new one.
    const gpu::RenderTexture* first = impl().current_msaa_target();
    drawFrame([&] { quad(0, 0, 10, 10, red); }, width / 2, height / 2);
    EXPECT_NE(impl().current_msaa_target(), first);
    drawFrame([&] { quad(0, 0, 10, 10, green); });
    EXPECT_EQ(impl().current_msaa_target(), first);
    EXPECT_EQ(pixel(5, 5), green);
}

} // namespace
} // namespace dideveui::test
