#include "launcher_elements.hpp"

#include <ui/kit.hpp>
#include <ui/launcher.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_context.hpp>

#include <stdexcept>

namespace quarn {
namespace launcher {

SettingsBrandMark::SettingsBrandMark(dideveui::ResourceId id, dideveui::Element* parent) : LiveElement(id, parent) {
    set_position(dideveui::Position::Absolute);
    set_left(45);
    set_bottom(12);
    set_height(33);
    set_pointer_events(dideveui::PointerEvents::None);
    set_display(dideveui::Display::None);
    auto* picture = dideveui::get_current_context().create_element<dideveui::Image>(this, ui::src("logo27_lockup"));
    picture->set_height(100, dideveui::Unit::Percent);
}

// The mark sits in the modal's lower left corner, where only a wide window
// has room beside the modal's own buttons.
void SettingsBrandMark::refresh() {
    dideveui::Element* root = dideveui::get_current_context().get_root_element();
    const float height = root->get_client_height();
    const int wide = height > 0 && root->get_client_width() / height >= 1.5f ? 1 : 0;
    if (wide == shown)
        return;
    shown = wide;
    set_display(wide != 0 ? dideveui::Display::Block : dideveui::Display::None);
}

} // namespace launcher

void ui_late_init() {
    static bool done = false;
    if (done)
        return;
    dideveui::ContextId settings;
    try {
        settings = dideveui::config::get_config_context_id();
    } catch (const std::runtime_error&) {
        // The modal is built later in the start; the next controllers step
        // asks again.
        return;
    }
    dideveui::ContextId previous = dideveui::try_close_current_context();
    settings.open();
    ui::load();
    settings.create_element<launcher::SettingsBrandMark>(settings.get_root_element());
    settings.close();
    if (previous != dideveui::ContextId{})
        previous.open();
    done = true;
}

} // namespace quarn
