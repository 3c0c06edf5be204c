// The settings modal's registry lives for the whole run, so the test
// environment walks the start-up order once (registration, finalize,
// init_modal, with the misuses of that order) and the tests use the modal
// it built.
#include "menu_input_support.hpp"
#include "prompt_elements.hpp"
#include "prompt_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/sound_tab.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_tabs.hpp>

#include <dideve/config_path.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>

#include <document/text_node.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dideveui;
using namespace dideveui_test;

namespace {

// Counts the confirmed restarts over the whole run and is not reset between tests, so the exact
// counts expected below hold only while a single test confirms one.
int restarts = 0;
// The config registered after finalize; the environment sets it, and a test checks that its file
// was not read.
dideve::config::Config* late_config = nullptr;

// The process ID keeps test programs that run at the same time out of each other's files. The path
// is worked out once and stays the same for the run.
fs::path config_folder() {
    static const fs::path folder = fs::temp_directory_path() / ("velmor-settings-" + std::to_string(::getpid()));
    return folder;
}

// A file that is missing gives a null value and one that does not parse gives a discarded value.
// Calling value() on either throws, so a test that reads a key from an unwritten file fails and
// does not quietly get the default.
nlohmann::json read_json(const std::string& name) {
    std::ifstream in(config_folder() / name);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

void write_json(const std::string& name, const nlohmann::json& value) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight afterwards.
    std::ofstream(config_folder() / name) << value.dump();
}

// Returns the message of the runtime_error that the call throws, or an empty string if it throws
// nothing. Exceptions of other types pass through and fail the test.
template <typename F>
std::string thrown(F&& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

struct SettingsStart : ::testing::Environment {
    void SetUp() override {
        // Starts from an empty folder, so the defaults that the tests expect are not overridden by
        // files from an earlier run.
        fs::remove_all(config_folder());
        fs::create_directories(config_folder());
        // Registered before any config is created, so that the loading and saving below stay
        // inside the test folder.
        dideve::register_config_path(config_folder());
        ensure_prompt_context();

        config::set_restart_callback([] { ++restarts; });
        // Nine tabs are registered in this method, in the order Video, Basic, Twin, Saves,
        // General, Sound, Controls, Graphics, Late. Tests that use tab indices depend on this
        // order: Video is 0 and Basic is 1.
        config::create_config_tab("Video", "video", true).add_bool_option("vsync", "Vsync", "", true);
        config::create_config_tab("Basic", "basic", false).add_bool_option("hints", "Hints", "", true);
        // Uses the ID of the tab before it on purpose. Lookups by "basic" must keep finding the
        // first one, which has the hints option.
        config::create_config_tab("Twin", "basic", false);
        config::create_tab("Saves", "saves", [](ContextId, Element*) {}, {}, {});
        // Each getter is tried just before its tab is created, because the error can only be seen
        // until then.
        EXPECT_EQ(thrown([] { config::general::get_joystick_deadzone(); }),
                  "General config has not been created yet. Call create_general_tab() first.");
        config::GeneralTabOptions general;
        general.has_rumble_strength = true;
        general.has_mouse_sensitivity = true;
        // Adds an option of the program's own to the general tab; a test checks the place it gets
        // among the built-in ones.
        general.add_extra_options = [](dideve::config::Config& made) {
            made.add_bool_option("assist", "Assist", "", false);
        };
        config::create_general_tab(general, config::general::tab_name);
        EXPECT_EQ(thrown([] { config::sound::get_main_volume(); }),
                  "sound config has not been created yet. Call create_sound_tab() first.");
        config::create_sound_tab(config::sound::tab_name);
        config::create_controls_tab(config::controls::tab_name);
        EXPECT_EQ(thrown([] { config::get_graphics_config(); }),
                  "Graphics config has not been created yet. Call create_graphics_tab() first.");
        config::create_graphics_tab(config::graphics::tab_name);
        // Hiding works on registered tabs before the modal exists, and the tabs must then be built
        // hidden. An unknown ID throws at this stage, while after init_modal it is ignored.
        config::set_tab_visible("sound", false);
        config::set_tab_visible("saves", false);
        EXPECT_EQ(thrown([] { config::set_tab_visible("nowhere", false); }),
                  "No tab with ID 'nowhere' has been added to the config modal.");
        // The ID is registered, but there is no modal yet whose tab could be selected, so this
        // throws as well.
        EXPECT_EQ(thrown([] { config::set_tab("basic"); }),
                  "No tab with ID 'basic' has been added to the config modal.");
        EXPECT_EQ(thrown([] { config::open(); }), "Config modal has not been initialized.");
        EXPECT_EQ(thrown([] { config::init_modal(); }),
                  "Configurations have not been loaded. Call dideveui::config::finalize() first.");

        // Written before finalize, which is what reads the files. The value differs from the
        // option's default of true, so reading false afterwards proves that the file was loaded.
        write_json("basic.json", {{"hints", false}});
        write_json(
            "graphics.json",
            {{"res_option", "Original2x"}, {"ds_option", 4}, {"wm_option", "Sideways"}, {"rr_manual_value", 75.9}});
        // The config for this file is only created after finalize. A test expects its option to
        // keep the default true, which shows that the false stored here is not picked up.
        write_json("late.json", {{"speed", false}});
        config::finalize();
        EXPECT_EQ(thrown([] { config::finalize(); }), "Configurations have already been loaded.");
        EXPECT_EQ(config::get_config("basic").get_option_value("hints"), dideve::config::ConfigValueVariant(false));
        // A config may still be added between finalize and init_modal, and it gets its tab like
        // the others.
        late_config = &config::create_config_tab("Late", "late", false);
        late_config->add_bool_option("speed", "Speed", "", true);

        config::init_modal();
        EXPECT_EQ(thrown([] { config::init_modal(); }), "Config modal has already been initialized.");
        EXPECT_EQ(config::get_config_modal()->get_tab_set()->get_active_tab(), 0);
    }
};

// Initialised before main runs, which registers the environment in time for the first test.
// GoogleTest owns the object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SettingsStart);

struct SettingsTest : ::testing::Test {
    void SetUp() override { modal = config::get_config_modal(); }
    // The modal and the configs are shared by all tests, so whatever a test leaves open or changed
    // is put back here.
    void TearDown() override {
        close_prompt();
        divederirid::set_game_status(divederirid::GameStatus::None);
        if (modal->is_open()) {
            // Has to come before close: with unapplied changes on the video tab, close would ask a
            // question and leave the modal open for the next test.
            config::get_config("video").revert_temp_config();
            config::close();
        }
    }
    // Presses a button of the modal as the UI delivers a click, with the
    // modal's context open.
    void press(Element* button) {
        ContextId context = config::get_config_context_id();
        context.open();
        button->handle_event({EventType::Click, EventClick{0, 0}});
        context.close();
    }
    // Clicks one of the two prompt buttons directly, without going through focus or navigation.
    // The prompt has its own context, which must be open while the event is handled.
    void press_prompt(bool confirm) {
        PromptParts parts = prompt_parts();
        Button* button = confirm ? parts.confirm_button : parts.cancel_button;
        parts.context.open();
        button->handle_event({EventType::Click, EventClick{0, 0}});
        parts.context.close();
    }
    std::string prompt_title() {
        PromptParts parts = prompt_parts();
        // Runs a frame first, so that the text read from the document is that of the prompt just
        // opened.
        frame(parts.context);
        return subtree_text(parts.title->get_base());
    }
    int selected_tab() { return modal->get_tab_set()->get_active_tab(); }
    TabbedModal* modal = nullptr;
};

TEST_F(SettingsTest, TabsFollowRegistrationAndVisibility) {
    std::vector<bool> shown;
    for (Tab* tab : modal->get_tab_set()->get_tabs())
        shown.push_back(tab->get_display() != Display::None);
    // In order of registration; the two hidden ones are Saves at 3 and Sound at 5, which were
    // hidden before the modal was built.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, true, false, true, true, true}));
    config::set_tab("basic");
    EXPECT_EQ(selected_tab(), 1);
    // Once the modal exists, unknown IDs are ignored and the selection stays where it was.
    config::set_tab("nowhere");
    config::set_tab_visible("nowhere", true);
    EXPECT_EQ(selected_tab(), 1);
    // Goes back to the first tab, as the selection outlives the test.
    config::set_tab("video");
}

TEST_F(SettingsTest, GeneralTabDefaultsAndGetters) {
    namespace general = config::general;
    std::vector<std::string> ids;
    for (const auto& option : config::get_general_config().get_config_schema().options)
        ids.push_back(option.id);
    // The extra option comes directly after debug_mode. There is no gyro_sensitivity, because the
    // environment did not ask for it.
    EXPECT_EQ(ids, (std::vector<std::string>{"debug_mode", "assist", "rumble_strength", "mouse_sensitivity",
                                             "joystick_deadzone", "background_input_mode"}));
    EXPECT_TRUE(general::has_rumble_strength_option());
    EXPECT_FALSE(general::has_gyro_sensitivity_option());
    EXPECT_TRUE(general::has_mouse_sensitivity_option());
    EXPECT_EQ(general::get_rumble_strength(), 25.0);
    EXPECT_EQ(general::get_mouse_sensitivity(), 0.0);
    EXPECT_EQ(general::get_joystick_deadzone(), 5.0);
    EXPECT_FALSE(general::get_debug_mode_enabled());
    EXPECT_TRUE(config::get_general_config().is_config_option_hidden(0));
    // The getter of an option that was not created throws and does not return a made-up default.
    EXPECT_THROW(general::get_gyro_sensitivity(), std::bad_variant_access);

    dideve::config::Config& made = config::get_general_config();
    EXPECT_TRUE(general::get_background_input_mode_enabled());
    // Option value 0 stands for off and 1 for on. The last line puts back 1, since later tests use
    // the same config.
    made.set_option_value("background_input_mode", dideve::config::ConfigValueVariant(0u));
    EXPECT_FALSE(general::get_background_input_mode_enabled());
    made.set_option_value("background_input_mode", dideve::config::ConfigValueVariant(1u));
}

// A first start without a sound file plays at full volume, also while the
// tab is hidden.
TEST_F(SettingsTest, SoundTabMainVolume) {
    EXPECT_EQ(config::sound::get_main_volume(), 100.0);
    config::get_sound_config().set_option_value("main_volume", dideve::config::ConfigValueVariant(40.0));
    EXPECT_EQ(config::sound::get_main_volume(), 40.0);
    // Restores the default, which the first check of this test depends on if the tests are
    // repeated in one run.
    config::get_sound_config().set_option_value("main_volume", dideve::config::ConfigValueVariant(100.0));
}

TEST_F(SettingsTest, ConfigurationsLoadOnceAndTheFirstOfAnIdWins) {
    // Only the first config with this ID has the option, so finding it shows that the second did
    // not replace it.
    EXPECT_TRUE(config::get_config("basic").has_option("hints"));
    EXPECT_EQ(late_config->get_option_value("speed"), dideve::config::ConfigValueVariant(true));
    // get_config throws for an unknown ID, whereas find_config returns null.
    EXPECT_EQ(thrown([] { config::get_config("nowhere"); }), "Could not find config with ID 'nowhere'.");
    EXPECT_EQ(config::find_config("nowhere"), nullptr);
    EXPECT_EQ(config::find_config("basic"), &config::get_config("basic"));
}

// The header's buttons and the questions they ask, answered from the
// keyboard and from the controller: a question's cancel button has the
// focus first, Left reaches its confirm button.
TEST_F(SettingsTest, HeaderButtonsRestartQuitAndClose) {
    MenuInputScope input;
    auto give = [&](Menu menu, Device device) { press_menu(menu, device, input.pad()); };
    // The focus goes to a header button as navigation leaves it; Accept
    // presses it.
    auto accept_on = [&](Element* button, Device device) {
        ContextId context = config::get_config_context_id();
        context.open();
        button->focus();
        context.close();
        give(Menu::Accept, device);
    };
    // An assert, because the indices below would be out of range with fewer buttons. They are
    // restart, quit and close, in that order.
    ASSERT_EQ(modal->header_buttons.size(), 3u);
    config::open();
    ui_frame();
    // No game is running yet, so the restart button only gives a notice, and accepting that must
    // not count as a restart.
    accept_on(modal->header_buttons[0], Device::Keyboard);
    ASSERT_TRUE(is_prompt_open());
    EXPECT_EQ(prompt_title(), "Nothing to restart");
    give(Menu::Accept, Device::Controller);
    EXPECT_FALSE(is_prompt_open()) << "OK closes it";
    EXPECT_EQ(restarts, 0);

    // From here on the restart button asks first. Keyboard and controller take turns opening and
    // answering, so a question opened with one device is also answered with the other.
    divederirid::set_game_status(divederirid::GameStatus::Running);
    accept_on(modal->header_buttons[0], Device::Controller);
    EXPECT_EQ(prompt_title(), "Restart the game?");
    give(Menu::Accept, Device::Keyboard);
    EXPECT_FALSE(is_prompt_open()) << "Cancel closes it";
    EXPECT_EQ(restarts, 0);
    accept_on(modal->header_buttons[0], Device::Keyboard);
    // Moves from the cancel button to the confirm button, so this Accept is the one that restarts
    // and raises the count to 1.
    give(Menu::Left, Device::Controller);
    give(Menu::Accept, Device::Controller);
    EXPECT_FALSE(is_prompt_open());
    EXPECT_EQ(restarts, 1);

    // While the game runs, quitting only asks; Back leaves the question.
    accept_on(modal->header_buttons[1], Device::Controller);
    EXPECT_TRUE(is_prompt_open());
    EXPECT_FALSE(divederirid::exited());
    give(Menu::Back, Device::Keyboard);
    EXPECT_FALSE(is_prompt_open());

    // Closing asks nothing, even with the game running, because no tab has unapplied changes.
    accept_on(modal->header_buttons[2], Device::Keyboard);
    EXPECT_FALSE(modal->is_open());
}

// A close request while the game runs asks before quitting. The question's
// first focus, Cancel, shows from its first frame whatever was used last,
// also once the request made the mouse the input as it opened the question,
// and Return presses the button that shows it.
TEST_F(SettingsTest, TheQuitQuestionShowsItsFocusFromTheStartAndReturnPressesIt) {
    MenuInputScope input;
    dideveinput::Services services;
    // Starts from the common test services and then replaces those the quit path needs with the
    // toolkit's own functions.
    fill_input_services(services);
    services.queue_event = [](const SDL_Event& event) { queue_event(event); };
    services.is_context_capturing_input = is_context_capturing_input;
    services.activate_mouse = activate_mouse;
    services.open_quit_game_prompt = open_quit_game_prompt;
    // Makes the close request open the question; the game counts as started in both rounds.
    services.is_game_started = [] { return true; };
    dideveinput::set_services(std::move(services));
    const PromptParts parts = prompt_parts();
    for (bool mouse_last : {false, true}) {
        SCOPED_TRACE(mouse_last ? "the mouse used last" : "the keyboard used last");
        SDL_Event event{};
        if (mouse_last) {
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = 5;
            event.button.y = 5;
            SDL_PushEvent(&event);
        } else {
            // Pressing and releasing Shift makes the keyboard the last device used without itself
            // moving or pressing anything in the menu.
            push_key_event(SDL_KEYDOWN, SDLK_LSHIFT);
            push_key_event(SDL_KEYUP, SDLK_LSHIFT);
        }
        // Handles the device's event in a frame of its own, so the last device is settled before
        // the close request arrives.
        ui_frame();
        event = {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        ui_frame();
        ASSERT_TRUE(is_prompt_open());
        // Checked after a single frame, so the focus has to be there from the start. The frame
        // further down makes sure that it is not lost again.
        EXPECT_EQ(prompt_title(), "Quit Quarn?");
        EXPECT_TRUE(parts.cancel_button->is_style_enabled("focus"));
        EXPECT_FALSE(parts.confirm_button->is_style_enabled("focus"));
        ui_frame();
        EXPECT_TRUE(parts.cancel_button->is_style_enabled("focus")) << "and keeps it";
        press_key(SDLK_RETURN);
        EXPECT_FALSE(is_prompt_open()) << "Return pressed Cancel";
        // Cancel was the button pressed, so the program must still be running.
        EXPECT_FALSE(divederirid::exited());
    }
}

TEST_F(SettingsTest, UnappliedChangesAskBeforeClosing) {
    dideve::config::Config& video = config::get_config("video");
    // apply selects the answer to the question, and stored is the vsync value expected afterwards.
    // The option starts as true and is changed to false, so applying leaves false and discarding
    // leaves true.
    struct Case {
        bool apply;
        bool stored;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.apply ? "apply" : "discard");
        config::set_tab("video");
        config::open();
        video.set_option_value("vsync", false);
        ASSERT_TRUE(video.is_dirty());
        // With unapplied changes close returns false and the modal stays open; it closes only once
        // the question is answered.
        EXPECT_FALSE(config::close());
        EXPECT_TRUE(modal->is_open());
        EXPECT_EQ(prompt_title(), "Video options have unapplied changes.");
        press_prompt(c.apply);
        EXPECT_FALSE(modal->is_open());
        EXPECT_FALSE(video.is_dirty());
        EXPECT_EQ(video.get_option_value("vsync"), dideve::config::ConfigValueVariant(c.stored));
        if (c.apply) {
            // The fallback is true, so a file without the key fails this check as well.
            EXPECT_EQ(read_json("video.json").value("vsync", true), false);
        }
        // Puts the default back and saves it, so the next round, and the part after the loop,
        // start without unapplied changes.
        video.set_option_value("vsync", true);
        video.save_config();
    }

    // Switching tabs asks too, and stays on the tab after either answer.
    config::set_tab("video");
    config::open();
    video.set_option_value("vsync", false);
    // The tab index stays 0 while the question is open. The requested tab is not opened after the
    // answer either.
    config::set_tab("basic");
    EXPECT_EQ(selected_tab(), 0);
    press_prompt(false);
    EXPECT_TRUE(modal->is_open());
    EXPECT_EQ(selected_tab(), 0);
}

// A tab whose edits wait for Apply says in the hint bar (in capitals, as it
// shows every label) that Apply (the F key) applies them; the others, and a tab of another kind shown after it,
// do not offer it.
TEST_F(SettingsTest, TheHintBarNamesApplyOnlyOnATabThatWaitsForIt) {
    const auto hint_labels = [&] {
        // Draws a frame before reading, so the hint row reflects the tab that was just selected.
        frame(config::get_config_context_id());
        std::vector<std::string> labels;
        // Each child of the row is one hint, whose last child holds the label.
        for (Element* group : modal->get_hint_row()->get_children())
            labels.push_back(subtree_text(group->get_children().back()->get_base()));
        return labels;
    };
    const auto offers_apply = [&] {
        const std::vector<std::string> labels = hint_labels();
        return std::find(labels.begin(), labels.end(), "APPLY") != labels.end();
    };
    config::set_tab("video");
    config::open();
    EXPECT_TRUE(offers_apply());
    config::set_tab("basic");
    EXPECT_FALSE(offers_apply());
    config::set_tab("video");
    // An assert, since the check after it only means something if the hint was showing just before
    // the switch.
    ASSERT_TRUE(offers_apply());
    config::set_tab("controls");
    EXPECT_FALSE(offers_apply());
}

TEST_F(SettingsTest, TabWithoutApplyIsWrittenWheneverLeft) {
    // The file is removed before each step, so finding it afterwards proves that this very step
    // wrote it.
    fs::remove(config_folder() / "basic.json");
    config::set_tab("basic");
    config::open();
    EXPECT_TRUE(fs::exists(config_folder() / "basic.json")) << "opening on the tab leaves it";
    fs::remove(config_folder() / "basic.json");
    // The option is set to true and the fallback below is false, so neither an old value nor a
    // missing key can pass.
    config::get_config("basic").set_option_value("hints", true);
    config::set_tab("video");
    EXPECT_EQ(read_json("basic.json").value("hints", false), true);
    config::set_tab("basic");
    fs::remove(config_folder() / "basic.json");
    // Closing writes the file even though nothing has changed since the last save, and it asks no
    // question.
    EXPECT_TRUE(config::close());
    EXPECT_TRUE(fs::exists(config_folder() / "basic.json"));
}

} // namespace
