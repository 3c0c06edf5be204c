// The last draw of every presented frame: the colour image the video
// interface shows, drawn into the swap chain with one full-screen triangle,
// fitted to the display's aspect ratio and centred, filtered as the user
// chose and with the video interface's gamma.
#pragma once

#include "lantern/config/lantern_configuration.hpp"
#include "lantern/render/lantern_video_interface_set.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <memory>

namespace Lantern {

struct RenderTarget;
struct RenderWorker;
class ShaderLibrary;

class VIRenderer {
public:
    struct RenderParams {
        gpu::RenderDevice* device = nullptr;
        // Recording, with the swap chain's framebuffer already set.
        gpu::RenderCommandList* commandList = nullptr;
        gpu::RenderTexture* texture = nullptr;
        const gpu::RenderSwapChain* swapChain = nullptr;
        const ShaderLibrary* shaderLibrary = nullptr;
        // Free for the caller; the pass does not read it.
        const void* userData = nullptr;
        hlslpp::float2 resolutionScale = {1.0f, 1.0f};
        uint32_t downsamplingScale = 1;
        hlslpp::uint2 textureResolution = {0, 0};
        UserConfiguration::Filtering filtering = UserConfiguration::Filtering::Nearest;
        const VI* vi = nullptr;
        // Size and aspect come from the VI; otherwise a 320 x 240 picture of
        // plain aspect is assumed.
        bool useVI = true;
        // Shows only subRect (top, bottom, left, right as fractions of the
        // picture) stretched over the target.
        bool useSubRect = false;
        hlslpp::float4 subRect = {0.0f, 1.0f, 0.0f, 1.0f};
        // 0 means the swap chain's size.
        uint32_t targetWidth = 0;
        uint32_t targetHeight = 0;
        bool useCustomViewport = false;
        gpu::RenderRect customViewport;
        // When positive, a rectangle of this width/height ratio is fitted
        // into the target instead of customViewport.
        float customAspectRatio = 0.0f;

        // The picture of a render target, as the screen shows it: its
        // resolved image, or that image box-filtered by the target's
        // downsampling factor, recorded on the worker's command list.
        void showTarget(RenderWorker* worker, const ShaderLibrary* library, RenderTarget& target);
    };

    // Where the picture goes: nothing when the rectangle is empty; with the
    // tall view's split, the upper half is drawn first with its own
    // viewport and scissor.
    struct Placement {
        bool empty = false;
        gpu::RenderViewport viewport;
        gpu::RenderRect scissor;
        bool split = false;
        gpu::RenderViewport upperViewport;
        gpu::RenderRect upperScissor;
    };

    void render(const RenderParams& params);
    static void getViewportAndScissor(const gpu::RenderSwapChain* swapChain, const VI& vi,
                                      hlslpp::float2 resolutionScale, uint32_t downsamplingScale, bool useVI,
                                      gpu::RenderViewport& viewport, gpu::RenderRect& scissor);
    // The viewports and scissors render records for these parameters, with
    // the presentation extras' edge trim and tall switch.
    static Placement placement(const RenderParams& params, int32_t edgeTrimPx, float tallAspectOn);

private:
    std::unique_ptr<VideoInterfaceDescriptorSet> descriptorSet;
    const gpu::RenderSampler* descriptorSetSampler = nullptr;
};

} // namespace Lantern
