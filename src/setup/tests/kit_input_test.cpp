#include "kit_fixture.hpp"
#include "menu_input_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_prompt.hpp>

namespace kit_test {
namespace {

using dideveui::MenuAction;
using quarn::firstrun_ui::Screen;

class KitInput : public Kit {
protected:
    void TearDown() override {
        Kit::TearDown();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A key as the keyboard sends it: the watch sees it when it is pushed.
    static void key(SDL_Keycode code, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }

    std::vector<std::string> steps;
    Screen recording(bool back, bool exit) {
        Screen screen;
        screen.title = "Steps";
        screen.actions = {{"Go", [this] { steps.push_back("go"); }}};
        if (back)
            screen.on_back = [this] { steps.push_back("back"); };
        if (exit)
            screen.on_exit = [this] { steps.push_back("exit"); };
        return screen;
    }
};

TEST_F(KitInput, ABackWithoutItsButtonStillGoesBack) {
    Screen screen = recording(true, true);
    screen.show_back = false;
    show(screen);
    EXPECT_EQ(screen_parts().back, nullptr);
    menu_action(MenuAction::Back);
    EXPECT_EQ(steps, std::vector<std::string>{"back"});
    frame();
    EXPECT_NE(text_of(screen_parts().hints).find("BACK"), std::string::npos) << text_of(screen_parts().hints);
}

TEST_F(KitInput, AScreenWithOnlyExitLeavesOnTheBackInput) {
    show(recording(false, true));
    EXPECT_EQ(screen_parts().back, nullptr);
    ASSERT_NE(screen_parts().exit, nullptr);
    EXPECT_EQ(text_of(screen_parts().exit), "EXIT");
    menu_action(MenuAction::Back);
    EXPECT_EQ(steps, std::vector<std::string>{"exit"});
}

TEST_F(KitInput, EscapeOnAKeyboardGoesBackWhileTheMenuButtonLeaves) {
    show(recording(true, true));
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    menu_action(MenuAction::ToggleMenu);
    menu_action(MenuAction::ToggleMenu);
    EXPECT_EQ(steps, (std::vector<std::string>{"back", "exit"})) << "the Escape press counts once";
}

TEST_F(KitInput, DigitsFromTheTopRowAndTheKeypadReachTheScreenUntilItHides) {
    std::string typed;
    Screen screen;
    screen.on_digit = [&](char digit) { typed += digit; };
    show(screen);
    key(SDLK_7, SDL_SCANCODE_7);
    key(SDLK_KP_7, SDL_SCANCODE_KP_7);
    key(SDLK_KP_0, SDL_SCANCODE_KP_0);
    key(SDLK_KP_0, SDL_SCANCODE_KP_0, true);
    key(SDLK_a, SDL_SCANCODE_A);
    EXPECT_EQ(typed, "770") << "held keys do not repeat and letters are no digits";
    quarn::firstrun_ui::hide();
    key(SDLK_3, SDL_SCANCODE_3);
    EXPECT_EQ(typed, "770");
}

// The keypad's keys are buttons: the controller and the keyboard move to
// them and press them through the input mapping.
TEST_F(KitInput, KeypadKeysTakeTheControllersAndTheKeyboardsAccept) {
    using dideveui_test::Device;
    using dideveui_test::Menu;
    // The UI's frame also draws the prompt and the Settings window, which
    // must exist. SDL
    // stays up for the process: quitting it would drop the kit's keyboard
    // watch that the other tests use.
    static dideveui_test::MenuInputScope* const input = [] {
        dideveui::init_prompt_context();
        dideveui::config::create_tab("General", "general", [](dideveui::ContextId, dideveui::Element*) {}, {}, {});
        dideveui::config::finalize();
        dideveui::config::init_modal();
        return new dideveui_test::MenuInputScope();
    }();
    std::string typed;
    Screen screen;
    for (const char* digit : {"1", "2", "3"})
        screen.keypad.push_back({digit, [&typed, digit] { typed += digit; }});
    show(screen);
    dideveui_test::press_menu(Menu::Right, Device::Controller, input->pad());
    dideveui_test::press_menu(Menu::Accept, Device::Controller, input->pad());
    dideveui_test::press_menu(Menu::Right, Device::Keyboard, input->pad());
    dideveui_test::press_menu(Menu::Accept, Device::Keyboard, input->pad());
    quarn::firstrun_ui::settle();
    EXPECT_EQ(typed, "23") << "the first key has the first focus";
}

// A handler that shows the next screen runs to its end on the screen it
// was pressed on; the next one is drawn at the settle after it.
TEST_F(KitInput, AHandlerThatShowsTheNextScreenKeepsItsOwnUntilItReturns) {
    std::string seen_after_show;
    Screen first;
    first.title = "First";
    const std::string own_words = "the handler's own words";
    first.actions = {{"Next", [&, own_words] {
                          Screen second;
                          second.title = "Second";
                          quarn::firstrun_ui::show(second);
                          seen_after_show = own_words + " / " + text_of(screen_parts().title);
                      }}};
    show(first);
    click(screen_parts().actions[0]);
    EXPECT_EQ(seen_after_show, "the handler's own words / First");
    EXPECT_EQ(text_of(screen_parts().title), "Second");
}

} // namespace
} // namespace kit_test
