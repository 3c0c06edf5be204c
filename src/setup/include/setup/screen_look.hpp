// The look the product's full-window screens share: their colours, the
// scale of their design sizes, and the plain elements they are built of.
// Builders call these with the screen's context open.
#pragma once

#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_label.hpp>

#include <cstdint>
#include <string>

namespace quarn::screen_look {

inline constexpr dideveui::Color gold{246, 212, 0, 255};
inline constexpr dideveui::Color paper{242, 242, 242, 255};
inline constexpr dideveui::Color muted{184, 196, 218, 255};
inline constexpr dideveui::Color cyan{143, 239, 245, 255};
inline constexpr dideveui::Color ink{7, 15, 34, 255};
// Every text is drawn at its design size times this.
inline constexpr float text_scale = 1.5f;

inline dideveui::Element* div(dideveui::ContextId context, dideveui::Element* parent) {
    return context.create_element<dideveui::Element>(parent, 0u, "div", false);
}

inline dideveui::Label* text(dideveui::ContextId context, dideveui::Element* parent, const std::string& words,
                             dideveui::theme::Typography typography, float design_size, const dideveui::Color& color) {
    auto* label = context.create_element<dideveui::Label>(parent, words, typography);
    label->set_font_size(design_size * text_scale);
    label->set_color(color);
    return label;
}

// The whole window, dimmed, with the screen's frame in its middle.
inline void cover_window(dideveui::Element* root, uint8_t alpha) {
    root->set_position(dideveui::Position::Absolute);
    root->set_inset(0);
    root->set_display(dideveui::Display::Flex);
    root->set_align_items(dideveui::AlignItems::Center);
    root->set_justify_content(dideveui::JustifyContent::Center);
    root->set_background_color(dideveui::Color{4, 10, 26, alpha});
}

inline void fixed_height(dideveui::Element* element, float height) {
    element->set_height(height);
    element->set_min_height(height);
    element->set_max_height(height);
}

} // namespace quarn::screen_look
