// A framebuffer whose last write on the GPU went to a target of the other
// type (a colour image drawn as depth, or the reverse) has its picture in
// that target: whoever reads it through its own type copies it over first.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_framebuffer.hpp"

namespace Lantern {

struct RenderTarget;
class RenderTargetManager;
struct RenderWorker;
class ShaderLibrary;

// Where a framebuffer's last write of the other type is: its target and the
// rectangle it covered, in console pixels. No source when there is nothing
// to copy (no last write of another type, an empty rectangle or an empty
// target).
struct PendingWrite {
    RenderTarget* source = nullptr;
    FixedRect rect;
};

PendingWrite findPendingWrite(RenderTargetManager& targets, const Framebuffer& framebuffer, Framebuffer::Type type);

// Copies the pending write's rectangle into `target`, at the target's
// resolution scale, recording on the worker; false when it has no source.
bool copyPendingWrite(RenderWorker* worker, const PendingWrite& pending, RenderTarget& target,
                      const ShaderLibrary* library);

// Both of the above for the framebuffer's last write as it stands.
bool copyPendingWrite(RenderWorker* worker, RenderTargetManager& targets, const Framebuffer& framebuffer,
                      Framebuffer::Type type, RenderTarget& target, const ShaderLibrary* library);

} // namespace Lantern
