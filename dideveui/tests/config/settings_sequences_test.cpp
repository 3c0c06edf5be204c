// Sequences of menu input on the settings modal, as a player moves through
// the pages: every sequence runs once from the keyboard and once from a
// virtual game controller, each press going through the input mapping and
// the UI's frame (Return or the A button presses the focused element), and
// the values chosen reach the settings files on disk and "controls.json".
// A binding takes the next SDL key or virtual controller button.
#include "menu_input_support.hpp"
#include "ui_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/sound_tab.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/profiles.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;

namespace {

// What a binding scan is given: a key, or a controller button.
struct BindKey {
    SDL_Keycode key;
};
struct BindButton {
    SDL_GameControllerButton button;
};
using Step = std::variant<Menu, BindKey, BindButton>;

struct Sequence {
    const char* name;
    std::string tab;
    std::vector<Step> steps;
    // The file and the JSON pointer of the value, with the value expected.
    std::string file;
    std::string pointer;
    nlohmann::json expected;
};

nlohmann::json read_file(const std::string& name) {
    std::ifstream in(dideve::get_config_path() / name);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The binding of a profile's input slot as "controls.json" holds it.
nlohmann::json binding_in(const nlohmann::json& controls, const std::string& profile, const std::string& input,
                          int slot) {
    for (const nlohmann::json& entry : controls.value("profiles", nlohmann::json::array())) {
        if (entry.value("key", "") == profile)
            return entry.at("mappings").at(input).at(static_cast<size_t>(slot));
    }
    return nullptr;
}

// "profile/input/slot" in controls.json, or a JSON pointer in the others.
nlohmann::json stored_value(const Sequence& sequence) {
    const nlohmann::json stored = read_file(sequence.file);
    if (sequence.file != "controls.json")
        return stored.value(nlohmann::json::json_pointer(sequence.pointer), nlohmann::json());
    const std::string& path = sequence.pointer;
    const size_t first = path.find('/');
    const size_t second = path.find('/', first + 1);
    return binding_in(stored, path.substr(0, first), path.substr(first + 1, second - first - 1),
                      std::stoi(path.substr(second + 1)));
}

struct SettingsSequences : ::testing::Test {
    void SetUp() override {
        input = std::make_unique<MenuInputScope>();
        for (const std::string& id : saved_ids)
            kept.push_back(config::get_config(id).get_config_storage());
    }
    void TearDown() override {
        restore();
        input.reset();
    }
    // Back to the settings and bindings as loaded: the next sequence, and
    // the other tests of the process, start from them.
    void restore() {
        close_prompt();
        if (config::get_config_modal()->is_open()) {
            config::get_config("graphics").revert_temp_config();
            config::close();
        }
        size_t index = 0;
        for (const std::string& id : saved_ids) {
            dideve::config::Config& changed = config::get_config(id);
            for (const auto& [option_id, value] : kept[index++].value_map)
                changed.set_option_value(option_id, value);
            changed.save_config();
        }
        namespace profiles = dideveinput::profiles;
        profiles::reset_profile_bindings(profiles::get_sp_keyboard_profile_index(), dideveinput::InputDevice::Keyboard);
        profiles::reset_profile_bindings(profiles::get_sp_controller_profile_index(),
                                         dideveinput::InputDevice::Controller);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            ui_frame();
    }
    void run(const Step& step, Device device) {
        if (const auto* menu = std::get_if<Menu>(&step)) {
            press_menu(*menu, device, input->pad());
        } else if (const auto* key = std::get_if<BindKey>(&step)) {
            press_key(key->key);
        } else {
            press_button(input->pad(), std::get<BindButton>(step).button);
        }
    }
    // Opens the settings on a freshly built page of the tab, runs the steps
    // and closes the settings as a player would leave them.
    void play(const Sequence& sequence, Device device) {
        config::set_tab("basic");
        config::open();
        frames(2);
        config::set_tab(sequence.tab);
        frames(6);
        for (const Step& step : sequence.steps)
            run(step, device);
        config::close();
        frames(1);
    }
    // Each sequence by each device, checked against the file and undone.
    void play_each(const std::vector<Sequence>& sequences) {
        for (const Sequence& sequence : sequences) {
            for (Device device : devices) {
                SCOPED_TRACE(std::string(sequence.name) + " by " + name_of(device));
                play(sequence, device);
                EXPECT_EQ(stored_value(sequence), sequence.expected);
                restore();
            }
        }
    }
    const std::vector<std::string> saved_ids = {config::graphics::id, config::sound::id, config::general::id};
    std::unique_ptr<MenuInputScope> input;
    std::vector<dideve::config::ConfigStorage> kept;
};

TEST_F(SettingsSequences, ChoicesReachTheFiles) {
    using M = Menu;
    const std::vector<Sequence> sequences = {
        {"resolution to Original, then Apply",
         config::graphics::id,
         {M::Left, M::Accept, M::Apply},
         "graphics.json",
         "/res_option",
         "Original"},
        {"window mode to Fullscreen, then Apply",
         config::graphics::id,
         {M::Down, M::Down, M::Down, M::Right, M::Accept, M::Apply},
         "graphics.json",
         "/wm_option",
         "Fullscreen"},
        {"main volume down three steps, then the next tab",
         config::sound::id,
         {M::Left, M::Left, M::Left, M::TabRight},
         "sound.json",
         "/main_volume",
         97.0},
        {"background input off, then the next tab",
         config::general::id,
         {M::Down, M::Down, M::Down, M::Down, M::Left, M::Accept, M::TabRight},
         "general.json",
         "/background_input_mode",
         "Off"},
        {"joystick deadzone up two steps, then the next tab",
         config::general::id,
         {M::Down, M::Down, M::Down, M::Right, M::Right, M::TabRight},
         "general.json",
         "/joystick_deadzone",
         7.0},
    };
    play_each(sequences);
}

TEST_F(SettingsSequences, BindingsAreMadeAndCleared) {
    using M = Menu;
    const nlohmann::json unbound = {{"input_type", 0}, {"input_id", 0}};
    const std::vector<Sequence> sequences = {
        {"A's also-slot takes the J key",
         config::controls::id,
         {M::Right, M::Accept, M::Down, M::Down, M::Down, M::Down, M::Down, M::Right, M::Accept, BindKey{SDLK_j},
          M::TabRight},
         "controls.json",
         "keyboard_sp/A/1",
         {{"input_type", 1}, {"input_id", SDL_SCANCODE_J}}},
        {"Z's main slot takes the right shoulder",
         config::controls::id,
         {M::Down, M::Down, M::Down, M::Down, M::Down, M::Down, M::Down, M::Accept,
          BindButton{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, M::TabRight},
         "controls.json",
         "controller_sp/Z/0",
         {{"input_type", 3}, {"input_id", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}}},
        {"B's slots cleared by its bin",
         config::controls::id,
         {M::Down, M::Down, M::Down, M::Down, M::Down, M::Down, M::Right, M::Right, M::Accept, M::TabRight},
         "controls.json",
         "controller_sp/B/0",
         unbound},
    };
    play_each(sequences);
}

// A page without Apply writes a choice as it is made, and the bindings,
// which are written when their tab is left, are written when the UI ends
// with the program while their tab shows: a window closed on either tab
// loses nothing.
TEST_F(SettingsSequences, NothingWaitsForTheTabToBeLeft) {
    using M = Menu;
    const Sequence choice{"background input off, the tab still showing",
                          config::general::id,
                          {M::Down, M::Down, M::Down, M::Down, M::Left, M::Accept},
                          "general.json",
                          "/background_input_mode",
                          "Off"};
    const Sequence binding{
        "A's also-slot takes the J key, the tab still showing",
        config::controls::id,
        {M::Right, M::Accept, M::Down, M::Down, M::Down, M::Down, M::Down, M::Right, M::Accept, BindKey{SDLK_j}},
        "controls.json",
        "keyboard_sp/A/1",
        {{"input_type", 1}, {"input_id", SDL_SCANCODE_J}}};
    for (Device device : devices) {
        for (const Sequence* sequence : {&choice, &binding}) {
            SCOPED_TRACE(std::string(sequence->name) + " by " + name_of(device));
            config::set_tab("basic");
            config::open();
            frames(2);
            config::set_tab(sequence->tab);
            frames(6);
            for (const Step& step : sequence->steps)
                run(step, device);
            if (sequence == &binding)
                config::leave_shown_tab();
            EXPECT_EQ(stored_value(*sequence), sequence->expected);
            restore();
        }
    }
}

// The unapplied-changes question answers by its two buttons: the cancel
// button (Discard) has the focus first, Left reaches Apply.
TEST_F(SettingsSequences, UnappliedChangesPromptButtons) {
    using M = Menu;
    const std::vector<Sequence> sequences = {
        {"a new resolution applied from the question",
         config::graphics::id,
         {M::Left, M::Accept, M::TabRight, M::Left, M::Accept},
         "graphics.json",
         "/res_option",
         "Original"},
        {"a new resolution discarded from the question",
         config::graphics::id,
         {M::Left, M::Accept, M::TabRight, M::Accept},
         "graphics.json",
         "/res_option",
         "Original2x"},
    };
    for (const Sequence& sequence : sequences) {
        for (Device device : devices) {
            SCOPED_TRACE(std::string(sequence.name) + " by " + name_of(device));
            config::set_tab("basic");
            config::open();
            frames(2);
            config::set_tab(sequence.tab);
            frames(6);
            for (size_t i = 0; i < 3; ++i)
                run(sequence.steps[i], device);
            ASSERT_TRUE(is_prompt_open()) << "leaving the tab with a change asks first";
            for (size_t i = 3; i < sequence.steps.size(); ++i)
                run(sequence.steps[i], device);
            EXPECT_FALSE(is_prompt_open());
            EXPECT_EQ(stored_value(sequence), sequence.expected);
            restore();
        }
    }
}

} // namespace
