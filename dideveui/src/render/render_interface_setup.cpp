// Setting up the UI's GPU side: buffers, sampler, shaders, descriptor sets,
// pipelines, the composite triangle and the texture-upload queue.
#include "render_interface_impl.hpp"

#include <velmor_shaders/InterfacePS.hpp>
#include <velmor_shaders/InterfaceVS.hpp>

#include <cfloat>
#include <cstdlib>
#include <cstring>

namespace dideveui {
namespace {

// Capacities are in bytes, not elements, because resize_dynamic_buffer passes them straight to the
// buffer size. At 20 bytes a vertex, 10240 bytes hold 512 vertices.
constexpr uint32_t initial_vertex_capacity = 10240;
constexpr uint32_t initial_index_capacity = 4096;
constexpr uint32_t push_constant_size = 72;
// Serves both as a sample count and as a bit tested against the device's supported-count mask, so
// it has to stay a power of two.
constexpr uint32_t ui_sample_count = 8;

// The field offsets 0, 8 and 12 have to match the input elements in create_pipelines, and the
// total size is the vertex stride. In the triangle below, u runs from 0 to 2 while x runs from -1
// to 3, so the target's right edge at x = 1 samples u = 1.
struct CompositeVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(CompositeVertex) == 20);

// One triangle that covers the whole target, sampling the resolved UI.
constexpr CompositeVertex composite_triangle[3] = {
    {-1.0f, 1.0f, 255, 255, 255, 255, 0.0f, 0.0f},
    {-1.0f, -3.0f, 255, 255, 255, 255, 0.0f, 2.0f},
    {3.0f, 1.0f, 255, 255, 255, 255, 2.0f, 0.0f},
};

// The embedded blobs are SPIR-V only. For another format the device gets a null blob of size 0 and
// has just the entry name to go by.
std::unique_ptr<gpu::RenderShader> create_shader(gpu::RenderDevice* device, gpu::RenderShaderFormat format,
                                                 const void* spirv, uint64_t spirv_size, const char* entry) {
    if (format != gpu::RenderShaderFormat::SPIRV) {
        return device->createShader(nullptr, 0, entry, format);
    }
    return device->createShader(spirv, spirv_size, entry, format);
}

} // namespace

// The order of the steps matters: buffers copy their flags at creation, the global set needs the
// sampler, the layout needs both set builders, and the pipelines need the layout, the shaders and
// the chosen sample count.
RmlRenderInterface_Lantern_impl::RmlRenderInterface_Lantern_impl(gpu::RenderInterface* render_interface,
                                                                 gpu::RenderDevice* render_device, ImageStore& images)
    : interface(render_interface), device(render_device), image_store(images) {
    transform = doc::Matrix4f::identity().values;
    mvp = transform;

    multisampling.sampleCount = 1;
    // The mere presence of the variable turns multisampling off, whatever its value. Without
    // device support for the B8G8R8A8 format the count also stays at 1.
    if (std::getenv("QUARN_UI_NO_MSAA") == nullptr &&
        (device->getSampleCountsSupported(gpu::RenderFormat::B8G8R8A8_UNORM) & ui_sample_count) != 0) {
        multisampling.sampleCount = ui_sample_count;
    }

    // The flags go in first because resize_dynamic_buffer reads them from the buffer it is given.
    // The two calls pass false, so both buffers start out unmapped.
    vertex_buffer.flags = gpu::RenderBufferFlag::VERTEX;
    index_buffer.flags = gpu::RenderBufferFlag::INDEX;
    resize_dynamic_buffer(vertex_buffer, initial_vertex_capacity, false);
    resize_dynamic_buffer(index_buffer, initial_index_capacity, false);
    retired.buffers.clear();

    gpu::RenderSamplerDesc sampler_desc;
    sampler_desc.minFilter = gpu::RenderFilter::LINEAR;
    sampler_desc.magFilter = gpu::RenderFilter::LINEAR;
    sampler_desc.mipmapMode = gpu::RenderMipmapMode::LINEAR;
    sampler_desc.addressU = gpu::RenderTextureAddressMode::CLAMP;
    sampler_desc.addressV = gpu::RenderTextureAddressMode::CLAMP;
    sampler_desc.addressW = gpu::RenderTextureAddressMode::CLAMP;
    sampler_desc.mipLODBias = -0.5f;
    sampler_desc.comparisonFunc = gpu::RenderComparisonFunction::NEVER;
    sampler_desc.borderColor = gpu::RenderBorderColor::TRANSPARENT_BLACK;
    sampler_desc.minLOD = 0.0f;
    sampler_desc.maxLOD = FLT_MAX;
    sampler = device->createSampler(sampler_desc);

    const gpu::RenderShaderFormat format = interface->getCapabilities().shaderFormat;
    vertex_shader = create_shader(device, format, InterfaceVSBlobSPIRV, InterfaceVSBlobSPIRV_size, "VSMain");
    pixel_shader = create_shader(device, format, InterfacePSBlobSPIRV, InterfacePSBlobSPIRV_size, "PSMain");

    gpu::RenderDescriptorSetBuilder global_builder;
    // The builder takes the address of a sampler pointer, so the sampler has to be created before
    // this point.
    const gpu::RenderSampler* immutable_sampler = sampler.get();
    global_builder.begin();
    global_builder.addImmutableSampler(1, &immutable_sampler);
    global_builder.end();
    global_set = global_builder.create(device);

    // This builder is a member because it is used again for each texture that enter_texture
    // stores. The returned index is what setTexture later takes, and sharing one builder keeps
    // those sets compatible with the pipeline layout.
    texture_set_builder.begin();
    texture_binding_index = texture_set_builder.addTexture(2);
    texture_set_builder.end();

    gpu::RenderPipelineLayoutBuilder layout_builder;
    layout_builder.begin();
    layout_builder.addPushConstant(0, 0, push_constant_size, gpu::RenderShaderStageFlag::VERTEX);
    layout_builder.addDescriptorSet(global_builder);
    layout_builder.addDescriptorSet(texture_set_builder);
    layout_builder.end();
    pipeline_layout = layout_builder.create(device);
    create_pipelines();

    target_set = texture_set_builder.create(device);

    gpu::RenderBufferDesc composite_desc;
    composite_desc.size = sizeof(composite_triangle);
    composite_desc.heapType = gpu::RenderHeapType::UPLOAD;
    composite_desc.flags = gpu::RenderBufferFlag::VERTEX;
    composite_vertex_buffer = device->createBuffer(composite_desc);
    // The triangle never changes, so its 60 bytes are written once and the buffer is unmapped
    // straight away.
    std::memcpy(composite_vertex_buffer->map(), composite_triangle, sizeof(composite_triangle));
    composite_vertex_buffer->unmap();

    // One list and one fence are enough for all uploads, since submit_upload waits for each to
    // finish before the list is recorded again.
    copy_queue = device->createCommandQueue(gpu::RenderCommandListType::COPY);
    copy_list = copy_queue->createCommandList();
    copy_fence = device->createCommandFence();
}

// Builds both pipelines from a single description, so that they differ in sample count and nothing
// else.
void RmlRenderInterface_Lantern_impl::create_pipelines() {
    // Colour is stored as four bytes and read as UNORM, so 255 reaches the shader as 1.0.
    const gpu::RenderInputElement elements[] = {
        {"POSITION", 0, 0, gpu::RenderFormat::R32G32_FLOAT, 0, 0},
        {"COLOR", 0, 1, gpu::RenderFormat::R8G8B8A8_UNORM, 0, 8},
        {"TEXCOORD", 0, 2, gpu::RenderFormat::R32G32_FLOAT, 0, 12},
    };
    gpu::RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = pipeline_layout.get();
    desc.vertexShader = vertex_shader.get();
    desc.pixelShader = pixel_shader.get();
    desc.depthClipEnabled = true;
    desc.multisampling.sampleCount = 1;
    desc.primitiveTopology = gpu::RenderPrimitiveTopology::TRIANGLE_LIST;
    desc.cullMode = gpu::RenderCullMode::NONE;
    desc.frontFace = gpu::RenderFrontFace::COUNTER_CLOCKWISE;
    desc.renderTargetFormat[0] = gpu::RenderFormat::B8G8R8A8_UNORM;
    desc.renderTargetCount = 1;
    gpu::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend.blendEnabled = true;
    blend.srcBlend = gpu::RenderBlend::SRC_ALPHA;
    blend.dstBlend = gpu::RenderBlend::INV_SRC_ALPHA;
    blend.blendOp = gpu::RenderBlendOperation::ADD;
    // Alpha uses ONE where colour uses SRC_ALPHA, so coverage builds up correctly in a transparent
    // target. A half-transparent pixel over alpha 0 leaves 0.5, where SRC_ALPHA would leave 0.25.
    blend.srcBlendAlpha = gpu::RenderBlend::ONE;
    blend.dstBlendAlpha = gpu::RenderBlend::INV_SRC_ALPHA;
    blend.blendOpAlpha = gpu::RenderBlendOperation::ADD;
    blend.renderTargetWriteMask = gpu::RenderColorWriteEnable::ALL;
    desc.inputSlots = &input_slot;
    desc.inputSlotsCount = 1;
    desc.inputElements = elements;
    desc.inputElementsCount = 3;
    pipeline = device->createGraphicsPipeline(desc);
    // The single-sample pipeline exists in either case. This second one is created only when the
    // constructor chose multisampling.
    if (multisampling.sampleCount >= 2) {
        desc.multisampling = multisampling;
        msaa_pipeline = device->createGraphicsPipeline(desc);
    }
}

// Replaces the buffer with an empty one of new_capacity bytes. Old contents are not copied and
// used returns to 0, so a caller has to write again whatever it still needs.
void RmlRenderInterface_Lantern_impl::resize_dynamic_buffer(DynamicBuffer& buffer, uint32_t new_capacity, bool map) {
    if (buffer.mapped != nullptr) {
        buffer.buffer->unmap();
        buffer.mapped = nullptr;
    }
    if (buffer.buffer != nullptr) {
        // The old buffer moves to the retired list instead of being destroyed here, so commands
        // already recorded against it still have a live buffer.
        retired.buffers.push_back(std::move(buffer.buffer));
    }
    gpu::RenderBufferDesc desc;
    desc.size = new_capacity;
    desc.heapType = gpu::RenderHeapType::UPLOAD;
    desc.flags = buffer.flags;
    buffer.buffer = device->createBuffer(desc);
    buffer.capacity = new_capacity;
    buffer.used = 0;
    if (map) {
        buffer.mapped = static_cast<uint8_t*>(buffer.buffer->map());
    }
}

} // namespace dideveui
