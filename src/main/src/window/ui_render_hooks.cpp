#include <dideveui/ui_render_hooks.hpp>

#include <lantern/application/lantern_render_hooks.hpp>
#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

// The renderer builds the UI when its device exists, draws it over every
// image it presents (the last picture again while the game presents
// nothing, and then only when the UI has changed) and tears it down at its
// end. The second screen draws the
// two-screen panel through a hook of its own.
void dideveui::set_render_hooks() {
    Lantern::SetRenderHooks(init_hook, draw_hook, deinit_hook);
    quarn_ds_second_hook = ds_draw_hook;
    quarn_ui_pending_hook = ui_frame_pending;
}
