// The product's look over the toolkit: pictures of the "ui" asset folder as
// image sources, framed nine-slice panels with a grid and chrome corners,
// single pictures, selector end caps, the decorator that dresses the
// toolkit's own modals and prompts, and whether the device is used by touch
// alone. Builders run with the given context open on the calling thread.
#pragma once

#include <dideveui/ui_context.hpp>

#include <atomic>
#include <string>
#include <utility>

namespace dideveui {
class Element;
}

namespace quarn::ui {

struct PanelOptions {
    // The nine-slice set's name.
    const char* frame = "panel_frame";
    // Height of the top and bottom slice rows, in art pixels.
    float corner = 16;
    // Width of the side columns in art pixels; negative means `corner`.
    float edge = -1;
    bool grid = false;
    // Ornaments on all four corners, or only top-left and bottom-right.
    bool chrome = false;
    bool chrome_diagonal = false;
    float chrome_size = 20;
    // Leaves the parent's position as it is.
    bool keep_position = false;
};

// Art is drawn at 1.5 dp per art pixel.
inline constexpr float art_scale = 1.5f;

std::string src(const std::string& name);
// Registers the kit's pictures with the toolkit, once per process.
void load();
dideveui::Element* image(dideveui::ContextId context, dideveui::Element* parent, const std::string& name, float x,
                         float y, float width, float height);
dideveui::Element* stretch(dideveui::ContextId context, dideveui::Element* parent, const std::string& name);
// Dresses the parent as a framed panel; returns the element for its contents.
dideveui::Element* panel(dideveui::ContextId context, dideveui::Element* parent, const PanelOptions& options);
void set_panel_frame(dideveui::ContextId context, dideveui::Element* parent, const char* frame);
std::pair<dideveui::Element*, dideveui::Element*> selector_caps(dideveui::ContextId context,
                                                                dideveui::Element* element);

extern std::atomic<bool> any_controller;
bool touch_only();
void touch_only_refresh();

// Once at start-up, after the fonts are registered.
void register_decorators();

} // namespace quarn::ui
