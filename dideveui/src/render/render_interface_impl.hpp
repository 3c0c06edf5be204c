// The GPU side of the UI's render interface: pipelines, per-frame geometry
// buffers, the UI textures and the multisampled screen targets.
#pragma once

#include "image_store.hpp"

#include <document/render_interface.hpp>
#include <gpu/render_builders.hpp>
#include <gpu/render_interface.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dideveui {

// Row pitch of a texture upload: rows start on 256-byte boundaries.
void CalculateTextureRowWidthPadding(uint32_t row_width, uint32_t& padded_row_width, uint32_t& row_padding);

class RmlRenderInterface_Lantern_impl final : public doc::RenderInterface {
public:
    struct DynamicBuffer {
        std::unique_ptr<gpu::RenderBuffer> buffer;
        uint32_t capacity = 0;
        uint32_t used = 0;
        uint8_t* mapped = nullptr;
        gpu::RenderBufferFlags flags = gpu::RenderBufferFlag::NONE;
    };

    struct ScreenTargets {
        std::unique_ptr<gpu::RenderTexture> msaa_target;
        std::unique_ptr<gpu::RenderTexture> resolved_target;
        std::unique_ptr<gpu::RenderFramebuffer> target_framebuffer;
        std::unique_ptr<gpu::RenderDescriptorSet> target_set;
    };

    struct TextureHandle {
        std::unique_ptr<gpu::RenderTexture> texture;
        std::unique_ptr<gpu::RenderDescriptorSet> set;
        bool transitioned = false;
    };

    using Matrix = std::array<float, 16>;
    using Size = std::pair<int32_t, int32_t>;

    RmlRenderInterface_Lantern_impl(gpu::RenderInterface* render_interface, gpu::RenderDevice* device,
                                    ImageStore& image_store);

    void start(gpu::RenderCommandList* list, int width, int height);
    void end(gpu::RenderCommandList* list, gpu::RenderFramebuffer* framebuffer);
    void forget_reserved_textures();

    void render_geometry(const doc::Vertex* vertices, int vertex_count, const int* indices, int index_count,
                         doc::TextureHandle texture, doc::Vector2f translation) override;
    void enable_scissor_region(bool enable) override;
    void set_scissor_region(int x, int y, int width, int height) override;
    bool load_texture(doc::TextureHandle& handle, doc::Vector2i& dimensions, const std::string& source) override;
    bool generate_texture(doc::TextureHandle& handle, const uint8_t* rgba, doc::Vector2i dimensions) override;
    void release_texture(doc::TextureHandle handle) override;
    void set_transform(const doc::Matrix4f* transform) override;

    bool create_texture(uint64_t handle, const uint8_t* rgba, uint32_t width, uint32_t height);

    // What tests look at.
    uint32_t sample_count() const { return multisampling.sampleCount; }
    const DynamicBuffer& vertices() const { return vertex_buffer; }
    uint64_t staging_size() const { return staging_capacity; }
    size_t texture_count() const { return textures.size(); }
    const gpu::RenderTexture* current_msaa_target() const { return msaa_target.get(); }

private:
    // What the UI let go of while the GPU may still read it: kept until the
    // next start, which follows the end of the frame that used it.
    struct Retired {
        std::vector<std::unique_ptr<gpu::RenderBuffer>> buffers;
        std::vector<TextureHandle> textures;
        std::vector<ScreenTargets> targets;
    };

    // What the frame's list has bound since start.
    struct Bound {
        bool viewport = false;
        bool scissor = false;
        gpu::RenderRect scissor_rect;
        const gpu::RenderBuffer* vertex_buffer = nullptr;
        const gpu::RenderBuffer* index_buffer = nullptr;
        const gpu::RenderDescriptorSet* texture_set = nullptr;
    };

    // The draw of the geometry handed over last, recorded once the next
    // geometry cannot join it: geometry with the same texture, scissor and
    // constants that lies right after it in both buffers becomes part of it,
    // which draws the same triangles in the same order with one command.
    struct PendingDraw {
        bool open = false;
        uint32_t first_index = 0;
        uint32_t index_count = 0;
        int32_t base_vertex = 0;
        uint32_t vertex_end = 0; // byte offsets where joining geometry must start
        uint32_t index_end = 0;
        const gpu::RenderDescriptorSet* texture_set = nullptr;
        gpu::RenderRect scissor;
        Matrix transform{};
        std::array<float, 2> translation{};
    };

    void record_pending_draw();
    void create_pipelines();
    void resize_dynamic_buffer(DynamicBuffer& buffer, uint32_t new_capacity, bool map);
    void make_screen_targets(int width, int height);
    void swap_screen_targets(int width, int height);
    void retire_screen_targets(ScreenTargets&& targets);
    void submit_upload();
    void enter_texture(uint64_t handle, std::unique_ptr<gpu::RenderTexture> texture);
    void compute_mvp();
    bool drawing() const { return command_list != nullptr && frame_size.first > 0 && frame_size.second > 0; }

    gpu::RenderInterface* interface;
    gpu::RenderDevice* device;
    ImageStore& image_store;
    std::array<int32_t, 4> scissor_rect{};
    Size frame_size{0, 0};
    gpu::RenderMultisampling multisampling;
    Matrix projection{};
    Matrix transform{};
    Matrix mvp{};
    std::unordered_map<uint64_t, TextureHandle> textures;
    uint64_t next_texture_handle = 2;
    DynamicBuffer vertex_buffer;
    DynamicBuffer index_buffer;
    std::unique_ptr<gpu::RenderSampler> sampler;
    std::unique_ptr<gpu::RenderShader> vertex_shader;
    std::unique_ptr<gpu::RenderShader> pixel_shader;
    std::unique_ptr<gpu::RenderDescriptorSet> global_set;
    gpu::RenderDescriptorSetBuilder texture_set_builder;
    std::unique_ptr<gpu::RenderPipelineLayout> pipeline_layout;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::unique_ptr<gpu::RenderPipeline> msaa_pipeline;
    std::unique_ptr<gpu::RenderTexture> msaa_target;
    std::unique_ptr<gpu::RenderTexture> resolved_target;
    std::unique_ptr<gpu::RenderFramebuffer> target_framebuffer;
    std::unique_ptr<gpu::RenderDescriptorSet> target_set;
    std::unique_ptr<gpu::RenderBuffer> composite_vertex_buffer;
    std::unique_ptr<gpu::RenderCommandQueue> copy_queue;
    std::unique_ptr<gpu::RenderCommandList> copy_list;
    std::unique_ptr<gpu::RenderBuffer> staging_buffer;
    std::unique_ptr<gpu::RenderCommandFence> copy_fence;
    uint64_t staging_capacity = 0;
    uint32_t texture_binding_index = 0;
    gpu::RenderInputSlot input_slot{0, 20, gpu::RenderInputSlotClassification::PER_VERTEX_DATA};
    gpu::RenderCommandList* command_list = nullptr;
    bool scissor_enabled = false;
    Retired retired;
    Bound bound;
    PendingDraw pending;
    std::map<Size, ScreenTargets> targets_by_size;
    Size target_size{0, 0};
};

} // namespace dideveui
