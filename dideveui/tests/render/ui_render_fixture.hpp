// A UI render interface on the test device, drawing over a "game picture"
// (a cleared B8G8R8A8 target) and reading the result back.
#pragma once

#include "render_interface_impl.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <dideveui/render_interface_lantern.hpp>
#include <lantern/render/lantern_texture_desc.hpp>

#include <functional>

namespace dideveui::test {

struct Rgba {
    uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// The picture the UI is drawn over.
inline constexpr Rgba game_colour = {0, 0, 128, 255};

class UiRenderTest : public velmor_test::VulkanTest {
protected:
    // The frame's size; a test that draws whole pages sets a larger one in
    // its constructor.
    int width = 160;
    int height = 120;

    void SetUp() override {
        VulkanTest::SetUp();
        ui = std::make_unique<RmlRenderInterface_Lantern>();
        ui->init(renderInterface->get(), device.get());
        target = makeTarget();
        const gpu::RenderTexture* attachments[] = {target.get()};
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(desc);
    }

    void TearDown() override {
        framebuffer.reset();
        target.reset();
        ui.reset();
        VulkanTest::TearDown();
    }

    RmlRenderInterface_Lantern_impl& impl() { return *ui->get_impl(); }

    std::unique_ptr<gpu::RenderTexture> makeTarget() {
        return device->createTexture(Lantern::texture2DDesc(width, height, gpu::RenderFormat::B8G8R8A8_UNORM,
                                                            gpu::RenderTextureFlag::RENDER_TARGET));
    }

    // One frame as the present thread records it: the game picture, then
    // the UI at the given size; then the frame is read back.
    void drawFrame(const std::function<void()>& draw_ui) { drawFrame(draw_ui, width, height); }
    void drawFrame(const std::function<void()>& draw_ui, int ui_width, int ui_height) {
        drawOverGame([&] {
            ui->start(list.get(), ui_width, ui_height);
            draw_ui();
            ui->end(list.get(), framebuffer.get());
        });
    }

    // One frame: the game picture, then whatever `draw` records into the
    // list and the framebuffer; then the frame is read back.
    void drawOverGame(const std::function<void()>& draw) {
        list->begin();
        const gpu::RenderTextureBarrier to_color = {target.get(), gpu::RenderTextureLayout::COLOR_WRITE};
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &to_color, 1);
        list->setFramebuffer(framebuffer.get());
        list->clearColor(0, {game_colour.r / 255.0f, game_colour.g / 255.0f, game_colour.b / 255.0f, 1.0f});
        draw();
        auto readback = makeBuffer(uint64_t(width) * height * 4, gpu::RenderHeapType::READBACK);
        const gpu::RenderTextureBarrier to_copy = {target.get(), gpu::RenderTextureLayout::COPY_SOURCE};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &to_copy, 1);
        list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                    readback.get(), gpu::RenderFormat::B8G8R8A8_UNORM, width, height, 1, width),
                                gpu::RenderTextureCopyLocation::Subresource(target.get()));
        submitAndWait();
        const std::vector<uint8_t> bytes = readBuffer<uint8_t>(readback.get(), size_t(width) * height * 4);
        pixels.resize(size_t(width) * height);
        for (size_t i = 0; i < pixels.size(); i++) {
            pixels[i] = {bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4], bytes[i * 4 + 3]};
        }
    }

    Rgba pixel(int x, int y) const { return pixels.at(size_t(y) * width + x); }

    // An axis-aligned rectangle of one colour, textured over its whole area.
    void quad(float x, float y, float w, float h, Rgba colour, doc::TextureHandle texture = 0,
              doc::Vector2f translation = {}) {
        const doc::Color c{colour.r, colour.g, colour.b, colour.a};
        const doc::Vertex vertices[4] = {
            {{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        ui->get_rml_interface()->render_geometry(vertices, 4, indices, 6, texture, translation);
    }

    std::unique_ptr<RmlRenderInterface_Lantern> ui;
    std::unique_ptr<gpu::RenderTexture> target;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    std::vector<Rgba> pixels;
};

} // namespace dideveui::test
