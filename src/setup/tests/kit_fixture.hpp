// The setup-screen kit in the toolkit's documents: screens shown, laid out
// a frame at a time, read through their parts and pressed with the mouse or
// the menu inputs.
#pragma once

#include "firstrun_ui_parts.hpp"
#include "ui_test_support.hpp"

#include <setup/firstrun_ui.hpp>

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace kit_test {

using quarn::firstrun_ui::screen_parts;

inline std::string text_of(const dideveui::Element* element) {
    return element == nullptr ? std::string() : dideveui_test::subtree_text(element->get_base());
}

inline void frame() { dideveui_test::frame(screen_parts().context); }

inline void click(dideveui::Element* element) {
    frame();
    dideveui_test::click_centre(element->get_base());
    quarn::firstrun_ui::settle();
    frame();
}

// The toolkit delivers menu actions from the focused element upwards; the
// heading stands in for it.
inline void menu_action(dideveui::MenuAction action) {
    dideveui::ContextId context = screen_parts().context;
    context.open();
    screen_parts().title->bubble_menu_action(action);
    context.close();
    quarn::firstrun_ui::settle();
}

class Kit : public testing::Test {
protected:
    // SDL's events start before the first screen installs its keyboard
    // watch and stay for the process, as in the program: stopping them
    // would drop the watch.
    void SetUp() override {
        static const bool events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        ASSERT_TRUE(events) << SDL_GetError();
        dideveui_test::main_context();
    }
    void TearDown() override { quarn::firstrun_ui::hide(); }

    static void show(const quarn::firstrun_ui::Screen& screen) {
        quarn::firstrun_ui::show(screen);
        frame();
    }
};

} // namespace kit_test
