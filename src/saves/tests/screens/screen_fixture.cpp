/*
 * Puts the guided screens between recorded services and a simulated user. SetUp() hands quarn
 * callbacks that write to static members, where a test reads what the screens told the launcher,
 * the status line and the app. The text readers go through screen_parts() and need a screen that
 * is up, which takes an opening call and then a tick(). press(), press_check() and back() end in a
 * tick themselves, so the next read sees their result.
 */
#include "screen_fixture.hpp"

#include "firstrun_ui_parts.hpp"
#include "ui_test_support.hpp"

#include <saves/reset_screens.hpp>
#include <saves/services.hpp>
#include <saves/set_aside_games.hpp>
#include <setup/firstrun_ui.hpp>

#include <dideveui/ui_state.hpp>

namespace screens_test {

using quarn::firstrun_ui::screen_parts;

// The callbacks capture nothing and reach static members, so they don't depend on one test object.
// The price is that the records outlive a test and have to be reset here.
void ScreenTest::SetUp() {
    PakTest::SetUp();
    dideveui_test::main_context();
    statuses.clear();
    launcher_up = true;
    launcher_shows = 0;
    app_closes = 0;
    revealed.clear();
    // Kept as variables so that a test can point the program to another folder than app() or
    // documents() after SetUp().
    app_folder = app();
    documents_folder = documents();
    quarn::SaveStateServices services;
    services.post_notice = [](const std::string& text) { notices.push_back(text); };
    services.advanced_mode = [] { return advanced; };
    services.controller_connected = [](int port) { return connected.count(port) != 0; };
    services.post_status = [](const std::string& text) { statuses.push_back(text); };
    services.app_folder = [] { return app_folder; };
    services.documents_folder = [] { return documents_folder; };
    services.launcher_shown = [] { return launcher_up; };
    services.hide_launcher = [] { launcher_up = false; };
    services.show_launcher = [] {
        launcher_up = true;
        ++launcher_shows;
    };
    // Nothing restarts: the call is counted, and a test plays the next run itself.
    services.restart_fresh = [] { ++app_closes; };
    services.reveal_in_file_browser = [](const fs::path& file) { revealed.push_back(file); };
    quarn::set_savestate_services(services);
}

// A screen left up by a test is closed, so the next test starts with none.
void ScreenTest::TearDown() {
    quarn::firstrun_ui::hide();
    PakTest::TearDown();
}

void ScreenTest::tick() {
    quarn::reset_data_update();
    quarn::pak_backups_update();
    quarn::set_aside_games_update();
    // Looked at after the updates, since they may just have opened or closed the screen. Without a
    // document there is no frame to run.
    if (screen_parts().root != nullptr)
        dideveui_test::frame(screen_parts().context);
}

bool ScreenTest::up() const { return quarn::firstrun_ui::shown(); }

std::string ScreenTest::title() const { return dideveui_test::subtree_text(screen_parts().title->get_base()); }

std::string ScreenTest::body() const {
    std::string text;
    // The separator goes before each line but the first, so the lines "A", "" and "B" give "A||B".
    for (size_t i = 0; i < screen_parts().body_lines.size(); ++i)
        text += (i == 0 ? "" : "|") + dideveui_test::subtree_text(screen_parts().body_lines[i]->get_base());
    return text;
}

std::vector<std::string> ScreenTest::buttons() const {
    std::vector<std::string> labels;
    for (dideveui::Button* button : screen_parts().actions)
        labels.push_back(dideveui_test::subtree_text(button->get_base()));
    return labels;
}

bool ScreenTest::has_back_button() const { return screen_parts().back != nullptr; }

std::string ScreenTest::hints() const { return dideveui_test::subtree_text(screen_parts().hints->get_base()); }

// check_states.at() throws on an index without a row, so a wrong index fails the test.
std::string ScreenTest::check_state(size_t index) const {
    return dideveui_test::subtree_text(screen_parts().check_states.at(index)->get_base());
}

// Either case may be passed. The index found in buttons() is used on the actions directly, so both
// must keep the same order. The first match wins, and an unknown label gives nullptr.
dideveui::Button* ScreenTest::button(const std::string& label) const {
    const std::vector<std::string> labels = buttons();
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == dideveui::upper_text(label))
            return screen_parts().actions[i];
    return nullptr;
}

namespace {

void click(dideveui::Element* element) {
    dideveui_test::frame(screen_parts().context);
    dideveui_test::click_centre(element->get_base());
}

} // namespace

void ScreenTest::press(const std::string& label) {
    dideveui::Button* found = button(label);
    // A failed ASSERT leaves press() but not the calling test, which goes on with the failure
    // recorded and nothing clicked.
    ASSERT_NE(found, nullptr) << label;
    click(found);
    tick();
}

void ScreenTest::press_check(size_t index) {
    ASSERT_LT(index, screen_parts().checks.size());
    click(screen_parts().checks[index]);
    tick();
}

void ScreenTest::back() {
    // The toolkit delivers menu actions from the focused element upwards.
    dideveui::ContextId context = screen_parts().context;
    // The context is open just for delivering the action and is closed again before tick() runs a
    // frame on it.
    context.open();
    // The first action stands in for the focused element; at(0) throws on a screen without
    // actions.
    screen_parts().actions.at(0)->bubble_menu_action(dideveui::MenuAction::Back);
    context.close();
    tick();
}

dideveui::Element* ScreenTest::focused() const {
    dideveui::ContextId context = screen_parts().context;
    return context.get_autofocus_element();
}

} // namespace screens_test
