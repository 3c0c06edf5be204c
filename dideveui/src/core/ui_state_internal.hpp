// The UI state object shared by the state's own operations and the input
// routing of the draw hook.
#pragma once

#include <dideveui/ui_context.hpp>

#include <document/geometry.hpp>

#include <atomic>
#include <memory>
#include <vector>

namespace doc {
class Context;
class Document;
} // namespace doc

namespace dideveui {

class RmlRenderInterface_Lantern;

struct ContextDetails {
    ContextId context;
    doc::Document* document;
};

class UIState {
public:
    explicit UIState(doc::Context* context);

    // Both are called with ui_state_mutex held.
    void show_context(ContextId id);
    void hide_context(ContextId id);
    void update_primary_input(bool mouse_input, bool non_mouse_input);
    void update_focus(bool mouse_input, bool non_mouse_input);
    // Focuses the topmost mouse-capturing context's last focused element,
    // else its autofocus element, else its first "autofocus" or tab
    // element, when nothing of it has the focus: a key or button press then
    // acts on that element instead of being lost.
    void restore_focus();
    // The topmost shown context that captures the mouse, or none.
    ContextDetails* topmost_mouse_capturing();

    bool mouse_changed = false;
    std::vector<ContextDetails> shown_contexts;
    bool input_seen = false;
    bool mouse_active = false;
    // Written on the present thread, read by UI code on other threads.
    std::atomic<bool> controller_active{false};
    bool stick_held[2] = {false, false};
    int last_mouse_position[2] = {0, 0};
    bool mouse_position_known = false;
    doc::Context* context;
};

// Guarded by ui_state_mutex; empty before the UI starts and after it ends.
extern std::unique_ptr<UIState> ui_state;

// The document context "main" every UI document lives in; made on first
// use and kept for the whole run, since documents may refer to it at exit.
doc::Context& main_document_context();

// The UI's render interface. It lives for the whole run: images queued
// before the renderer starts, or across a renderer restart, wait in it for
// the next GPU side.
RmlRenderInterface_Lantern& ui_render_interface();

// The draw hook's input work, under ui_state_mutex.
void apply_background_input_mode();
void route_ui_events();
bool is_any_context_shown_locked();

// The two-screen panel's part in the main draw and in the UI's end, under
// ui_state_mutex. The panel is drawn on the main screen, under "main",
// while the two-screen view puts it there and it has a document.
bool ds_panel_on_main_locked();
// The panel's document, or the icon layer's; none before its first markup
// after the UI started.
doc::Document* ds_layer_document_locked(bool icons);
void draw_ds_panel_on_main_locked(doc::Vector2i size, bool drawn);
// Forgets the panel's and the icon layer's contexts before the renderer
// side they draw with goes.
void forget_ds_layers_locked();

} // namespace dideveui
