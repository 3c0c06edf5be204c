// A framebuffer whose last write on the GPU went to a target of the other
// type (a colour image drawn as depth, or the reverse) has its picture in
// that target: whoever reads it through its own type copies it over first.
#pragma once

#include "lantern/frames/lantern_framebuffer.hpp"

namespace Lantern {

struct RenderTarget;
class RenderTargetManager;
struct RenderWorker;
class ShaderLibrary;

// Copies the framebuffer's last-write rectangle from the target of its last
// write's type into `target`, recording on the worker; false when nothing
// was there to copy (no last write of another type, an empty rectangle or
// an empty source target).
bool copyPendingWrite(RenderWorker* worker, RenderTargetManager& targets, const Framebuffer& framebuffer,
                      Framebuffer::Type type, RenderTarget& target, const ShaderLibrary* library);

} // namespace Lantern
