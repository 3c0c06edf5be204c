/*
 * Draws a full-window backdrop with a logo, a word and a status line that takes no input and is
 * pushed behind the other documents when it appears. The context is built on the first call that
 * asks for it and afterwards just hidden and shown. Later calls compare the layout width and the
 * status with the values last drawn and change elements where they differ.
 */
#include "layout_units.hpp"
#include "ui_parts.hpp"

#include <input/ds_touch.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>

#include <document/context.hpp>

#include <algorithm>
#include <string>

using dideveui::Color;
using dideveui::Element;
using namespace quarn::ui_parts;

namespace {

struct Backdrop {
    // Placeholder until build() runs; shown cannot be true before then, so this value is never
    // asked about or hidden.
    dideveui::ContextId context{0xFFFFFFFF};
    bool built = false;
    bool shown = false;
    Element* logo = nullptr;
    Element* word = nullptr;
    Element* status = nullptr;
    float drawn_width = -1;
    std::string drawn_status;
};

Backdrop& backdrop() {
    static Backdrop state;
    return state;
}

void build(Backdrop& b) {
    b.context = dideveui::create_context();
    b.context.open();
    b.context.set_captures_input(false);
    b.context.set_captures_mouse(false);
    Element* field = block(b.context.get_root_element());
    fill_parent(field);
    field->set_background_color(Color{2, 7, 18, 255});
    Element* grid = block(field);
    fill_parent(grid);
    grid->set_opacity(0.22f);
    grid->set_decorator("image(?/quarn/ui/grid_tile repeat)");
    b.logo = image(field, "?/quarn/ui/logo27_lockup");
    b.logo->display_show();
    b.word = label(field);
    b.word->set_typography(dideveui::theme::Typography::DisplayLarge);
    b.word->set_left(0);
    b.word->set_right(0);
    b.word->set_top(530);
    b.word->set_text_align(dideveui::TextAlign::Center);
    b.word->set_color(Color{246, 212, 0, 255});
    b.word->set_text("QUARN DS");
    b.status = label(field);
    b.status->set_typography(dideveui::theme::Typography::Title);
    b.status->set_left(0);
    b.status->set_right(0);
    b.status->set_top(800);
    b.status->set_text_align(dideveui::TextAlign::Center);
    b.status->set_font_size(64);
    b.status->set_color(Color{143, 239, 245, 255});
    b.context.close();
    b.built = true;
}

// The lockup's 738:96 proportions.
void lay_out(Backdrop& b, float width) {
    const float logo_width = std::min(0.85f * width, 1100.0f);
    const float logo_height = logo_width * 96 / 738;
    b.logo->set_left((width - logo_width) / 2);
    // Keeps the bottom edge at 473. At width 1000 the logo is 850 wide and about 110.6 high, with
    // its top at 362.4; from about 1294 on its width stays at 1100.
    b.logo->set_top(473 - logo_height);
    b.logo->set_width(logo_width);
    b.logo->set_height(logo_height);
    b.word->set_font_size(std::min(width / 5, 190.0f));
}

} // namespace

void quarn::ds_backdrop_update(SDL_Window* window, bool show, const char* status) {
    Backdrop& b = backdrop();
    // The context may have been hidden elsewhere; clearing the flag makes this call show it and
    // push it back again.
    if (b.shown && !dideveui::is_context_shown(b.context))
        b.shown = false;
    if (!show) {
        if (b.shown)
            dideveui::hide_context(b.context);
        b.shown = false;
        return;
    }
    if (!b.built)
        build(b);
    const float width = ds::layout_width(window);
    const std::string text = status != nullptr ? status : "";
    b.context.open();
    if (width != b.drawn_width) {
        lay_out(b, width);
        b.drawn_width = width;
    }
    if (text != b.drawn_status) {
        b.status->set_text(text);
        b.drawn_status = text;
    }
    b.context.close();
    // The ordering below is needed just on the change to shown, not on every tick.
    if (b.shown)
        return;
    dideveui::show_context(b.context, "");
    b.shown = true;
    std::lock_guard lock(dideveui::ui_state_mutex);
    doc::Document* document = b.context.get_document();
    document->owning_context()->push_to_back(document);
}
