/*
 * Finds out whether a framebuffer was last written as another type and, if so, copies the written
 * rectangle from that type's render target into the one about to be used. Looking up and copying
 * are separate steps, joined by the last overload.
 */
#include "lantern/frames/lantern_pending_write.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

// A result without a source means nothing to copy: the last write has the same type, its rectangle
// is empty, or the other target is.
PendingWrite findPendingWrite(RenderTargetManager& targets, const Framebuffer& framebuffer, Framebuffer::Type type) {
    if (!framebuffer.isLastWriteDifferent(type) || framebuffer.lastWriteRect.isEmpty()) {
        return {};
    }
    RenderTarget* other = targets.get(
        RenderTargetKey(framebuffer.addressStart, framebuffer.width, framebuffer.siz, framebuffer.lastWriteType));
    if (other->isEmpty()) {
        return {};
    }
    return {other, framebuffer.lastWriteRect};
}

bool copyPendingWrite(RenderWorker* worker, const PendingWrite& pending, RenderTarget& target,
                      const ShaderLibrary* library) {
    if (pending.source == nullptr) {
        return false;
    }
    // The rectangle is in console pixels and the targets hold them scaled:
    // the copy covers every target pixel the rectangle touches.
    const FixedRect& rect = pending.rect;
    // Negative input is clamped first, since converting a negative float to unsigned is undefined.
    // At scale 1.5, edges 3 and 5 become 4 and 8, four pixels wide.
    const auto scaled = [](int32_t value, float scale, bool up) {
        const float at = float(std::max(value, 0)) * scale;
        return uint32_t(up ? std::ceil(at) : std::floor(at));
    };
    const float scaleX = float(target.resolutionScale.x);
    const float scaleY = float(target.resolutionScale.y);
    const uint32_t left = scaled(rect.left(false), scaleX, false);
    const uint32_t top = scaled(rect.top(false), scaleY, false);
    const uint32_t right = scaled(rect.right(true), scaleX, true);
    const uint32_t bottom = scaled(rect.bottom(true), scaleY, true);
    target.copyFromTarget(worker, pending.source, left, top, right > left ? right - left : 0,
                          bottom > top ? bottom - top : 0, library);
    // True says a source existed, even if the rectangle came out empty.
    return true;
}

bool copyPendingWrite(RenderWorker* worker, RenderTargetManager& targets, const Framebuffer& framebuffer,
                      Framebuffer::Type type, RenderTarget& target, const ShaderLibrary* library) {
    return copyPendingWrite(worker, findPendingWrite(targets, framebuffer, type), target, library);
}

} // namespace Lantern
