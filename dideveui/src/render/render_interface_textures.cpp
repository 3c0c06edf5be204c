// The UI's textures: images by name loaded when a document first shows
// them, textures the document engine generates, and the two reserved
// one-pixel textures. Every upload runs on a copy queue of its own and is
// waited for, so a texture is complete before any draw can use it.
#include "render_interface_impl.hpp"

#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/textures/lantern_replacement_image.hpp>

#include <cstring>

namespace dideveui {

// Rounds a row up to the next multiple of 256 bytes. A row of 400 bytes has low bits 144, so it
// gets 112 bytes of padding and becomes 512, while a row of 1024 stays as it is.
void CalculateTextureRowWidthPadding(uint32_t row_width, uint32_t& padded_row_width, uint32_t& row_padding) {
    const uint32_t low_bits = row_width & 0xFFu;
    row_padding = low_bits != 0 ? 256 - low_bits : 0;
    padded_row_width = row_width + row_padding;
}

void ImageStore::flush_image_from_bytes_queue() {
    ImageFromBytes image;
    while (image_queue.try_dequeue(image)) {
        // The key is a copy, so the stored image keeps its own name when it is moved in.
        // try_emplace leaves an existing entry alone, which means the first image queued under a
        // name wins and later ones are dropped.
        std::string name = image.name;
        images.try_emplace(std::move(name), std::move(image));
    }
}

// Closes and runs the list the caller has been recording, then blocks until the fence signals.
// After it returns, the list and the upload memory it read from can be reused or freed.
void RmlRenderInterface_Lantern_impl::submit_upload() {
    copy_list->end();
    const gpu::RenderCommandList* lists[] = {copy_list.get()};
    copy_queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, copy_fence.get());
    copy_queue->waitForCommandFence(copy_fence.get());
}

void RmlRenderInterface_Lantern_impl::enter_texture(uint64_t handle, std::unique_ptr<gpu::RenderTexture> texture) {
    // A handle already in use keeps its present texture, and the new one goes to the retired list.
    // Replacing a texture therefore means removing the old entry first, as
    // forget_reserved_textures does.
    if (textures.contains(handle)) {
        retired.textures.push_back({std::move(texture), nullptr, false});
        return;
    }
    // The set refers to the texture by raw pointer, so both are stored in one entry and later
    // retired together.
    std::unique_ptr<gpu::RenderDescriptorSet> set = texture_set_builder.create(device);
    set->setTexture(texture_binding_index, texture.get(), gpu::RenderTextureLayout::SHADER_READ);
    textures.emplace(handle, TextureHandle{std::move(texture), std::move(set), false});
}

bool RmlRenderInterface_Lantern_impl::load_texture(doc::TextureHandle& handle, doc::Vector2i& dimensions,
                                                   const std::string& source) {
    // Images wait in a queue until someone looks one up, so it has to be drained before the search
    // or a newly queued image would be missed.
    image_store.flush_image_from_bytes_queue();
    const auto found = image_store.images.find(source);
    // An unknown name is not an error: the document gets reserved texture 1 at a size of 1 by 1,
    // and the call succeeds.
    if (found == image_store.images.end()) {
        handle = 1;
        dimensions = {1, 1};
        return true;
    }
    const ImageFromBytes& image = found->second;
    const Lantern::UploadSource upload_source{device};
    // Declared outside the branches because the recorded copy reads from it, so it has to live
    // until submit_upload has finished waiting.
    std::unique_ptr<gpu::RenderBuffer> upload_buffer;
    std::unique_ptr<Lantern::Texture> texture;
    copy_list->begin();
    if (image.kind == ImageFromBytes::encoded_file) {
        texture = Lantern::loadTextureFromBytes(upload_source, copy_list.get(), image.bytes, upload_buffer);
    } else if (image.kind == ImageFromBytes::raw_pixels) {
        texture = std::make_unique<Lantern::Texture>();
        if (!Lantern::setRGBA32(texture.get(), upload_source, copy_list.get(), image.bytes.data(), image.bytes.size(),
                                image.width, image.height, image.width * 4, upload_buffer)) {
            texture.reset();
        }
    }
    // The list is submitted even when loading failed or the kind matched neither branch, so that
    // each begin is paired with an end. Failure is checked only afterwards.
    submit_upload();
    if (texture == nullptr || texture->texture == nullptr) {
        return false;
    }
    // The handle is taken only after the load has succeeded, so a failed load uses up no number.
    handle = next_texture_handle++;
    dimensions = {int(texture->width), int(texture->height)};
    enter_texture(handle, std::move(texture->texture));
    return true;
}

bool RmlRenderInterface_Lantern_impl::generate_texture(doc::TextureHandle& handle, const uint8_t* rgba,
                                                       doc::Vector2i dimensions) {
    // An empty texture is reported as a success with reserved handle 0, and nothing is uploaded.
    if (dimensions.x <= 0 || dimensions.y <= 0) {
        handle = 0;
        return true;
    }
    handle = next_texture_handle++;
    return create_texture(handle, rgba, uint32_t(dimensions.x), uint32_t(dimensions.y));
}

bool RmlRenderInterface_Lantern_impl::create_texture(uint64_t handle, const uint8_t* rgba, uint32_t width,
                                                     uint32_t height) {
    std::unique_ptr<gpu::RenderTexture> texture = device->createTexture(
        Lantern::texture2DDesc(width, height, gpu::RenderFormat::R8G8B8A8_UNORM, gpu::RenderTextureFlag::NONE));
    if (texture == nullptr) {
        return false;
    }
    const uint32_t row_bytes = width * 4;
    uint32_t pitch = 0;
    uint32_t padding = 0;
    CalculateTextureRowWidthPadding(row_bytes, pitch, padding);
    // Computed in 64 bits so large textures don't overflow. For 100 by 50 pixels a row is 400
    // bytes, the pitch 512 and the need 25600, so a staging buffer that is too small is replaced
    // by one of 38400.
    const uint64_t needed = uint64_t(pitch) * height;
    if (staging_capacity < needed) {
        staging_capacity = needed * 3 / 2;
        gpu::RenderBufferDesc staging_desc;
        staging_desc.size = staging_capacity;
        staging_desc.heapType = gpu::RenderHeapType::UPLOAD;
        // The old staging buffer can be dropped at once, because submit_upload has already waited
        // for the last copy that read it.
        staging_buffer = device->createBuffer(staging_desc);
    }
    uint8_t* staging = static_cast<uint8_t*>(staging_buffer->map());
    // Without padding the source and staging layouts are the same and one copy does. Otherwise
    // each row is placed at its own pitch-aligned offset.
    if (pitch == row_bytes) {
        std::memcpy(staging, rgba, needed);
    } else {
        for (uint32_t row = 0; row < height; row++) {
            std::memcpy(staging + uint64_t(row) * pitch, rgba + uint64_t(row) * row_bytes, row_bytes);
        }
    }
    staging_buffer->unmap();

    copy_list->begin();
    const gpu::RenderTextureBarrier to_copy = {texture.get(), gpu::RenderTextureLayout::COPY_DEST};
    copy_list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &to_copy, 1);
    // The footprint takes its row width in texels, so the pitch is divided by the 4 bytes of a
    // pixel: 512 bytes become 128.
    copy_list->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(texture.get(), 0),
                                 gpu::RenderTextureCopyLocation::PlacedFootprint(staging_buffer.get(),
                                                                                 gpu::RenderFormat::R8G8B8A8_UNORM,
                                                                                 width, height, 1, pitch / 4));
    submit_upload();
    enter_texture(handle, std::move(texture));
    return true;
}

void RmlRenderInterface_Lantern_impl::release_texture(doc::TextureHandle handle) {
    // Handles 0 and 1 are reserved and shared, so a release request from the document engine
    // leaves them alone. Unknown handles are ignored below.
    if (handle <= 1) {
        return;
    }
    const auto found = textures.find(handle);
    if (found == textures.end()) {
        return;
    }
    // A draw of this frame may still use it.
    retired.textures.push_back(std::move(found->second));
    textures.erase(found);
}

// Takes the reserved textures out of the map so that new ones can be entered under the same
// handles, which enter_texture would otherwise refuse. The old ones are retired, as in
// release_texture.
void RmlRenderInterface_Lantern_impl::forget_reserved_textures() {
    for (doc::TextureHandle handle : {doc::TextureHandle(0), doc::TextureHandle(1)}) {
        const auto found = textures.find(handle);
        if (found != textures.end()) {
            retired.textures.push_back(std::move(found->second));
            textures.erase(found);
        }
    }
}

} // namespace dideveui
