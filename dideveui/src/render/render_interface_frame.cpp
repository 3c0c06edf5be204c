// One UI frame: geometry appended to the frame's buffers and drawn with the
// UI pipeline, straight into the frame or into the multisampled screen
// target that end resolves and blends over the frame.
#include "render_interface_impl.hpp"

#include <lantern/render/lantern_texture_desc.hpp>

#include <algorithm>
#include <cstring>

namespace dideveui {
namespace {

constexpr uint32_t vertex_size = sizeof(doc::Vertex);
// The same 20 bytes are the stride of input_slot, and byte offsets are divided by this size to get
// vertex numbers.
static_assert(vertex_size == 20);

struct PushConstants {
    std::array<float, 16> transform;
    float translation[2];
};
// 16 floats and 2 floats make 64 + 8 = 72 bytes. The whole struct is pushed as raw bytes, so
// padding would shift what the shader reads.
static_assert(sizeof(PushConstants) == 72);

// Matrices are stored column by column: the element at a row and column lies at column * 4 + row.
// The product applies b to a point first and then a.
std::array<float, 16> multiply(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    std::array<float, 16> result{};
    for (int column = 0; column < 4; column++) {
        for (int row = 0; row < 4; row++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            result[column * 4 + row] = sum;
        }
    }
    return result;
}

gpu::RenderRect whole(std::pair<int32_t, int32_t> size) { return {0, 0, size.first, size.second}; }

} // namespace

// Must run after each change of projection or transform, as start and set_transform do; geometry
// takes its constants from the stored product.
void RmlRenderInterface_Lantern_impl::compute_mvp() { mvp = multiply(projection, transform); }

void RmlRenderInterface_Lantern_impl::retire_screen_targets(ScreenTargets&& targets) {
    retired.targets.push_back(std::move(targets));
}

// Expects target_set to exist already, since its last step points that set at the new resolved
// texture. The caller records the size in target_size.
void RmlRenderInterface_Lantern_impl::make_screen_targets(int width, int height) {
    gpu::RenderTextureDesc desc = Lantern::texture2DDesc(
        uint32_t(width), uint32_t(height), gpu::RenderFormat::B8G8R8A8_UNORM, gpu::RenderTextureFlag::RENDER_TARGET);
    desc.committed = true;
    resolved_target = device->createTexture(desc);
    // The resolved texture was created from the same description before this, so the two differ in
    // sample count but agree in size and format, as a resolve needs.
    desc.multisampling = multisampling;
    msaa_target = device->createTexture(desc);
    const gpu::RenderTexture* attachments[] = {msaa_target.get()};
    gpu::RenderFramebufferDesc framebuffer_desc;
    framebuffer_desc.colorAttachments = attachments;
    framebuffer_desc.colorAttachmentsCount = 1;
    target_framebuffer = device->createFramebuffer(framebuffer_desc);
    target_set->setTexture(texture_binding_index, resolved_target.get(), gpu::RenderTextureLayout::SHADER_READ);
}

// Stores the current targets under their size and takes out or creates those for the new one.
// Going from 800x600 to 1280x720 and back therefore creates each pair once.
void RmlRenderInterface_Lantern_impl::swap_screen_targets(int width, int height) {
    ScreenTargets current{std::move(msaa_target), std::move(resolved_target), std::move(target_framebuffer),
                          std::move(target_set)};
    auto [slot, inserted] = targets_by_size.try_emplace(target_size);
    // The key is already there when these targets were once taken out of the map; what is left in
    // the entry is replaced.
    if (!inserted) {
        retire_screen_targets(std::move(slot->second));
    }
    slot->second = std::move(current);
    target_size = {width, height};
    const auto cached = targets_by_size.find(target_size);
    // Targets moved out leave an entry of null pointers behind, so finding the key is not enough.
    if (cached != targets_by_size.end() && cached->second.target_framebuffer != nullptr) {
        msaa_target = std::move(cached->second.msaa_target);
        resolved_target = std::move(cached->second.resolved_target);
        target_framebuffer = std::move(cached->second.target_framebuffer);
        target_set = std::move(cached->second.target_set);
        return;
    }
    // The former set went into the map with its targets, so the new textures need one of their
    // own.
    target_set = texture_set_builder.create(device);
    make_screen_targets(width, height);
}

// Opens a frame that end must close. With no list or an empty size it stops early, nothing is
// mapped, and drawing() makes render_geometry ignore what it is given.
void RmlRenderInterface_Lantern_impl::start(gpu::RenderCommandList* list, int width, int height) {
    // The previous frame has finished on the GPU by now.
    retired = {};
    // A new list has nothing bound, so state remembered from the last one would wrongly skip
    // binds.
    bound = {};
    pending = {};
    command_list = list;
    frame_size = {width, height};
    if (!drawing()) {
        return;
    }
    const bool multisampled = multisampling.sampleCount >= 2;
    if (!multisampled) {
        command_list->setPipeline(pipeline.get());
    } else {
        const Size size{width, height};
        // A width of 0 in target_size means no targets were made yet, which the next branch
        // handles. At an unchanged size both branches are skipped and the targets are reused.
        if (target_size.first != 0 && target_size != size) {
            swap_screen_targets(width, height);
        } else if (target_framebuffer == nullptr) {
            target_size = size;
            make_screen_targets(width, height);
        }
        command_list->setPipeline(msaa_pipeline.get());
    }
    command_list->setGraphicsPipelineLayout(pipeline_layout.get());
    command_list->setGraphicsDescriptorSet(global_set.get(), 0);

    const float w = float(width);
    const float h = float(height);
    // Maps pixels to clip space with y pointing down, the last four values being the offset. At
    // 800x600, x = 400 gives 400 * 2 / 800 - 1 = 0 and y = 600 gives -2 + 1 = -1.
    projection = {2.0f / w, 0.0f, 0.0f,    0.0f, 0.0f,  -2.0f / h, 0.0f,  0.0f,
                  0.0f,     0.0f, 0.0001f, 0.0f, -1.0f, 1.0f,      -0.0f, 1.0f};
    compute_mvp();

    for (DynamicBuffer* buffer : {&vertex_buffer, &index_buffer}) {
        // Each frame fills the buffers from the beginning again, which relies on the GPU being
        // done with the frame before.
        buffer->used = 0;
        buffer->mapped = static_cast<uint8_t*>(buffer->buffer->map());
    }

    if (multisampled) {
        const gpu::RenderTextureBarrier to_color = {msaa_target.get(), gpu::RenderTextureLayout::COLOR_WRITE};
        command_list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &to_color, 1);
        command_list->setFramebuffer(target_framebuffer.get());
        // Clearing to transparent lets the frame show through wherever the UI draws nothing once
        // end blends the target over it.
        command_list->clearColor(0, {0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void RmlRenderInterface_Lantern_impl::render_geometry(const doc::Vertex* vertices, int vertex_count, const int* indices,
                                                      int index_count, doc::TextureHandle texture,
                                                      doc::Vector2f translation) {
    if (!drawing() || vertex_count <= 0 || index_count <= 0) {
        return;
    }
    // Handles 0 and 1 are reserved and made on first use: 0 is one opaque white pixel, which
    // leaves vertex colours as they are, and 1 is a transparent one. Numbering of other textures
    // starts at 2.
    if (texture <= 1 && !textures.contains(texture)) {
        const uint32_t pixel = texture == 0 ? 0xFFFFFFFFu : 0u;
        create_texture(texture, reinterpret_cast<const uint8_t*>(&pixel), 1, 1);
    }
    // A handle above 1 must already be in the table; at throws for an unknown one.
    TextureHandle& entry = textures.at(texture);

    const uint32_t vertex_bytes = uint32_t(vertex_count) * vertex_size;
    const uint32_t index_bytes = uint32_t(index_count) * sizeof(uint32_t);
    uint32_t offsets[2];
    DynamicBuffer* buffers[2] = {&vertex_buffer, &index_buffer};
    const uint32_t sizes[2] = {vertex_bytes, index_bytes};
    for (int i = 0; i < 2; i++) {
        DynamicBuffer& buffer = *buffers[i];
        if (buffer.used + sizes[i] > buffer.capacity) {
            // A buffer that grows is a new one: the draw waiting on the old
            // one is recorded while that is still bound.
            record_pending_draw();
            const uint32_t needed = buffer.used + sizes[i];
            // Half as much again is added so that growth stays rare: 900 bytes used and 300 more
            // wanted make 1200, so the new capacity is 1800.
            resize_dynamic_buffer(buffer, needed + needed / 2, true);
        }
        offsets[i] = buffer.used;
        buffer.used += sizes[i];
    }
    // Copying waits until both buffers have room, because growing replaces a buffer. Vertices are
    // copied unchanged whether or not the draw joins.
    std::memcpy(vertex_buffer.mapped + offsets[0], vertices, vertex_bytes);

    gpu::RenderRect scissor = whole(frame_size);
    if (scissor_enabled) {
        // The engine may hand over a rectangle partly or wholly outside
        // the target (a scrolled-away element); the GPU takes only
        // rectangles inside it.
        scissor.left = std::clamp(scissor_rect[0], 0, frame_size.first);
        scissor.top = std::clamp(scissor_rect[1], 0, frame_size.second);
        // Using left as the lower bound keeps the width from going negative: x = -50 with width 30
        // gives left 0 and right 0, an empty rectangle.
        scissor.right = std::clamp(scissor_rect[0] + scissor_rect[2], scissor.left, frame_size.first);
        scissor.bottom = std::clamp(scissor_rect[1] + scissor_rect[3], scissor.top, frame_size.second);
    }
    const std::array<float, 2> shift = {translation.x, translation.y};
    // The floats are compared exactly; a slight difference merely starts another draw.
    const bool joins = pending.open && pending.texture_set == entry.set.get() && pending.scissor.left == scissor.left &&
                       pending.scissor.top == scissor.top && pending.scissor.right == scissor.right &&
                       pending.scissor.bottom == scissor.bottom && pending.vertex_end == offsets[0] &&
                       pending.index_end == offsets[1] && pending.transform == mvp && pending.translation == shift;
    if (joins) {
        // The indices count from the pending draw's first vertex.
        const uint32_t rebase = offsets[0] / vertex_size - uint32_t(pending.base_vertex);
        auto* written = reinterpret_cast<uint32_t*>(index_buffer.mapped + offsets[1]);
        for (int i = 0; i < index_count; i++) {
            written[i] = uint32_t(indices[i]) + rebase;
        }
        pending.index_count += uint32_t(index_count);
        pending.vertex_end = offsets[0] + vertex_bytes;
        pending.index_end = offsets[1] + index_bytes;
        return;
    }
    // Must come before the binds below: a draw uses the state bound when it is recorded, and the
    // waiting one belongs to the old state.
    record_pending_draw();
    std::memcpy(index_buffer.mapped + offsets[1], indices, index_bytes);

    // State already bound this frame is not bound again: recording is most
    // of the UI's cost on a CPU driver.
    if (!bound.viewport) {
        const gpu::RenderViewport viewport = {0.0f, 0.0f, float(frame_size.first), float(frame_size.second),
                                              0.0f, 1.0f};
        command_list->setViewports(&viewport);
        bound.viewport = true;
    }
    if (!bound.scissor || scissor.left != bound.scissor_rect.left || scissor.top != bound.scissor_rect.top ||
        scissor.right != bound.scissor_rect.right || scissor.bottom != bound.scissor_rect.bottom) {
        command_list->setScissors(&scissor);
        bound.scissor = true;
        bound.scissor_rect = scissor;
    }
    // The view covers the whole buffer and each draw finds its part through first_index and
    // base_vertex, so one bind lasts until the buffer is replaced.
    if (bound.index_buffer != index_buffer.buffer.get()) {
        const gpu::RenderIndexBufferView index_view = {
            {index_buffer.buffer.get(), 0}, index_buffer.capacity, gpu::RenderFormat::R32_UINT};
        command_list->setIndexBuffer(&index_view);
        bound.index_buffer = index_buffer.buffer.get();
    }
    if (bound.vertex_buffer != vertex_buffer.buffer.get()) {
        const gpu::RenderVertexBufferView vertex_view = {{vertex_buffer.buffer.get(), 0}, vertex_buffer.capacity};
        command_list->setVertexBuffers(0, &vertex_view, 1, &input_slot);
        bound.vertex_buffer = vertex_buffer.buffer.get();
    }

    // The flag stays with the texture across frames, unlike the state in bound, so the barrier is
    // recorded once per texture.
    if (!entry.transitioned) {
        const gpu::RenderTextureBarrier to_read = {entry.texture.get(), gpu::RenderTextureLayout::SHADER_READ};
        command_list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &to_read, 1);
        entry.transitioned = true;
    }
    if (bound.texture_set != entry.set.get()) {
        command_list->setGraphicsDescriptorSet(entry.set.get(), 1);
        bound.texture_set = entry.set.get();
    }

    // The values follow the field order of PendingDraw. Byte offsets become element numbers, so
    // index byte 120 is first_index 30. The matrix is copied, and a later set_transform leaves
    // this draw alone.
    pending = {true,
               offsets[1] / uint32_t(sizeof(uint32_t)),
               uint32_t(index_count),
               int32_t(offsets[0] / vertex_size),
               offsets[0] + vertex_bytes,
               offsets[1] + index_bytes,
               entry.set.get(),
               scissor,
               mvp,
               shift};
}

// Does nothing when no draw waits, so callers need not check first.
void RmlRenderInterface_Lantern_impl::record_pending_draw() {
    if (!pending.open) {
        return;
    }
    PushConstants constants{pending.transform, {pending.translation[0], pending.translation[1]}};
    command_list->setGraphicsPushConstants(0, &constants, 0, sizeof(constants));
    command_list->drawIndexedInstanced(pending.index_count, 1, pending.first_index, pending.base_vertex, 0);
    pending.open = false;
}

// The framebuffer is used just in the multisampled case; otherwise the geometry was recorded
// straight into whatever the list had bound.
void RmlRenderInterface_Lantern_impl::end(gpu::RenderCommandList*, gpu::RenderFramebuffer* framebuffer) {
    if (drawing()) {
        // No further geometry will push out the last draw, and it has to be in the target before
        // the resolve.
        record_pending_draw();
    }
    if (drawing() && multisampling.sampleCount >= 2) {
        const gpu::RenderTextureBarrier to_resolve[] = {
            {msaa_target.get(), gpu::RenderTextureLayout::RESOLVE_SOURCE},
            {resolved_target.get(), gpu::RenderTextureLayout::RESOLVE_DEST},
        };
        command_list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, to_resolve, 2);
        command_list->resolveTexture(resolved_target.get(), msaa_target.get());
        const gpu::RenderTextureBarrier to_read = {resolved_target.get(), gpu::RenderTextureLayout::SHADER_READ};
        command_list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &to_read, 1);
        // From here the list draws one triangle over the frame with the single-sample pipeline,
        // sampling the resolved texture. Viewport, scissor and sets are given again for this draw.
        command_list->setFramebuffer(framebuffer);
        command_list->setPipeline(pipeline.get());
        command_list->setGraphicsPipelineLayout(pipeline_layout.get());
        command_list->setGraphicsDescriptorSet(global_set.get(), 0);
        command_list->setGraphicsDescriptorSet(target_set.get(), 1);
        const gpu::RenderViewport viewport = {0.0f, 0.0f, float(frame_size.first), float(frame_size.second),
                                              0.0f, 1.0f};
        command_list->setViewports(&viewport);
        const gpu::RenderRect scissor = whole(frame_size);
        command_list->setScissors(&scissor);
        // Three vertices of 20 bytes are 60 bytes.
        const gpu::RenderVertexBufferView view = {{composite_vertex_buffer.get(), 0}, 60};
        command_list->setVertexBuffers(0, &view, 1, &input_slot);
        // With the identity matrix and no shift, the triangle's positions are used without the
        // pixel projection.
        const PushConstants constants{doc::Matrix4f::identity().values, {0.0f, 0.0f}};
        command_list->setGraphicsPushConstants(0, &constants, 0, sizeof(constants));
        command_list->drawInstanced(3, 1, 0, 0);
    }
    for (DynamicBuffer* buffer : {&vertex_buffer, &index_buffer}) {
        // Stays null when start stopped early, so there is nothing to unmap.
        if (buffer->mapped != nullptr) {
            buffer->buffer->unmap();
            buffer->mapped = nullptr;
        }
    }
    // Makes drawing() false, so geometry arriving before the next start is ignored.
    command_list = nullptr;
}

void RmlRenderInterface_Lantern_impl::enable_scissor_region(bool enable) { scissor_enabled = enable; }

// Kept as given, since clamping needs the frame size and is done for each geometry.
void RmlRenderInterface_Lantern_impl::set_scissor_region(int x, int y, int width, int height) {
    scissor_rect = {x, y, width, height};
}

void RmlRenderInterface_Lantern_impl::set_transform(const doc::Matrix4f* matrix) {
    // A null matrix means no transform. The value carries over into later frames until it is set
    // again.
    transform = matrix != nullptr ? matrix->values : doc::Matrix4f::identity().values;
    compute_mvp();
}

} // namespace dideveui
