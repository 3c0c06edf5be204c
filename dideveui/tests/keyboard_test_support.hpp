// Driving the on-screen keyboard the way a player does: pointer presses on
// its keys, with no context open on the test's thread.
#pragma once

#include "keyboard_parts.hpp"
#include "ui_test_support.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>

#include <document/text_node.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace dideveui_test {

// The field as shown, cursor mark included.
inline std::string keyboard_field() {
    dideveui::KeyboardParts parts = dideveui::keyboard_parts();
    frame(parts.context);
    return subtree_text(parts.field->get_base());
}

inline void click_element(dideveui::Element* element) {
    frame(dideveui::keyboard_parts().context);
    doc::Rect box = element->get_base()->absolute_border_box();
    main_context().process_mouse_move(box.x + box.width / 2, box.y + box.height / 2);
    main_context().process_mouse_button_down(doc::MouseButton::Left);
    main_context().process_mouse_button_up(doc::MouseButton::Left);
    main_context().process_mouse_move(-10, -10);
}

// The character key, found by the keyboard's rows of characters.
inline dideveui::Button* character_key(char c) {
    static constexpr std::array<std::string_view, 4> rows = {"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.-"};
    dideveui::KeyboardParts parts = dideveui::keyboard_parts();
    for (size_t row = 0; row < rows.size(); ++row) {
        size_t column = rows[row].find(c);
        if (column != std::string_view::npos)
            return parts.rows[row][column];
    }
    return nullptr;
}

// "Shift", "Space", "Delete", "Cancel" or "Done".
inline dideveui::Button* special_key(std::string_view label) {
    dideveui::KeyboardParts parts = dideveui::keyboard_parts();
    for (dideveui::Button* button : parts.rows.back()) {
        frame(parts.context);
        if (subtree_text(button->get_base()) == dideveui::upper_text(label))
            return button;
    }
    return nullptr;
}

inline void type_keys(std::string_view keys) {
    for (char c : keys)
        click_element(c == ' ' ? special_key("Space") : character_key(c));
}

} // namespace dideveui_test
