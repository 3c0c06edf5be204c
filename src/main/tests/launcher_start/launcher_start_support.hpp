// The program's UI start for tests that run it once in a process of their
// own: the start-up order as far as the UI is concerned, frames of the
// present thread, and keys and clicks as SDL delivers them.
#pragma once

#include "menu_input_support.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>

#include <dideve/config_path.hpp>
#include <dideve/game_registry.hpp>
#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <document/element.hpp>
#include <document/text_node.hpp>
#include <input/controllers.hpp>
#include <velmor_test/waits.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace launcher_start {

inline std::string subtree_text(const doc::Element* element) {
    std::string text;
    for (const auto& child : element->children()) {
        text +=
            child->is_text_node() ? static_cast<const doc::TextNode*>(child.get())->text() : subtree_text(child.get());
    }
    return text;
}

// The toolkit shows buttons and labels in upper case; tests compare so.
inline std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The buttons of the page that read the text (as shown, in upper case), in
// document order.
inline void buttons_reading(const doc::Element* element, const std::string& text,
                            std::vector<const doc::Element*>& found) {
    for (const auto& child : element->children()) {
        if (child->is_text_node())
            continue;
        const doc::Element* inner = child.get();
        if (inner->tag() == "button" && upper(subtree_text(inner)) == text) {
            found.push_back(inner);
            continue;
        }
        buttons_reading(inner, text, found);
    }
}

// The n-th button of that text on the Settings window's page, or null.
inline const doc::Element* button(const std::string& text, size_t n) {
    std::vector<const doc::Element*> found;
    buttons_reading(dideveui::config::get_config_context_id().get_document(), text, found);
    return n < found.size() ? found[n] : nullptr;
}

inline void click_at(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = int32_t(x);
    event.motion.y = int32_t(y);
    SDL_PushEvent(&event);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = int32_t(x);
        button.button.y = int32_t(y);
        SDL_PushEvent(&button);
    }
    dideveui_test::ui_frame();
}

inline void click_on(const doc::Element* element) {
    const doc::Rect box = element->absolute_border_box();
    click_at(box.x + box.width / 2, box.y + box.height / 2);
}

// Frames with the controllers' step until the condition holds (bounded).
inline bool frames_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        quarn::controllers_update();
        dideveui_test::ui_frame();
    }
    return done();
}

// SDL without a display, and the program's start-up order as far as the UI
// is concerned, with `folder` as the data folder.
inline void start_ui(const std::filesystem::path& folder) {
    // Error boxes would wait for a user when a display is reachable.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();

    dideveui::programconfig::set_program_name(quarn::program_name);
    dideve::register_config_path(folder);
    dideve::GameEntry entry = quarn::supported_games().front();
    entry.game_id = quarn::game_id;
    entry.mod_game_id = quarn::mod_game_id;
    entry.display_name = quarn::display_name;
    dideve::register_game(entry);
    quarn::supported_games().front() = entry;
    dideveinput::players::set_single_player_mode(true);
    quarn::init_config();
    quarn::install_input_services();
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
    dideveui::register_launcher_init_callback(quarn::on_launcher_init);
    dideveui::init_hook(nullptr, nullptr);
}

inline void stop_ui() {
    dideveui::deinit_hook();
    SDL_Quit();
}

} // namespace launcher_start
