#include "launcher_elements.hpp"

#include <ui/services.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::launcher {
namespace {

// The expiry line changes by the day; it is read again every 601st update.
constexpr int updates_between_reads = 600;
// The row column's top without a note, and the note's top, in 1.5 dp art
// units.
constexpr float menu_top_units = 286;
constexpr float note_top_units = 272;

} // namespace

InstallExpiryNote::InstallExpiryNote(dideveui::ResourceId id, dideveui::Element* parent,
                                     dideveui::GameOptionsMenu* menu)
    : LiveElement(id, parent), menu(menu) {
    label =
        dideveui::get_current_context().create_element<dideveui::Label>(this, "", dideveui::theme::Typography::Body);
    label->set_font_size(24);
    label->set_font_weight(600);
    label->set_text_align(dideveui::TextAlign::Center);
    label->set_color(dideveui::theme::color::Warning);
}

void InstallExpiryNote::refresh() {
    if (countdown-- <= 0) {
        countdown = updates_between_reads;
        const std::string text = product_ui_services().install_expiry_line();
        if (text != last_text) {
            last_text = text;
            label->set_text(text);
            set_display(text.empty() ? dideveui::Display::None : dideveui::Display::Flex);
        }
    }
    float offset = menu_top_units;
    const float ratio = label->get_dp_to_pixel_ratio();
    if (!last_text.empty() && ratio > 0)
        offset = std::max(menu_top_units, label->get_client_height() / ratio / 1.5f + note_top_units);
    if (std::fabs(offset - last_offset) <= 0.5f)
        return;
    last_offset = offset;
    menu->set_top(1.5f * offset);
}

} // namespace quarn::launcher
