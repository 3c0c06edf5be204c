/*
 * Carries changes in console memory over to render targets in two steps. First uploadRAM() puts
 * each listed framebuffer's bytes into a pooled change and emits either a write operation or a
 * discard address. Later writeChanges() looks up the framebuffer by address and the change by id,
 * and copies it into the target. The pool must not be reset between the two.
 */
#include "lantern/frames/lantern_framebuffer_manager.hpp"

#include "lantern/render/lantern_render_target_manager.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

namespace Lantern {

void FramebufferManager::uploadRAM(RenderWorker* worker, Framebuffer* const* list, size_t count,
                                   FramebufferChangePool& pool, const uint8_t* rdram, uint64_t rdramSize,
                                   bool canDiscard, std::vector<FramebufferOperation>& operations,
                                   std::vector<uint32_t>& discards, const ShaderLibrary* shaderLibrary) {
    // The operations are replaced on each call, whereas discards are appended to what the caller
    // already has.
    operations.clear();
    for (size_t i = 0; i < count; i++) {
        Framebuffer& framebuffer = *list[i];
        const FramebufferChange::Type type = framebuffer.lastWriteFmt == Framebuffer::DepthWriteFmt
                                                 ? FramebufferChange::Type::Depth
                                                 : FramebufferChange::Type::Color;
        FramebufferChange* change =
            pool.use(worker, type, framebuffer.width, framebuffer.height, shaderLibrary->usesHDR);
        const ConsoleRange bytes =
            ConsoleRange::inRAM(rdram, rdramSize, framebuffer.addressStart,
                                uint64_t(framebuffer.imageRowBytes(framebuffer.width)) * framebuffer.height);
        const uint32_t changed = framebuffer.copyRAMToNativeAndChanges(worker, *change, bytes, 0, framebuffer.height,
                                                                       framebuffer.lastWriteFmt, false, shaderLibrary);
        // Turns a pixel count into bytes. With siz 2, 100 pixels give 400 >> 1 = 200 bytes; with
        // siz 0 they give 50, which is why the halving comes last.
        framebuffer.modifiedBytes += (changed << framebuffer.siz) >> 1;
        // modifiedBytes adds up over calls, so many small changes can also reach the limit. For
        // 153600 tracked bytes the limit is 38400.
        if (canDiscard && framebuffer.modifiedBytes >= framebuffer.ramBytes / 4) {
            discards.push_back(framebuffer.addressStart);
        } else {
            FramebufferOperation operation;
            operation.type = FramebufferOperation::Type::WriteChanges;
            operation.address = framebuffer.addressStart;
            operation.id = change->id;
            operations.push_back(operation);
        }
    }
}

void FramebufferManager::writeChanges(RenderWorker* worker, const FramebufferChangePool& changes,
                                      const FramebufferOperation& op, RenderTargetManager& targets,
                                      const ShaderLibrary* shaderLibrary) {
    Framebuffer* framebuffer = find(op.address);
    // The entry may have been erased, or its last write discarded, after the operation was made;
    // there is then no picture to update.
    if (framebuffer == nullptr || framebuffer->lastWriteType == Framebuffer::Type::None) {
        return;
    }
    const FramebufferChange* change = changes.get(op.id);
    // The key uses the framebuffer's present shape and last write type, so a framebuffer last
    // written as depth has its depth target updated.
    RenderTarget* target = targets.get(
        RenderTargetKey(framebuffer->addressStart, framebuffer->width, framebuffer->siz, framebuffer->lastWriteType),
        false);
    if (change == nullptr || target->isEmpty()) {
        return;
    }
    target->copyFromChanges(worker, *change, framebuffer->width, framebuffer->height, 0, shaderLibrary);
}

} // namespace Lantern
