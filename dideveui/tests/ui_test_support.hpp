// Shared set-up of the toolkit tests: the main document context's size,
// fonts from the system's Inter faces, single-player mode, and a frame step
// that delivers every context's queued work and lays the documents out.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_document.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/players.hpp>
#include <document/context.hpp>
#include <document/element.hpp>
#include <document/text_node.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dideveui_test {

// The main document context every toolkit document lives in. The UI runs
// in single-player mode, as the program starts it, so its hints are for the
// keyboard until a controller is active.
inline doc::Context& main_context() {
    static doc::Context* context = [] {
        dideveinput::players::set_single_player_mode(true);
        doc::Document* probe = dideveui::create_empty_document();
        doc::Context* owner = probe->owning_context();
        owner->unload_document(probe);
        return owner;
    }();
    return *context;
}

// Opens the context, delivers its queued updates and texts, closes it and
// lays every document out, as the UI's drawing does once per frame.
inline void frame(dideveui::ContextId context) {
    context.open();
    context.process_updates();
    context.close();
    main_context().update();
}

// Every text in the element's subtree, in document order.
inline std::string subtree_text(const doc::Element* element) {
    std::string text;
    for (const auto& child : element->children()) {
        if (child->is_text_node())
            text += static_cast<const doc::TextNode*>(child.get())->text();
        else
            text += subtree_text(child.get());
    }
    return text;
}

// A left click in the middle of a laid-out element; the pointer then leaves
// the window, so that nothing stays hovered.
inline void click_centre(const doc::Element* element) {
    const doc::Rect box = element->absolute_border_box();
    doc::Context& context = main_context();
    context.process_mouse_move(box.x + box.width / 2, box.y + box.height / 2);
    context.process_mouse_button_down(doc::MouseButton::Left);
    context.process_mouse_button_up(doc::MouseButton::Left);
    context.process_mouse_move(-10, -10);
}

// Error boxes would wait for a user when a display is reachable.
inline void without_display() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

} // namespace dideveui_test

// A misuse of the toolkit ends the process with status 1 after showing the
// error's text, framed as a mod error.
#define EXPECT_UI_FATAL(statement, text)      \
    EXPECT_EXIT(                              \
        {                                     \
            dideveui_test::without_display(); \
            statement;                        \
        },                                    \
        ::testing::ExitedWithCode(1), text)
