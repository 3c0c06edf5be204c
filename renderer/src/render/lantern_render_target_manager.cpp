/*
 * Looks up render targets and the framebuffers that combine them, creating each on first request.
 * Both managers index their maps by a 64-bit hash of the key's bytes. The target manager owns its
 * targets, while overrides and framebuffer storages only hold raw pointers to targets.
 */
#include "lantern/render/lantern_render_target_manager.hpp"

#include <xxhash.h>

namespace Lantern {

RenderTargetKey::RenderTargetKey(uint32_t address_, uint32_t width_, uint32_t siz_, Framebuffer::Type type_)
    : address(address_), width(width_), siz(siz_), type(static_cast<uint32_t>(type_)) {}

// Hashes the object's raw bytes, so equal keys hash alike only if no padding or unset field lies
// between the members. Keep that in mind when adding one.
uint64_t RenderTargetKey::hash() const { return XXH3_64bits(this, sizeof(RenderTargetKey)); }

uint64_t RenderFramebufferKey::hash() const { return XXH3_64bits(this, sizeof(RenderFramebufferKey)); }

void RenderFramebufferStorage::setup(gpu::RenderDevice* device, const RenderFramebufferKey& key_,
                                     RenderTarget* colorTarget_, RenderTarget* depthTarget_) {
    key = key_;
    colorTarget = colorTarget_;
    depthTarget = depthTarget_;
    // Records which textures the framebuffers below are built from; a target raises its generation
    // when it replaces its texture.
    colorGeneration = colorTarget != nullptr ? colorTarget->generation : 0;
    depthGeneration = depthTarget != nullptr ? depthTarget->generation : 0;
    const gpu::RenderTexture* colorTexture = colorTarget != nullptr ? colorTarget->texture.get() : nullptr;
    gpu::RenderFramebufferDesc desc;
    desc.colorAttachments = &colorTexture;
    desc.colorAttachmentsCount = colorTexture != nullptr ? 1 : 0;
    desc.depthAttachment = depthTarget != nullptr ? depthTarget->texture.get() : nullptr;
    framebuffer = device->createFramebuffer(desc);
    framebufferDepthRead.reset();
    // The second framebuffer has the same attachments but read-only depth, which lets a pass test
    // against depth while shaders read it. Without a depth target it stays null.
    if (depthTarget != nullptr) {
        desc.depthAttachmentReadOnly = true;
        framebufferDepthRead = device->createFramebuffer(desc);
    }
}

RenderTargetManager::RenderTargetManager() {
    targets.max_load_factor(1.0f);
    overrides.max_load_factor(1.0f);
    multisampling.sampleCount = 1;
}

void RenderTargetManager::setMultisampling(const gpu::RenderMultisampling& multisampling_) {
    multisampling = multisampling_;
}

void RenderTargetManager::setUsesHDR(bool usesHDR_) { usesHDR = usesHDR_; }

// An override wins unless the caller opts out. Multisampling and HDR are read only when a target
// is created, so changing them later leaves existing targets as they were.
RenderTarget* RenderTargetManager::get(const RenderTargetKey& key, bool ignoreOverrides) {
    const uint64_t hash = key.hash();
    if (!ignoreOverrides) {
        const auto found = overrides.find(hash);
        if (found != overrides.end()) {
            return found->second;
        }
    }
    std::unique_ptr<RenderTarget>& target = targets[hash];
    if (target == nullptr) {
        target = std::make_unique<RenderTarget>(key.address, static_cast<Framebuffer::Type>(key.type), multisampling,
                                                usesHDR);
    }
    return target.get();
}

void RenderTargetManager::setOverride(const RenderTargetKey& key, RenderTarget* target) {
    overrides[key.hash()] = target;
}

void RenderTargetManager::removeOverride(const RenderTargetKey& key) { overrides.erase(key.hash()); }

// Frees the owned targets, so pointers that get returned for them must not be used afterwards.
void RenderTargetManager::destroyAll() { targets.clear(); }

RenderFramebufferManager::RenderFramebufferManager(gpu::RenderDevice* device_) : device(device_) {
    storages.max_load_factor(1.0f);
}

RenderFramebufferStorage* RenderFramebufferManager::get(const RenderFramebufferKey& key, RenderTarget* colorTarget,
                                                        RenderTarget* depthTarget) {
    RenderFramebufferStorage& storage = storages[key.hash()];
    // Indexing the map creates a blank entry for a new key, and two null targets are how such an
    // entry is recognised.
    if (storage.colorTarget == nullptr && storage.depthTarget == nullptr) {
        storage.setup(device, key, colorTarget, depthTarget);
    }
    return &storage;
}

void RenderFramebufferManager::destroyAll() { storages.clear(); }

// Matches by pointer on either side, so a depth target shared by several framebuffers removes them
// all.
void RenderFramebufferManager::destroyAllWithRenderTarget(RenderTarget* target) {
    std::erase_if(storages, [target](const auto& entry) {
        return entry.second.colorTarget == target || entry.second.depthTarget == target;
    });
}

} // namespace Lantern
