// The three hooks through which the UI toolkit takes part in the renderer's
// life: told when the GPU device exists, drawing into every presented frame,
// and told when the renderer goes away. Set once before the application is
// created; a null hook is skipped.
#pragma once

#include <gpu/render_interface.hpp>

namespace Lantern {

using RenderHookInit = void(gpu::RenderInterface* renderInterface, gpu::RenderDevice* device);
using RenderHookDraw = void(gpu::RenderCommandList* commandList, gpu::RenderFramebuffer* framebuffer);
using RenderHookDeinit = void();

void SetRenderHooks(RenderHookInit* init, RenderHookDraw* draw, RenderHookDeinit* deinit);
RenderHookInit* GetRenderHookInit();
RenderHookDraw* GetRenderHookDraw();
RenderHookDeinit* GetRenderHookDeinit();

} // namespace Lantern
