/*
 * Gives the toolkit's own boxes the product's look. Once register_decorators() has run, the
 * toolkit can call decorate() with a box and its name; framed boxes get a panel() and its content
 * element is returned, the others are returned as they came.
 */
#include <ui/kit.hpp>

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_prompt.hpp>

namespace quarn::ui {
namespace {

PanelOptions framed(bool chrome, bool keep_position) {
    PanelOptions options;
    options.grid = true;
    options.chrome = chrome;
    options.keep_position = keep_position;
    return options;
}

// The toolkit names the boxes it builds; the product frames them. The
// modal's own children stay as they are, so its panel's content is hidden.
dideveui::Element* decorate(dideveui::ContextId context, dideveui::Element* element, const std::string& name) {
    if (name == "modal") {
        dideveui::Element* content = panel(context, element, framed(true, true));
        content->set_display(dideveui::Display::None);
        return content;
    }
    if (name == "description")
        return panel(context, element, framed(false, false));
    if (name == "prompt")
        return panel(context, element, framed(true, false));
    if (name == "prompt_title") {
        // The bevel's slices are wider than high: 24 art units across by 20 down, as panel() takes
        // edge for the width and corner for the height.
        PanelOptions options;
        options.frame = "header_bevel";
        options.corner = 20;
        options.edge = 24;
        return panel(context, element, options);
    }
    if (name == "modal_header") {
        // The same colour and alpha as BGShadow2 in the theme, but written out, so a change there
        // has to be repeated here.
        element->set_background_color(dideveui::Color{2, 7, 18, 200});
        return element;
    }
    if (name == "modal_backdrop") {
        dideveui::Element* picture = stretch(context, element, "bg_overlay_swoosh");
        // stretch() returns the picture, whose parent is its holder; the opacity goes on that
        // holder and leaves the backdrop's other children alone.
        picture->get_parent()->set_opacity(0.85f);
        return element;
    }
    return element;
}

} // namespace

void register_decorators() {
    dideveui::set_touch_only_check(touch_only);
    dideveui::set_panel_decorator(decorate);
}

} // namespace quarn::ui
