// The UI's render interface over the renderer's GPU interface: the document
// engine's draw calls become draws into the presented frame, on the
// renderer's present thread. The UI state owns one, creates its GPU side in
// the renderer's init hook, brackets each frame's document render with
// start and end in its draw hook, and resets it in the deinit hook.
#pragma once

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace doc {
class RenderInterface;
}

namespace dideveui {

class RmlRenderInterface_Lantern_impl;
struct ImageStore;

class RmlRenderInterface_Lantern {
public:
    RmlRenderInterface_Lantern();
    ~RmlRenderInterface_Lantern();
    RmlRenderInterface_Lantern(const RmlRenderInterface_Lantern&) = delete;
    RmlRenderInterface_Lantern& operator=(const RmlRenderInterface_Lantern&) = delete;

    // Makes the GPU side, replacing any earlier one.
    void init(gpu::RenderInterface* render_interface, gpu::RenderDevice* device);
    // Drops the GPU side at once; the GPU must have finished with it.
    void reset();
    // What to hand the document engine; null before init.
    doc::RenderInterface* get_rml_interface();

    // One UI frame on `list`, over a target of width x height. Objects the
    // UI lets go of during a frame live on until the next start, so the
    // caller starts a frame only after the previous frame's list has
    // finished on the GPU. A zero-size target draws nothing. Without UI
    // multisampling the caller has bound the frame's framebuffer already;
    // with it, end composites the UI onto `framebuffer`.
    void start(gpu::RenderCommandList* list, int width, int height);
    void end(gpu::RenderCommandList* list, gpu::RenderFramebuffer* framebuffer);

    // Any thread, never waiting for another: images by name, decoded and
    // uploaded when a document first shows them. The first image given a
    // name keeps it.
    void queue_image_from_bytes_file(const std::string& name, const std::vector<uint8_t>& bytes);
    void queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                       uint32_t height);

    // Drops the white and the transparent one-pixel textures, so that they
    // are made again at their next use.
    void forget_reserved_textures();

    // The GPU side, null before init and after reset.
    RmlRenderInterface_Lantern_impl* get_impl() { return impl.get(); }

private:
    // Outlives the GPU side, so images queued before the renderer is set
    // up, or across a renderer restart, are kept.
    std::unique_ptr<ImageStore> images;
    std::unique_ptr<RmlRenderInterface_Lantern_impl> impl;
};

} // namespace dideveui
