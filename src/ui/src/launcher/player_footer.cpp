/*
 * Draws the bottom line of the launcher: a chip for each of the four controller ports, and at the
 * right the glyph and word for the accept button. The constructor builds the elements once, and
 * refresh, run on every update by LiveElement, then changes their texts, colours and visibility.
 * Each thing refresh watches has a remembered last value, and the elements are touched only when
 * the new value differs from it.
 */
#include "launcher_elements.hpp"

#include <dideveui/hint_input.hpp>

#include <ui/kit.hpp>

#include <dideveinput/input_types.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <input/controllers.hpp>

namespace quarn::launcher {
namespace {

using dideveui::AlignItems;
using dideveui::Color;
using dideveui::Display;
using Typography = dideveui::theme::Typography;

// The fourth number is the opacity out of 255: the text of an open port at 204 is 80 percent
// opaque, its chip border at 61 about 24 percent.
const Color open_border{143, 239, 245, 61};
const Color open_box_border{184, 196, 218, 115};
const Color open_text{184, 196, 218, 204};
const Color number_in_use{2, 7, 18, 255};
const Color name_in_use{242, 242, 242, 255};

dideveui::Element* div(dideveui::Element* parent) {
    return dideveui::get_current_context().create_element<dideveui::Element>(parent, 0u, "div", false);
}

dideveui::Label* label(dideveui::Element* parent, const std::string& text, Typography typography) {
    return dideveui::get_current_context().create_element<dideveui::Label>(parent, text, typography);
}

} // namespace

// One colour per port, in port order. A port in use shows it on the chip's border and fills the
// number box with it.
const std::array<Color, 4> PlayerFooter::player{Color{58, 123, 255, 255}, Color{255, 77, 77, 255},
                                                Color{47, 211, 107, 255}, Color{255, 210, 63, 255}};

// Shortens a port's description in two cuts: first at the dot separator, then at the keyboard
// suffix. "Pad · USB" and "Pad + Keyboard" both become "Pad". A mark that isn't found gives npos,
// which keeps the whole string, so a plain "Keyboard" stays as it is.
std::string port_name(const std::string& description) {
    if (description.empty())
        return "Open";
    std::string shown = description.substr(0, description.find(" · "));
    return shown.substr(0, shown.find(" + Keyboard"));
}

PlayerFooter::PlayerFooter(dideveui::ResourceId id, dideveui::Element* parent) : LiveElement(id, parent) {
    for (size_t p = 0; p < 4; p++) {
        chip[p] = div(this);
        chip[p]->set_display(Display::Flex);
        chip[p]->set_align_items(AlignItems::Center);
        chip[p]->set_gap(12);
        chip[p]->set_height(54);
        chip[p]->set_padding_left(6);
        chip[p]->set_padding_right(15);
        chip[p]->set_border_width(3);
        chip[p]->set_border_radius(6);
        chip[p]->set_border_color(player[p]);
        chip[p]->set_background_color(Color{7, 15, 34, 235});
        chip[p]->set_max_width(270);
        number_box[p] = div(chip[p]);
        number_box[p]->set_width(42);
        number_box[p]->set_height(42);
        number_box[p]->set_border_radius(4.5f);
        number_box[p]->set_border_width(3);
        number_box[p]->set_display(Display::Flex);
        number_box[p]->set_align_items(AlignItems::Center);
        number_box[p]->set_justify_content(dideveui::JustifyContent::Center);
        number[p] = label(number_box[p], std::to_string(p + 1), Typography::Title);
        number[p]->set_font_size(33);
        // Created empty; refresh writes the name when the port's description differs from the last
        // one seen.
        name[p] = label(chip[p], "", Typography::Body);
        name[p]->set_font_size(27);
        name[p]->set_font_weight(600);
        // Together with the hidden overflow and the chip's maximum width of 270, this cuts a long
        // controller name off instead of wrapping it or pushing the other chips aside.
        name[p]->set_white_space(dideveui::WhiteSpace::NoWrap);
        name[p]->set_overflow(dideveui::Overflow::Hidden);
    }
    // An empty element that takes all the free width, so the chips stay at the left and the hint
    // goes to the right end. It must be created after the chips and before the glyph.
    div(this)->set_flex_grow(1);
    glyph = label(this, "", Typography::Subheading);
    // The text is a button symbol from this icon font, not words, so the style, weight and spacing
    // of the Subheading typography are overridden below.
    glyph->set_font_family("promptfont");
    glyph->set_font_style(dideveui::FontStyle::Normal);
    glyph->set_font_weight(400);
    glyph->set_font_size(42);
    glyph->set_letter_spacing(0);
    glyph->set_color(dideveui::theme::color::Text);
    select = label(this, "SELECT", Typography::Subheading);
    select->set_color(dideveui::theme::color::Text);
}

// The accept glyph is that of the device used last: Return's for a player
// at the keyboard, the controller's button once a controller was used.
// Under a prompt or Settings the footer steps aside: their own hints take
// the bottom of the screen, and the launcher's would name a key for rows
// that cannot be chosen.
void PlayerFooter::refresh() {
    const bool covered = dideveui::is_context_covered(dideveui::get_current_context());
    if (int(covered) != last_covered) {
        last_covered = covered;
        // Visibility rather than display, so the footer keeps its place in the layout while it
        // can't be seen.
        set_visibility(covered ? dideveui::Visibility::Hidden : dideveui::Visibility::Visible);
    }
    const auto [device, profile] = dideveui::hint_input_info();
    const std::string accept = dideveui::menu_action_glyph(dideveui::MenuAction::Accept, device, profile);
    if (accept != last_glyph) {
        last_glyph = accept;
        glyph->set_text(accept);
    }
    // A screen with touch alone has no accept button to name, so the hint goes. Its glyph is still
    // kept up to date above and is right when the hint returns.
    const int touch = ui::touch_only() ? 1 : 0;
    if (touch != last_touch_only) {
        last_touch_only = touch;
        glyph->set_display(touch != 0 ? Display::None : Display::Block);
        select->set_display(touch != 0 ? Display::None : Display::Block);
    }
    const std::array<std::string, 4> ports = port_descriptions();
    for (size_t p = 0; p < 4; p++) {
        if (ports[p] == last_port[p])
            continue;
        // The full description is remembered, not the shortened name. A change in the part that
        // port_name cuts away just writes the same name again.
        last_port[p] = ports[p];
        const bool in_use = !ports[p].empty();
        name[p]->set_text(port_name(ports[p]));
        chip[p]->set_border_color(in_use ? player[p] : open_border);
        // An open port gets a fully transparent box with a faint border, while a port in use has a
        // dark number on the player's colour.
        number_box[p]->set_background_color(in_use ? player[p] : Color{0, 0, 0, 0});
        number_box[p]->set_border_color(in_use ? player[p] : open_box_border);
        number[p]->set_color(in_use ? number_in_use : open_text);
        name[p]->set_color(in_use ? name_in_use : open_text);
    }
}

} // namespace quarn::launcher
