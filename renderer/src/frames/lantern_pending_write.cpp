#include "lantern/frames/lantern_pending_write.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"

#include <algorithm>

namespace Lantern {

bool copyPendingWrite(RenderWorker* worker, RenderTargetManager& targets, const Framebuffer& framebuffer,
                      Framebuffer::Type type, RenderTarget& target, const ShaderLibrary* library) {
    if (!framebuffer.isLastWriteDifferent(type)) {
        return false;
    }
    RenderTarget* other = targets.get(
        RenderTargetKey(framebuffer.addressStart, framebuffer.width, framebuffer.siz, framebuffer.lastWriteType));
    const FixedRect& rect = framebuffer.lastWriteRect;
    if (other->isEmpty() || rect.isEmpty()) {
        return false;
    }
    const auto nonNegative = [](int32_t value) { return uint32_t(std::max(value, 0)); };
    target.copyFromTarget(worker, other, nonNegative(rect.left(false)), nonNegative(rect.top(false)),
                          nonNegative(rect.width(false, true)), nonNegative(rect.height(false, true)), library);
    return true;
}

} // namespace Lantern
