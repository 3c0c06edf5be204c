// The UI's part in the renderer's life: built when the GPU device exists,
// drawn over every presented frame, torn down at shutdown.
#pragma once

namespace gpu {
struct RenderInterface;
struct RenderDevice;
struct RenderCommandList;
struct RenderFramebuffer;
} // namespace gpu

namespace dideveui {

// Render thread: builds the UI state, loads the fonts and builds the
// standing menus. Throws when no primary font was registered.
void init_hook(gpu::RenderInterface* render_interface, gpu::RenderDevice* device);
// Present thread, once per presented frame: routes the queued input,
// updates every shown context and draws them. A null framebuffer keeps the
// context's size.
void draw_hook(gpu::RenderCommandList* command_list, gpu::RenderFramebuffer* framebuffer);
// Present thread, while the game presents nothing: runs the frame's input
// and updates without drawing, and tells whether a frame drawn now would
// show anything that the screen does not show already.
bool ui_frame_pending();
// Render thread: destroys every context and the UI state.
void deinit_hook();
// Present thread, when the second screen is drawn: draws the two-screen
// panel, or the icon layer while the panel is on the main screen, into the
// framebuffer. A null framebuffer only lays the layer out.
void ds_draw_hook(gpu::RenderCommandList* command_list, gpu::RenderFramebuffer* framebuffer);

// Hands the three hooks and the second screen's hook to the renderer;
// called when the renderer context is created.
void set_render_hooks();

} // namespace dideveui
