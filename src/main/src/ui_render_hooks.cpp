#include <dideveui/ui_render_hooks.hpp>

#include <lantern/application/lantern_render_hooks.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

// The renderer builds the UI when its device exists, draws it over every
// presented frame and tears it down at its end. Before the game's frames
// arrive the renderer context runs the UI's frame itself. The second screen
// draws the two-screen panel through a hook of its own.
void dideveui::set_render_hooks()
{
    Lantern::SetRenderHooks(init_hook, draw_hook, deinit_hook);
    quarn_ds_second_hook = ds_draw_hook;
}
