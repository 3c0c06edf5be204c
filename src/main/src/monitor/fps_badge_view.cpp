#include <quarn/ui_services.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>

// The frame-rate badge: a small dark box near the top right corner over
// everything else. It takes neither keys nor the mouse, so the game and the
// menus under it behave as if it were not there.

namespace {

struct BadgeView {
    dideveui::ContextId context = dideveui::no_context;
    dideveui::Element* label = nullptr;
    bool up = false;
};

BadgeView view;

dideveui::Element* div(dideveui::ContextId context, dideveui::Element* parent) {
    return context.create_element<dideveui::Element>(parent, 0u, "div", false);
}

} // namespace

void dideveui::fps_badge_build() {
    if (view.label != nullptr)
        return;
    view.context = create_context();
    view.context.open();
    view.context.set_captures_input(false);
    view.context.set_captures_mouse(false);
    Element* layer = div(view.context, view.context.get_root_element());
    layer->set_position(Position::Absolute);
    layer->set_inset(0);
    layer->set_pointer_events(PointerEvents::None);
    Element* box = div(view.context, layer);
    box->set_position(Position::Absolute);
    box->set_top(12);
    box->set_right(16);
    box->set_padding_left(10);
    box->set_padding_right(10);
    box->set_padding_top(4);
    box->set_padding_bottom(4);
    box->set_border_radius(6);
    box->set_background_color(Color{0, 0, 0, 150});
    box->set_pointer_events(PointerEvents::None);
    view.label = view.context.create_element<Label>(box, "", theme::Typography::Subheading);
    view.label->set_color(Color{255, 255, 255, 230});
    view.context.close();
}

void dideveui::fps_badge_set_text(const std::string& text) {
    if (view.label == nullptr)
        return;
    view.context.open();
    view.label->set_text(text);
    view.context.close();
}

void dideveui::fps_badge_show() {
    if (view.label == nullptr || view.up)
        return;
    show_context(view.context, "");
    view.up = true;
}

void dideveui::fps_badge_hide() {
    if (!view.up)
        return;
    hide_context(view.context);
    view.up = false;
}
