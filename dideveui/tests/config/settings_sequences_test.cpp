// Key sequences on the settings modal's document, as a player moves through
// the pages with the arrow keys: the values they choose reach the settings
// files on disk and "controls.json". The accept input presses the focused
// element, as the UI's menu input does; a binding takes the next SDL key or
// virtual controller button.
#include "sdl_fixture.hpp"
#include "ui_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/sound_tab.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/input_events.hpp>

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

// One step of a sequence.
struct Accept {};
struct SdlKey {
    SDL_Scancode scancode;
};
struct PadButton {
    SDL_GameControllerButton button;
};
using Step = std::variant<doc::Key, Accept, SdlKey, PadButton>;

struct Sequence {
    const char* name;
    std::string tab;
    std::vector<Step> steps;
    // The file and the JSON pointer of the value, with the value expected.
    std::string file;
    std::string pointer;
    nlohmann::json expected;
};

nlohmann::json read_file(const std::string& name)
{
    std::ifstream in(dideve::get_config_path() / name);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The binding of a profile's input slot as "controls.json" holds it.
nlohmann::json binding_in(const nlohmann::json& controls, const std::string& profile, const std::string& input, int slot)
{
    for (const nlohmann::json& entry : controls.value("profiles", nlohmann::json::array())) {
        if (entry.value("key", "") == profile)
            return entry.at("mappings").at(input).at(static_cast<size_t>(slot));
    }
    return nullptr;
}

struct SettingsSequences : ::testing::Test {
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        pad = std::make_unique<input_test::VirtualPad>();
        dideveinput::handle_events();
        pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        dideveinput::handle_events();
        for (const std::string& id : {config::graphics::id, config::sound::id})
            kept.push_back(config::get_config(id).get_config_storage());
    }
    void TearDown() override
    {
        if (config::get_config_modal()->is_open()) {
            config::get_config("graphics").revert_temp_config();
            config::close();
        }
        // The other tests of the process read the settings as loaded.
        size_t index = 0;
        for (const std::string& id : {config::graphics::id, config::sound::id}) {
            dideve::config::Config& changed = config::get_config(id);
            for (const auto& [option_id, value] : kept[index++].value_map)
                changed.set_option_value(option_id, value);
            changed.save_config();
        }
        pad.reset();
        dideveinput::handle_events();
        SDL_Quit();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame(config::get_config_context_id());
    }
    void run(const Step& step)
    {
        if (const auto* key = std::get_if<doc::Key>(&step)) {
            main_context().process_key_down(*key);
            main_context().process_key_up(*key);
        } else if (std::holds_alternative<Accept>(step)) {
            ContextId context = config::get_config_context_id();
            context.open();
            Element* focused = context.get_focused_element();
            ASSERT_NE(focused, nullptr) << "nothing has the focus to accept";
            focused->handle_event({EventType::Click, EventClick{0, 0}});
            context.close();
        } else if (const auto* key = std::get_if<SdlKey>(&step)) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.scancode = key->scancode;
            dideveinput::sdl_event_filter(nullptr, &event);
        } else {
            const SDL_GameControllerButton button = std::get<PadButton>(step).button;
            pad->set_button(button, true);
            pad->set_button(button, false);
            dideveinput::handle_events();
        }
        frames(1);
    }
    std::unique_ptr<input_test::VirtualPad> pad;
    std::vector<dideve::config::ConfigStorage> kept;
};

TEST_F(SettingsSequences, ValuesReachTheFiles)
{
    using K = doc::Key;
    const std::vector<Sequence> sequences = {
        {"resolution to Original, then Apply", config::graphics::id, {K::Left, Accept{}, doc::letter_key('f')},
         "graphics.json", "/res_option", "Original"},
        {"window mode to Fullscreen, then Apply",
         config::graphics::id,
         {K::Down, K::Down, K::Down, K::Right, Accept{}, doc::letter_key('f')},
         "graphics.json",
         "/wm_option",
         "Fullscreen"},
        {"main volume down three steps, then the next tab", config::sound::id,
         {K::Left, K::Left, K::Left, K::PageDown}, "sound.json", "/main_volume", 97.0},
        {"A's also-slot takes the J key", config::controls::id,
         {K::Right, Accept{}, K::Down, K::Down, K::Down, K::Down, K::Down, K::Right, Accept{}, SdlKey{SDL_SCANCODE_J},
          K::PageDown},
         "controls.json", "keyboard_sp/A/1", {{"input_type", 1}, {"input_id", SDL_SCANCODE_J}}},
        {"Z's main slot takes the right shoulder", config::controls::id,
         {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, Accept{},
          PadButton{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, K::PageDown},
         "controls.json", "controller_sp/Z/0", {{"input_type", 3}, {"input_id", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Each sequence starts on a freshly rendered page of its tab.
        config::set_tab("basic");
        config::open();
        frames(2);
        config::set_tab(sequence.tab);
        frames(6);
        for (const Step& step : sequence.steps)
            run(step);
        config::close();
        frames(1);

        const nlohmann::json stored = read_file(sequence.file);
        if (sequence.file == "controls.json") {
            const std::string path = sequence.pointer;
            const size_t first = path.find('/');
            const size_t second = path.find('/', first + 1);
            EXPECT_EQ(binding_in(stored, path.substr(0, first), path.substr(first + 1, second - first - 1),
                                 std::stoi(path.substr(second + 1))),
                      sequence.expected);
        } else {
            EXPECT_EQ(stored.value(nlohmann::json::json_pointer(sequence.pointer), nlohmann::json()),
                      sequence.expected);
        }
    }
}

} // namespace
