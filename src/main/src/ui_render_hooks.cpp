#include <dideveui/ui_render_hooks.hpp>

#include <lantern/application/lantern_render_hooks.hpp>

// The renderer builds the UI when its device exists, draws it over every
// presented frame and tears it down at its end. Before the game's frames
// arrive the renderer context runs the UI's frame itself.
void dideveui::set_render_hooks() { Lantern::SetRenderHooks(init_hook, draw_hook, deinit_hook); }
