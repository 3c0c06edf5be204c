// The caches that keep the host images of emulated framebuffers alive from
// frame to frame: render targets by framebuffer identity, with overrides
// that substitute another target for a key, and the GPU framebuffers that
// draw into a colour and a depth target together. Not locked: one thread
// uses a manager at a time.
#pragma once

#include "lantern/render/lantern_render_target.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Lantern {

struct RenderTargetKey {
    uint32_t address = 0;
    uint32_t width = 0;
    uint32_t siz = 0;
    uint32_t type = 0;

    RenderTargetKey() = default;
    RenderTargetKey(uint32_t address, uint32_t width, uint32_t siz, Framebuffer::Type type);
    bool isEmpty() const { return width == 0 || type == 0; }
    uint64_t hash() const;
};

static_assert(sizeof(RenderTargetKey) == 16);

struct RenderFramebufferKey {
    RenderTargetKey colorTargetKey;
    RenderTargetKey depthTargetKey;
    uint32_t discriminator = 0;

    uint64_t hash() const;
};

static_assert(sizeof(RenderFramebufferKey) == 36);

struct RenderFramebufferStorage {
    RenderFramebufferKey key;
    RenderTarget* colorTarget = nullptr;
    RenderTarget* depthTarget = nullptr;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    std::unique_ptr<gpu::RenderFramebuffer> framebufferDepthRead;
    uint64_t colorGeneration = 0;
    uint64_t depthGeneration = 0;

    void setup(gpu::RenderDevice* device, const RenderFramebufferKey& key, RenderTarget* colorTarget,
               RenderTarget* depthTarget);
};

class RenderTargetManager {
public:
    RenderTargetManager();
    void setMultisampling(const gpu::RenderMultisampling& multisampling);
    const gpu::RenderMultisampling& getMultisampling() const { return multisampling; }
    void setUsesHDR(bool usesHDR);
    bool getUsesHDR() const { return usesHDR; }
    // The target of the key, made empty on first use; an override wins
    // unless ignored.
    RenderTarget* get(const RenderTargetKey& key, bool ignoreOverrides = false);
    void setOverride(const RenderTargetKey& key, RenderTarget* target);
    void removeOverride(const RenderTargetKey& key);
    // Deletes every owned target; overrides stay.
    void destroyAll();

private:
    std::unordered_map<uint64_t, std::unique_ptr<RenderTarget>> targets;
    std::unordered_map<uint64_t, RenderTarget*> overrides;
    gpu::RenderMultisampling multisampling;
    bool usesHDR = false;
};

class RenderFramebufferManager {
public:
    explicit RenderFramebufferManager(gpu::RenderDevice* device);
    // The storage of the key, set up over the targets when new; an
    // existing one is returned as it is.
    RenderFramebufferStorage* get(const RenderFramebufferKey& key, RenderTarget* colorTarget,
                                  RenderTarget* depthTarget);
    void destroyAll();
    // Forgets every storage drawing into the target, whose textures were
    // made again.
    void destroyAllWithRenderTarget(RenderTarget* target);

private:
    gpu::RenderDevice* device;
    std::unordered_map<uint64_t, RenderFramebufferStorage> storages;
};

} // namespace Lantern
