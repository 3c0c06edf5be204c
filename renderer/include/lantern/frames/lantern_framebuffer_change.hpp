// The pixels the CPU wrote into a framebuffer, as GPU textures: the colour
// or depth values of the changed pixels and a mask of which ones changed.
// Pools hand them out per frame and keep their textures for reuse.
#pragma once

#include "lantern/frames/lantern_framebuffer_change_sets.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <map>
#include <memory>

namespace Lantern {

struct RenderWorker;

struct FramebufferChange {
    enum class Type : uint32_t {
        Color = 0,
        Depth = 1,
    };

    uint64_t id = 0;
    Type type = Type::Color;
    uint32_t width = 0;  // a multiple of 32
    uint32_t height = 0; // a multiple of 32
    std::unique_ptr<gpu::RenderTexture> pixelTexture;
    std::unique_ptr<gpu::RenderTexture> booleanTexture;
    std::unique_ptr<FramebufferDrawChangesDescriptorSet> drawSet;
    std::unique_ptr<FramebufferReadChangesDescriptorChangesSet> readSet;
    bool used = false;
};

class FramebufferChangePool {
public:
    // An unused change of this type and size, the oldest first, or a new
    // one. The pointer stays valid while the pool lives.
    FramebufferChange* use(RenderWorker* worker, FramebufferChange::Type type, uint32_t width, uint32_t height,
                           bool usesHDR);
    const FramebufferChange* get(uint64_t id) const;
    void release(uint64_t id);
    void reset();

private:
    uint64_t nextId = 1;
    std::map<uint64_t, FramebufferChange> changes;
};

} // namespace Lantern
