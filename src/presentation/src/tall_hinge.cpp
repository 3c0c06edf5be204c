// The hinge bar of the tall view in a single tall window: where the two
// screens of a two-screen device would meet, a bar covers the spare height
// across the picture's middle.
#include "tall_state.hpp"

#include <presentation/program_hooks.hpp>

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <optional>

namespace {

using dideveui::Element;

// The UI lays out a 1080-unit-high page over the window.
constexpr float ui_height = 1080;
// In window pixels, compared before the scaling to UI units.
constexpr float smallest_gap = 2;

struct Hinge {
    dideveui::ContextId context{0xFFFFFFFF};
    Element* bar = nullptr;
    bool shown = false;
};

// The one instance is made at the first call and kept, so the context and the bar pointer outlast
// each update.
Hinge& hinge() {
    static Hinge h;
    return h;
}

Element* plain(Element* parent) {
    Element* element = dideveui::get_current_context().create_element<Element>(parent, 0u, "div", false);
    element->set_position(dideveui::Position::Absolute);
    element->set_pointer_events(dideveui::PointerEvents::None);
    return element;
}

void build(Hinge& h) {
    h.context = dideveui::create_context();
    h.context.open();
    h.context.set_captures_input(false);
    h.context.set_captures_mouse(false);
    Element* edges = plain(h.context.get_root_element());
    edges->set_inset(0);
    h.bar = plain(edges);
    h.bar->set_left(0);
    h.bar->set_right(0);
    h.bar->set_background_color(dideveui::Color{0x1a, 0x1b, 0x1e, 255});
    h.context.close();
}

// The flag keeps hide_context from being called before build has made a context, and from being
// repeated on later updates.
void hide(Hinge& h) {
    if (h.shown)
        dideveui::hide_context(h.context);
    h.shown = false;
}

} // namespace

// The two pictures together take 1.5 times the width in height, and what is left over is the gap,
// centred. A 1080 x 2400 window leaves 2400 - 1620 = 780 pixels; at 1080 / 2400 = 0.45 units a
// pixel the bar starts at 810 * 0.45 = 364.5 and is 351 high.
std::optional<quarn::tall::HingeBar> quarn::tall::hinge_bar(int width, int height) {
    const float gap = static_cast<float>(height) - 1.5f * static_cast<float>(width);
    if (gap < smallest_gap)
        return std::nullopt;
    const float to_ui = ui_height / static_cast<float>(height);
    return HingeBar{(static_cast<float>(height) - gap) / 2 * to_ui, gap * to_ui};
}

void quarn::tall_view_update(SDL_Window* window) {
    if (!tall::view_possible() || window == nullptr)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    Hinge& h = hinge();
    const std::optional<tall::HingeBar> bar = tall::hinge_bar(width, height);
    // An empty bar has to leave here, since the code below reads through it unchecked. The bar
    // also gives way while a UI context captures input.
    if (!tall::tall_aspect() || !bar || dideveui::is_context_capturing_input()) {
        hide(h);
        return;
    }
    // Built at the first update that needs it; a set bar pointer marks it as built.
    if (h.bar == nullptr)
        build(h);
    h.context.open();
    // Set again on each update that shows the bar, so it follows a resized window.
    h.bar->set_top(bar->top);
    h.bar->set_height(bar->height);
    h.context.close();
    if (!h.shown)
        dideveui::show_context(h.context, "");
    h.shown = true;
}
