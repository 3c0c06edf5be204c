/*
 * Drives the UI renderer's texture handling through the document render interface and reads drawn
 * pixels back to confirm what was bound. Images are queued on the UI under a name, and
 * load_texture later turns that name into a handle, while generate_texture takes pixels directly.
 * Handles 0 and 1 are reserved, so the first real texture gets 2. Handles grow with each load
 * within a test, and the checks rely on that order.
 */
#include "ui_render_fixture.hpp"

#include <stb/stb_image_write.h>

#include <thread>

namespace dideveui::test {
namespace {

// The result holds w * h * 4 bytes in red, green, blue, alpha order: 3 by 2 gives 24 bytes, and a
// zero side gives an empty vector.
std::vector<uint8_t> solid_pixels(uint32_t w, uint32_t h, Rgba colour) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < w * h; i++) {
        bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return bytes;
}

TEST(UiTextureRowPitch, RowsAreAlignedTo256Bytes) {
    // A row already on a multiple of 256 gets no padding and an empty row stays 0, while one byte
    // over costs nearly a whole step: 257 goes to 512 with 255 bytes of padding.
    const std::pair<uint32_t, uint32_t> cases[] = {{400, 512}, {256, 256}, {4, 256}, {0, 0}, {257, 512}, {1024, 1024}};
    for (const auto& [row, padded] : cases) {
        uint32_t padded_width = 0;
        uint32_t padding = 0;
        CalculateTextureRowWidthPadding(row, padded_width, padding);
        EXPECT_EQ(padded_width, padded) << row;
        EXPECT_EQ(padding, padded - row) << row;
    }
}

TEST_F(UiRenderTest, QueuedImagesLoadByNameAndTheFirstOfANameWins) {
    doc::RenderInterface* rml = ui->get_rml_interface();
    ui->queue_image_from_bytes_rgba32("?/a", solid_pixels(3, 2, {10, 20, 30, 255}), 3, 2);
    // The duplicate differs in size and colour, so the 3 by 2 size and the drawn pixel below both
    // tell which of the two was kept.
    ui->queue_image_from_bytes_rgba32("?/a", solid_pixels(5, 5, {200, 0, 0, 255}), 5, 5);

    doc::TextureHandle first = 0;
    doc::Vector2i size;
    ASSERT_TRUE(rml->load_texture(first, size, "?/a"));
    EXPECT_GE(first, 2u);
    EXPECT_EQ(size, (doc::Vector2i{3, 2}));

    // Queued after the last load, from another thread: the next load finds it.
    std::thread producer([&] { ui->queue_image_from_bytes_rgba32("?/b", solid_pixels(1, 1, {0, 0, 0, 255}), 1, 1); });
    // Joining before the load guarantees the image is already queued when its name is looked up.
    producer.join();
    doc::TextureHandle second = 0;
    ASSERT_TRUE(rml->load_texture(second, size, "?/b"));
    EXPECT_GT(second, first);

    // White vertices leave the texture's own colour unchanged, so the pixel read back equals the
    // queued colour.
    drawFrame([&] { quad(0, 0, 30, 20, {255, 255, 255, 255}, first); });
    EXPECT_EQ(pixel(15, 10), (Rgba{10, 20, 30, 255}));

    // Released, the image loads again under a new, larger handle.
    rml->release_texture(first);
    doc::TextureHandle again = 0;
    ASSERT_TRUE(rml->load_texture(again, size, "?/a"));
    EXPECT_GT(again, second);
    EXPECT_EQ(size, (doc::Vector2i{3, 2}));
}

TEST_F(UiRenderTest, UnknownAndDamagedImagesAreRefusedOrShownTransparent) {
    doc::RenderInterface* rml = ui->get_rml_interface();
    // 77 and 9 by 9 are marker values: a call that succeeds must overwrite them, and a refused one
    // must leave them as they were.
    doc::TextureHandle handle = 77;
    doc::Vector2i size{9, 9};
    // A name nobody queued is not a failure: the load succeeds with reserved handle 1 and a size
    // of 1 by 1.
    ASSERT_TRUE(rml->load_texture(handle, size, "?/nobody"));
    EXPECT_EQ(handle, 1u);
    EXPECT_EQ(size, (doc::Vector2i{1, 1}));

    ui->queue_image_from_bytes_file("?/garbage", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // A 4 by 4 image needs 64 bytes, so 10 are too few for the stated size.
    ui->queue_image_from_bytes_rgba32("?/short", std::vector<uint8_t>(10, 0xFF), 4, 4);
    ui->queue_image_from_bytes_rgba32("?/empty", {}, 0, 0);
    for (const char* name : {"?/garbage", "?/short", "?/empty"}) {
        handle = 77;
        size = {9, 9};
        EXPECT_FALSE(rml->load_texture(handle, size, name)) << name;
        EXPECT_EQ(handle, 77u) << name;
        EXPECT_EQ(size, (doc::Vector2i{9, 9})) << name;
    }

    // Handle 1 draws nothing visible, so the game's colour behind the quad remains.
    drawFrame([&] { quad(0, 0, 20, 20, {255, 255, 255, 255}, 1); });
    EXPECT_EQ(pixel(10, 10), game_colour);
}

TEST_F(UiRenderTest, GeneratedTexturesAndTheReservedOnes) {
    doc::RenderInterface* rml = ui->get_rml_interface();
    doc::TextureHandle handle = 99;
    // A zero width succeeds without pixels, yields handle 0 and creates no texture, which is why
    // null data is acceptable here.
    EXPECT_TRUE(rml->generate_texture(handle, nullptr, {0, 16}));
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(impl().texture_count(), 0u);

    // 100 x 10 pixels: rows of 400 bytes padded to 512, 5120 bytes staged.
    const std::vector<uint8_t> pixels = solid_pixels(100, 10, {0, 200, 100, 255});
    ASSERT_TRUE(rml->generate_texture(handle, pixels.data(), {100, 10}));
    EXPECT_EQ(handle, 2u);
    // 7680 is one and a half times the 5120 bytes staged, so the buffer is larger than this upload
    // needs.
    EXPECT_EQ(impl().staging_size(), 7680u);

    drawFrame([&] {
        quad(0, 0, 100, 10, {255, 255, 255, 255}, handle);
        quad(0, 20, 10, 10, {255, 0, 255, 255});
    });
    EXPECT_EQ(pixel(50, 5), (Rgba{0, 200, 100, 255}));
    EXPECT_EQ(pixel(5, 25), (Rgba{255, 0, 255, 255}));

    // The reserved textures survive a release and come back after being
    // forgotten.
    rml->release_texture(0);
    rml->release_texture(1);
    // The two counted are the generated texture and the reserved one that the untextured quad
    // used. Forgetting drops the latter, and the next untextured quad makes it again.
    EXPECT_EQ(impl().texture_count(), 2u);
    ui->forget_reserved_textures();
    EXPECT_EQ(impl().texture_count(), 1u);
    drawFrame([&] { quad(0, 20, 10, 10, {0, 255, 255, 255}); });
    EXPECT_EQ(pixel(5, 25), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(impl().texture_count(), 2u);
}

TEST_F(UiRenderTest, ImagesQueuedBeforeTheGpuSideExistsAreKept) {
    // After the reset there is no render interface, yet forgetting and queueing must still work.
    // The interface is fetched again after init for the load.
    ui->reset();
    EXPECT_EQ(ui->get_rml_interface(), nullptr);
    ui->forget_reserved_textures();
    ui->queue_image_from_bytes_rgba32("?/early", solid_pixels(2, 2, {1, 2, 3, 255}), 2, 2);
    ui->init(renderInterface->get(), device.get());
    doc::TextureHandle handle = 0;
    doc::Vector2i size;
    ASSERT_TRUE(ui->get_rml_interface()->load_texture(handle, size, "?/early"));
    EXPECT_EQ(size, (doc::Vector2i{2, 2}));
}

} // namespace
} // namespace dideveui::test
