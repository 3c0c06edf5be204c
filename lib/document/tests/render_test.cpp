/*
 * Loads small documents into a Context, shows and renders them, then checks what reached the
 * render interface. Some tests draw real pixels through a software rasteriser and compare colours;
 * the others use a recorder that keeps batches of vertices with their scissor, transform and
 * texture, so exact geometry can be checked without fonts. Layout and drawing results are read
 * after render, and a change made to the context afterwards shows once render runs again. The
 * render interface is declared before the context in each test, so it is destroyed after the
 * context that points to it.
 */
#include "document/context.hpp"
#include "document_test_support.hpp"
#include "software_rasteriser.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace doc {
namespace {

// One page that puts many features into a single image: flex rows, a checked box, a text input, a
// select, a rotated badge, half opacity and a scrolling list. The list overflows on purpose: four
// items of 24px plus a 1px bottom border need 100px, while the list is 60px high, so the scrollbar
// rules come into play. The ?swatch image is answered by the rasteriser's own checker pattern, so
// no image file is needed. Changing this markup or its styles means the reference image must be
// written again.
constexpr const char* settings_markup = R"markup(
<head><style>
body { font-family: "DejaVu Sans"; font-size: 14px; color: #e8e8f0; background-color: #1c1e26; padding: 12px; }
.title { font-size: 22px; font-weight: bold; margin-bottom: 8px; }
.panel { background-color: #2a2d3a; border: 2px solid #4a5070; border-radius: 8px; padding: 10px; }
.row { display: flex; align-items: center; justify-content: space-between; height: 32px; column-gap: 8px; }
.row:hover { background-color: #353a4c; }
.label { flex: 1; }
input.checkbox { width: 16px; height: 16px; border: 2px solid #8890b0; border-radius: 3px; }
input.checkbox:checked { background-color: #5fb870; }
input.text { width: 120px; height: 20px; background-color: #14151b; border-radius: 4px; padding: 2px 4px; }
select { width: 110px; height: 22px; border: 1px solid #6a70a0; border-radius: 4px; }
selectvalue { padding-left: 4px; }
.list { height: 60px; overflow-y: auto; margin-top: 6px; }
.item { height: 24px; border-bottom: 1px solid #3a3f55; }
.badge { position: absolute; right: 18px; top: 14px; width: 40px; height: 18px; background-color: #c05050;
         transform: rotate(-8deg); border-radius: 9px; text-align: center; font-size: 11px; }
.swatch { width: 24px; height: 24px; decorator: image(?swatch); border-radius: 2px; }
.faded { opacity: 0.5; }
scrollbarvertical sliderbar { background-color: #8890b0; border-radius: 3px; }
scrollbarvertical { width: 6px; }
</style></head>
<body>
  <div class="title">Settings</div>
  <div class="badge">NEW</div>
  <div class="panel">
    <div class="row"><span class="label">Show frame rate</span><input type="checkbox" checked/></div>
    <div class="row"><span class="label">Profile name</span><input type="text" value="Player &amp; one"/></div>
    <div class="row"><span class="label">Language</span><select><option value="en">English</option><option value="de">Deutsch</option></select></div>
    <div class="row faded"><span class="label">Texture pack</span><div class="swatch"></div></div>
    <div class="list"><div class="item">First entry</div><div class="item">Second entry</div><div class="item">Third entry</div><div class="item">Fourth entry</div></div>
  </div>
</body>)markup";

// Renders the settings page with real fonts and compares it with a stored PNG by mean tile colour,
// so a visible change in layout or painting fails even where no other check names it.
TEST(RenderTest, SettingsDocumentMatchesTheReferenceImage) {
    auto fonts = test::make_fonts();
    test::SoftwareRasteriser rasteriser(320, 260);
    Context context("render", {320, 260}, &rasteriser, fonts.get());
    Document* document = context.load_document_from_memory(settings_markup);
    document->show();
    context.render();

    // DOCUMENT_TEST_DATA must be a string literal set by the build, as it is used here as the
    // directory of the stored image.
    std::string reference = std::string(DOCUMENT_TEST_DATA) + "/settings_reference.png";
    // With this variable set, the current output replaces the reference. The comparison below then
    // reads back the pixels just written, so such a run says nothing about correctness; look at
    // the new image before keeping it.
    if (std::getenv("DOCUMENT_UPDATE_REFERENCE")) {
        // The last argument is the stride in bytes: 320 pixels of 4 bytes give 1280 per row, with
        // no padding between rows.
        stbi_write_png(reference.c_str(), rasteriser.width(), rasteriser.height(), 4, rasteriser.pixels().data(),
                       rasteriser.width() * 4);
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds, which matches the rasteriser's
    // layout; channels receives the file's own count and is not used.
    stbi_uc* expected = stbi_load(reference.c_str(), &width, &height, &channels, 4);
    ASSERT_TRUE(expected) << "missing " << reference;
    // Both sizes must match before the loops run, because a single offset computed from width
    // indexes both buffers.
    ASSERT_EQ(width, rasteriser.width());
    ASSERT_EQ(height, rasteriser.height());
    // Compared tile by tile: small differences in glyph rasterisation between
    // FreeType builds move a 16x16 tile's mean colour by a level or two, while
    // a moved box or a widget that lost its colour (an unchecked box, a
    // missing badge, an input without its background) moves some tile's mean
    // by far more than the limit.
    constexpr int tile = 16;
    // In colour levels per pixel, averaged over a tile. In a full tile of 256 pixels, 16 pixels
    // that are off by 100 levels give 6.25 and fail, while 15 such pixels give 5.86 and pass.
    constexpr double limit = 6.0;
    const uint8_t* actual = rasteriser.pixels().data();
    std::vector<std::string> differing;
    // Tiles at the right and bottom edges may be cut short. With 320x260 there are 20 full
    // columns, but the 17th row starts at 256 and is 4 pixels high, so the inner loops stop at the
    // image edge.
    for (int top = 0; top < height; top += tile) {
        for (int left = 0; left < width; left += tile) {
            double sums[2][4] = {};
            int pixels = 0;
            for (int y = top; y < std::min(top + tile, height); ++y) {
                for (int x = left; x < std::min(left + tile, width); ++x) {
                    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
                    for (int channel = 0; channel < 4; ++channel) {
                        sums[0][channel] += expected[at + channel];
                        sums[1][channel] += actual[at + channel];
                    }
                    // Counted rather than assumed to be 256, so a cut tile of 16x4 is divided by
                    // 64 and is judged by the same limit as a full one.
                    ++pixels;
                }
            }
            for (int channel = 0; channel < 4; ++channel) {
                // The sums are subtracted before the absolute value is taken, so differences of
                // opposite sign inside a tile cancel out. A glyph edge that moves by a pixel
                // within its tile therefore costs little.
                if (std::abs(sums[0][channel] - sums[1][channel]) / pixels > limit) {
                    differing.push_back(std::to_string(left) + "," + std::to_string(top));
                    // One channel over the limit is enough; leaving here lists a tile once, so the
                    // count in the message is a count of tiles.
                    break;
                }
            }
        }
    }
    stbi_image_free(expected);
    EXPECT_TRUE(differing.empty()) << differing.size() << " tiles differ, the first at "
                                   << (differing.empty() ? "" : differing.front());
}

// Checks paint order and the state recorded with each batch, then that a texture can be released
// by name and together with the others. The batch indices used below follow the paint order of the
// elements in the markup, so adding or moving an element shifts them.
TEST(RenderTest, DrawingUsesScissorsTransformsOpacityAndNamedTextures) {
    test::RecordingRenderInterface recorder;
    // Gives the recorder a 16x16 image under this name. No entry is made for missing.png, so
    // loading that one fails.
    recorder.images["?gear"] = {16, 16};
    Context context("render", {200, 200}, &recorder, nullptr);
    Document* document = context.load_document_from_memory(R"markup(
        <div id="clip" style="width:50px;height:40px;overflow:hidden;background-color:#ff0000">
          <div style="height:100px;background-color:#00ff0080;opacity:0.5"></div></div>
        <div style="width:10px;height:10px;transform:translate(5px, 6px);background-color:#0000ff"></div>
        <img src="?gear"/><img src="missing.png"/>
        <div style="position:absolute;left:0;top:0;width:5px;height:5px;background-color:#ffffff;z-index:-1"></div>)markup");
    {
        // The log is opened after loading, so the warning about the missing image has to come from
        // show or render.
        test::WarningLog log;
        document->show();
        context.render();
        EXPECT_TRUE(log.contains("missing.png"));
    }
    // Negative z-index first, then the clipped box and its child.
    ASSERT_GE(recorder.batches.size(), 5u);
    // The white box comes last in the markup but is painted first because of its z-index of -1.
    EXPECT_EQ(recorder.batches[0].vertices[0].colour, (Color{255, 255, 255, 255}));
    EXPECT_EQ(recorder.batches[1].vertices[0].colour, (Color{255, 0, 0, 255}));
    // overflow:hidden clips the content of a box, not its own background, so the scissor is off
    // here and on for the child in the next batch.
    EXPECT_FALSE(recorder.batches[1].scissor_enabled);
    const auto& child = recorder.batches[2];
    EXPECT_TRUE(child.scissor_enabled);
    EXPECT_EQ(child.scissor, (Rect{0, 0, 50, 40}));
    // The colour's alpha of 0x80 is 128, and the opacity of 0.5 halves it to 64 in the vertices
    // themselves.
    EXPECT_EQ(child.vertices[0].colour, (Color{0, 255, 0, 64}));
    const auto& moved = recorder.batches[3];
    ASSERT_TRUE(moved.transform);
    // The box is laid out at (0, 40), below the 40px clip box. translate(5px, 6px) takes that
    // corner to (5, 46) through the batch's transform.
    EXPECT_EQ(moved.transform->transform_point({0, 40}), (Vector2f{5, 46}));
    const auto& image = recorder.batches[4];
    ASSERT_NE(image.texture, 0u);
    // Recorder handles count from 1 and 0 means untextured, hence the assertion above and the
    // minus one here.
    EXPECT_EQ(recorder.textures.at(image.texture - 1).source, "?gear");
    // The bottom right corner of the image: 40 for the clip box, 10 for the moved box and 16 for
    // the image give 66. The translation adds nothing, as a transform does not move the content
    // that follows.
    EXPECT_EQ(image.vertices[2].position, (Vector2f{16, 66}));
    // Exactly five: the image that failed to load adds no batch.
    EXPECT_EQ(recorder.batches.size(), 5u);
    TextureHandle gear = image.texture;
    context.release_texture("?gear");
    EXPECT_TRUE(recorder.textures.at(gear - 1).released);
    // Drawing again after the release must leave ?gear as the newest texture entry, which
    // release_textures then has to mark as released.
    context.render();
    ASSERT_EQ(recorder.textures.back().source, "?gear");
    context.release_textures();
    EXPECT_TRUE(recorder.textures.back().released);
}

// A border width without a style neither draws nor takes room. The second box shows both halves of
// that: the single batch is its own, and its position shows what the first box occupied.
TEST(RenderTest, BordersAreDrawnOnlyWithABorderStyle) {
    test::RecordingRenderInterface recorder;
    Context context("render", {100, 100}, &recorder, nullptr);
    Document* document = context.load_document_from_memory(
        R"(<div style="width:10px;height:10px;border-width:4px;border-color:#ff0000"></div>
           <div style="width:10px;height:10px;border:4px solid #00ff00"></div>)");
    document->show();
    context.render();
    ASSERT_EQ(recorder.batches.size(), 1u);
    // Starting from reversed extremes lets the first vertex replace both values.
    float top = 1e9f, bottom = -1e9f;
    for (const Vertex& vertex : recorder.batches[0].vertices) {
        EXPECT_EQ(vertex.colour, (Color{0, 255, 0, 255}));
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    // The first box is just its 10px height, so the second border starts at 10. It ends at 10 + 4
    // + 10 + 4 = 28. Had the first border taken room, the top would be 18.
    EXPECT_FLOAT_EQ(top, 10);
    EXPECT_FLOAT_EQ(bottom, 28);
}

// Renders the same document under both border models. Neither box names a style, so the default
// model draws nothing, and the width-only model must draw both.
TEST(RenderTest, UnderTheWidthOnlyModelABorderWidthAloneDrawsAndTakesRoom) {
    test::RecordingRenderInterface recorder;
    Context context("render", {100, 100}, &recorder, nullptr);
    Document* document = context.load_document_from_memory(
        R"(<div id="plain" style="width:10px;height:10px;border-width:4px;border-color:#ff0000"></div>
           <div id="shorthand" style="width:10px;height:10px;border:2px #00ff00"></div>)");
    document->show();
    context.render();
    EXPECT_TRUE(recorder.batches.empty());
    EXPECT_FLOAT_EQ(document->get_element_by_id("plain")->offset_height(), 10);

    // The model is switched on a document that is already laid out, so the next render has to
    // recompute sizes as well as painting, without the markup being loaded again.
    context.set_border_model(BorderModel::WidthOnly);
    context.render();
    // 4 + 10 + 4, then 2 + 10 + 2 below it.
    EXPECT_FLOAT_EQ(document->get_element_by_id("plain")->offset_height(), 18);
    EXPECT_FLOAT_EQ(document->get_element_by_id("shorthand")->offset_top(), 18);
    EXPECT_FLOAT_EQ(document->get_element_by_id("shorthand")->offset_height(), 14);
    std::set<std::array<uint8_t, 4>> colours;
    for (const auto& batch : recorder.batches)
        for (const Vertex& vertex : batch.vertices)
            colours.insert({vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a});
    // The boxes have no background, so the colours can only come from their borders. Comparing the
    // whole set also fails on an unexpected extra colour.
    EXPECT_EQ(colours, (std::set<std::array<uint8_t, 4>>{{255, 0, 0, 255}, {0, 255, 0, 255}}));
}

// Uses an SVG with a natural size of 20x10 in a box 40px wide, so that drawing it at its natural
// size would leave the tested pixel black.
TEST(RenderTest, VectorImagesAreRasterisedAtTheirBoxSizeAndTinted) {
    // The program runs twice at once (in order and shuffled): each run has a
    // file of its own.
    std::string path =
        (std::filesystem::temp_directory_path() / ("document_test_bar-" + std::to_string(::getpid()) + ".svg"))
            .string();
    {
        std::ofstream file(path);
        file << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                R"(<rect width="20" height="10" fill="#ffffff"/></svg>)";
    }
    test::SoftwareRasteriser rasteriser(60, 40);
    Context context("svg", {60, 40}, &rasteriser, nullptr);
    Document* document = context.load_document_from_memory(
        "<svg id='icon' src='" + path + "' style='width:40px;image-color:#00ff00'/><svg id='bad' src='/no/such.svg'/>");
    test::WarningLog log;
    document->show();
    context.render();
    Element* icon = document->get_element_by_id("icon");
    EXPECT_FLOAT_EQ(icon->offset_width(), 40);
    // No height is given, so it follows the 20:10 ratio of the drawing: 40 * 10 / 20 = 20.
    EXPECT_FLOAT_EQ(icon->offset_height(), 20);
    // Reads one pixel as a colour; the buffer is stored row by row with 4 bytes per pixel, so the
    // row counts in full widths.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &rasteriser.pixels()[size_t(y * rasteriser.width() + x) * 4];
        return Color{p[0], p[1], p[2], p[3]};
    };
    // (30, 15) lies outside a 20x10 drawing but inside a 40x20 one, so it proves the scaling.
    // White tinted with #00ff00 gives pure green.
    EXPECT_EQ(pixel(30, 15), (Color{0, 255, 0, 255}));
    // Right of the 40px icon the target still has the opaque black it started with.
    EXPECT_EQ(pixel(45, 15), (Color{0, 0, 0, 255}));
    EXPECT_TRUE(log.contains("no/such.svg"));
    // The checks above are EXPECT, which do not leave the test, so a failed one still lets the
    // file be removed.
    std::filesystem::remove(path);
}

} // namespace
} // namespace doc
