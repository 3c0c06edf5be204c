// Lays out and records a 500-element document through the UI's render
// interface each frame: 100 cards of a box, a title, a caption, an image
// and a badge. The recorded list is submitted and waited for outside the
// timed part, so the figure is the UI's own cost on one core.
#include <dideveui/render_interface_lantern.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <document/font_engine.hpp>
#include <gpu/vulkan/gpu_vulkan.hpp>
#include <lantern/render/lantern_texture_desc.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int width = 1280;
constexpr int height = 720;

std::string card_document() {
    std::string markup = R"(<head><style>
        body { font-family: "DejaVu Sans"; font-size: 14px; color: #ffffff; }
        .grid { display: flex; flex-wrap: wrap; overflow-y: auto; height: 100%; }
        .card { width: 120px; height: 64px; margin: 4px; background-color: #203040c0; border-radius: 6px; }
        .title { font-weight: bold; }
        .caption { color: #a0b0c0; font-size: 11px; }
        .thumb { width: 24px; height: 24px; }
        .badge { position: absolute; right: 4px; top: 4px; width: 8px; height: 8px; background-color: #40c060; }
    </style></head><body><div class="grid">)";
    for (int card = 0; card < 100; card++) {
        const std::string number = std::to_string(card);
        markup += "<div class='card' style='position:relative'><div class='title'>Player " + number +
                  "</div><div class='caption'>Rating " + number +
                  "</div><img class='thumb' src='?/bench/face'/>"
                  "<div class='badge'></div></div>";
    }
    return markup + "</div></body>";
}

struct Scene {
    std::unique_ptr<gpu::RenderInterface> render_interface = gpu::CreateVulkanInterface();
    std::unique_ptr<gpu::RenderDevice> device;
    std::unique_ptr<gpu::RenderCommandQueue> queue;
    std::unique_ptr<gpu::RenderCommandList> list;
    std::unique_ptr<gpu::RenderCommandFence> fence;
    std::unique_ptr<gpu::RenderTexture> target;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    dideveui::RmlRenderInterface_Lantern ui;
    doc::FontEngine fonts;
    std::unique_ptr<doc::Context> context;
    doc::Document* document = nullptr;

    bool build() {
        if (render_interface == nullptr || (device = render_interface->createDevice()) == nullptr) {
            return false;
        }
        queue = device->createCommandQueue(gpu::RenderCommandListType::DIRECT);
        list = queue->createCommandList();
        fence = device->createCommandFence();
        target = device->createTexture(Lantern::texture2DDesc(width, height, gpu::RenderFormat::B8G8R8A8_UNORM,
                                                              gpu::RenderTextureFlag::RENDER_TARGET));
        const gpu::RenderTexture* attachments[] = {target.get()};
        gpu::RenderFramebufferDesc framebuffer_desc;
        framebuffer_desc.colorAttachments = attachments;
        framebuffer_desc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(framebuffer_desc);

        ui.init(render_interface.get(), device.get());
        ui.queue_image_from_bytes_rgba32("?/bench/face", std::vector<uint8_t>(24 * 24 * 4, 0xC0), 24, 24);
        fonts.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        fonts.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        context = std::make_unique<doc::Context>("bench", doc::Vector2i{width, height}, ui.get_rml_interface(), &fonts);
        document = context->load_document_from_memory(card_document());
        document->show();
        frame();
        finish();
        return true;
    }

    void frame() {
        list->begin();
        const gpu::RenderTextureBarrier to_color = {target.get(), gpu::RenderTextureLayout::COLOR_WRITE};
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &to_color, 1);
        list->setFramebuffer(framebuffer.get());
        ui.start(list.get(), width, height);
        context->render();
        ui.end(list.get(), framebuffer.get());
    }

    void finish() {
        list->end();
        const gpu::RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    }
};

void BM_UiLayoutAndDraw500(benchmark::State& state) {
    Scene scene;
    if (!scene.build()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    for (auto _ : state) {
        scene.document->set_layout_dirty();
        scene.frame();
        state.PauseTiming();
        scene.finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiLayoutAndDraw500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
