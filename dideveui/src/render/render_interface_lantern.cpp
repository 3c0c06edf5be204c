/*
 * Fronts the UI renderer, splitting what lives as long as this object from what lives as long as
 * the GPU device. The image queue is made in the constructor and lent to each impl by reference,
 * while init and reset create and drop the impl. Frames need init first, since start and end use
 * impl unchecked.
 */
#include <dideveui/render_interface_lantern.hpp>

#include "render_interface_impl.hpp"

namespace dideveui {

RmlRenderInterface_Lantern::RmlRenderInterface_Lantern() : images(std::make_unique<ImageStore>()) {}

RmlRenderInterface_Lantern::~RmlRenderInterface_Lantern() = default;

void RmlRenderInterface_Lantern::init(gpu::RenderInterface* render_interface, gpu::RenderDevice* device) {
    // Frees the old renderer before the new one is built, so the two do not hold GPU resources at
    // once.
    impl.reset();
    impl = std::make_unique<RmlRenderInterface_Lantern_impl>(render_interface, device, *images);
}

void RmlRenderInterface_Lantern::reset() { impl.reset(); }

// Null before init and after reset; a pointer kept across either call goes stale.
doc::RenderInterface* RmlRenderInterface_Lantern::get_rml_interface() { return impl.get(); }

void RmlRenderInterface_Lantern::start(gpu::RenderCommandList* list, int width, int height) {
    impl->start(list, width, height);
}

void RmlRenderInterface_Lantern::end(gpu::RenderCommandList* list, gpu::RenderFramebuffer* framebuffer) {
    impl->end(list, framebuffer);
}

void RmlRenderInterface_Lantern::queue_image_from_bytes_file(const std::string& name,
                                                             const std::vector<uint8_t>& bytes) {
    images->image_queue.enqueue({ImageFromBytes::encoded_file, 0, 0, name, bytes});
}

void RmlRenderInterface_Lantern::queue_image_from_bytes_rgba32(const std::string& name,
                                                               const std::vector<uint8_t>& bytes, uint32_t width,
                                                               uint32_t height) {
    images->image_queue.enqueue({ImageFromBytes::raw_pixels, width, height, name, bytes});
}

void RmlRenderInterface_Lantern::forget_reserved_textures() {
    if (impl != nullptr) {
        impl->forget_reserved_textures();
    }
}

} // namespace dideveui
