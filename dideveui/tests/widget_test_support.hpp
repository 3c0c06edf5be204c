// Shared set-up of the widget tests: a shown context whose document takes
// real pointer and key input, a way to build inside it, and the colours and
// lengths the widgets are expected to set.
#pragma once

#include "ui_test_support.hpp"

#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>

#include <document/text_node.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace dideveui_test {

using P = doc::PropertyId;

// A theme colour, with its alpha replaced when one is given.
inline dideveui::Color theme_colour(dideveui::theme::color id, int alpha = -1) {
    dideveui::Color colour = dideveui::theme::get_theme_color(id);
    if (alpha >= 0)
        colour.a = static_cast<uint8_t>(alpha);
    return colour;
}

inline dideveui::Color colour_of(dideveui::Element* element, P id) {
    const doc::Property* property = element->get_base()->local_property(id);
    return property != nullptr ? property->colour_value() : dideveui::Color{};
}

inline float number_of(dideveui::Element* element, P id) {
    const doc::Property* property = element->get_base()->local_property(id);
    return property != nullptr ? property->number() : -1.0f;
}

inline std::string text_of(dideveui::Element* element) {
    std::string text;
    for (const auto& child : element->get_base()->children()) {
        if (child->is_text_node())
            text += static_cast<const doc::TextNode*>(child.get())->text();
    }
    return text;
}

struct WidgetFixture : ::testing::Test {
    void SetUp() override {
        context = dideveui::create_context();
        dideveui::show_context(context, "");
        main_context().process_mouse_move(-10, -10);
        context.open();
        root = context.get_root_element();
    }
    void TearDown() override {
        dideveui::try_close_current_context();
        // The test's callbacks went with its body: the focus leaves the
        // document as it does when the document goes, without a blur event.
        main_context().on_element_removed(context.get_document());
        dideveui::hide_context(context);
        dideveui::destroy_context(context);
    }
    // Delivers the queued work and lays the document out, with the context
    // closed as the UI's drawing does; building goes on afterwards.
    void step() {
        context.close();
        frame(context);
        context.open();
    }
    void press(float x, float y, doc::MouseButton button = doc::MouseButton::Left) {
        context.close();
        main_context().process_mouse_move(x, y);
        main_context().process_mouse_button_down(button);
        main_context().process_mouse_button_up(button);
        context.open();
    }
    void hover(float x, float y) {
        context.close();
        main_context().process_mouse_move(x, y);
        context.open();
    }
    void key(doc::Key key) {
        context.close();
        main_context().process_key_down(key);
        main_context().process_key_up(key);
        context.open();
    }
    // The centre of an element's box, in document pixels.
    static std::pair<float, float> centre_of(dideveui::Element* element) {
        doc::Rect box = element->get_base()->absolute_border_box();
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void click_on(dideveui::Element* element) {
        auto [x, y] = centre_of(element);
        press(x, y);
    }
    dideveui::ContextId context;
    dideveui::Element* root = nullptr;
};

} // namespace dideveui_test
