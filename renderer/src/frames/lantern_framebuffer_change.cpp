/*
 * Keeps a pool of GPU texture pairs, one holding pixels and one holding a flag for each pixel,
 * that carry framebuffer changes to render targets. An entry is claimed by use(), found again
 * through its id, and given back by release() or reset(). Giving back clears a flag and leaves the
 * textures and descriptor sets in place, so later frames avoid creating them again.
 */
#include "lantern/frames/lantern_framebuffer_change.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// A texture has at least one pixel each way, so an empty size takes 32.
uint32_t roundUp32(uint32_t value) { return (std::max(value, 1u) + 31) & ~31u; }

std::unique_ptr<gpu::RenderTexture> createChangeTexture(gpu::RenderDevice* device, uint32_t width, uint32_t height,
                                                        gpu::RenderFormat format) {
    const gpu::RenderTextureFlags flags = gpu::RenderTextureFlag::STORAGE | gpu::RenderTextureFlag::UNORDERED_ACCESS;
    return device->createTexture(texture2DDesc(width, height, format, flags));
}

} // namespace

FramebufferChange* FramebufferChangePool::use(RenderWorker* worker, FramebufferChange::Type type, uint32_t width,
                                              uint32_t height, bool usesHDR) {
    // Rounding lets similar sizes share an entry: 320x237 and 320x250 both become 320x256. The
    // texture can therefore be larger than the framebuffer, and copies must be told the real size.
    const uint32_t w = roundUp32(width);
    const uint32_t h = roundUp32(height);
    for (auto& [id, change] : changes) {
        if (!change.used && change.type == type && change.width == w && change.height == h) {
            change.used = true;
            return &change;
        }
    }

    // Ids come from a counter that goes up with each new entry, so two entries do not share one. A
    // reused entry keeps its id.
    const uint64_t id = nextId++;
    FramebufferChange& change = changes[id];
    change.id = id;
    change.type = type;
    change.width = w;
    change.height = h;
    change.used = true;
    gpu::RenderDevice* device = worker->device;
    // Depth needs a single float channel, while colour takes the format that the render targets
    // use for the same HDR setting.
    const gpu::RenderFormat pixelFormat = type == FramebufferChange::Type::Depth
                                              ? gpu::RenderFormat::R32_FLOAT
                                              : RenderTarget::colorBufferFormat(usesHDR);
    change.pixelTexture = createChangeTexture(device, w, h, pixelFormat);
    change.booleanTexture = createChangeTexture(device, w, h, gpu::RenderFormat::R8_UINT);
    change.drawSet = std::make_unique<FramebufferDrawChangesDescriptorSet>(device);
    change.readSet = std::make_unique<FramebufferReadChangesDescriptorChangesSet>(device);
    gpu::RenderDescriptorSet* draw = change.drawSet->get();
    // Colour and depth slots name the same pixel texture, so one set layout serves both types. The
    // sets are written once, here, and rely on the entry keeping its textures.
    draw->setTexture(change.drawSet->gColor, change.pixelTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    draw->setTexture(change.drawSet->gDepth, change.pixelTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    draw->setTexture(change.drawSet->gBoolean, change.booleanTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    gpu::RenderDescriptorSet* read = change.readSet->get();
    // These slots are shader outputs, hence the GENERAL layout where the draw set uses
    // SHADER_READ.
    read->setTexture(change.readSet->gOutputChangeColor, change.pixelTexture.get(), gpu::RenderTextureLayout::GENERAL);
    read->setTexture(change.readSet->gOutputChangeDepth, change.pixelTexture.get(), gpu::RenderTextureLayout::GENERAL);
    read->setTexture(change.readSet->gOutputChangeBoolean, change.booleanTexture.get(),
                     gpu::RenderTextureLayout::GENERAL);
    return &change;
}

// Also finds entries that are no longer in use; null means the id was not handed out by this pool.
const FramebufferChange* FramebufferChangePool::get(uint64_t id) const {
    const auto it = changes.find(id);
    return it == changes.end() ? nullptr : &it->second;
}

void FramebufferChangePool::release(uint64_t id) {
    const auto it = changes.find(id);
    if (it != changes.end()) {
        it->second.used = false;
    }
}

// After this, use() may hand any entry to a new owner, so ids and pointers from before must no
// longer be relied on for their contents.
void FramebufferChangePool::reset() {
    for (auto& [id, change] : changes) {
        change.used = false;
    }
}

} // namespace Lantern
