#include "lantern/application/lantern_render_hooks.hpp"

#include <atomic>

namespace Lantern {

namespace {

// Read by the present thread while the UI thread may set them.
std::atomic<RenderHookInit*> init{nullptr};
std::atomic<RenderHookDraw*> draw{nullptr};
std::atomic<RenderHookDeinit*> deinit{nullptr};

} // namespace

void SetRenderHooks(RenderHookInit* initHook, RenderHookDraw* drawHook, RenderHookDeinit* deinitHook) {
    init = initHook;
    draw = drawHook;
    deinit = deinitHook;
}

RenderHookInit* GetRenderHookInit() { return init; }
RenderHookDraw* GetRenderHookDraw() { return draw; }
RenderHookDeinit* GetRenderHookDeinit() { return deinit; }

} // namespace Lantern
