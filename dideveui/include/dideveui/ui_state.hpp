// What the toolkit uses of the UI state: the global UI mutex, the main
// document context's documents, shown contexts, fonts, menu actions, the
// error box and the queue of mod callbacks.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_events.hpp>

#include <dideveinput/input_types.hpp>
#include <document/keys.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace doc {
class Document;
}

union SDL_Event;

// Whether the keyboard alone was the last input the UI saw.
extern "C" std::atomic<bool> quarn_keyboard_last;

namespace dideveui {

// Held while the UI is drawn, while contexts are shown or hidden and while a
// thread has a UI context open.
extern std::recursive_mutex ui_state_mutex;

doc::Document* create_empty_document();
doc::Document* load_document(const std::filesystem::path& path);

void show_context(ContextId context, const std::string& name);
void hide_context(ContextId context);
bool is_context_shown(ContextId context);
void hide_all_contexts();
bool is_context_capturing_input();
bool is_context_capturing_mouse();
// Whether a context shown later, above this one, takes the input: a prompt
// or a modal over a page.
bool is_context_covered(ContextId context);
bool is_any_context_shown();

// Any thread: queues an event for the next drawn frame.
void queue_event(const SDL_Event& event);
bool try_deque_event(SDL_Event& event);

void register_primary_font(const std::string& file_name, const std::string& family_name);
// A face of the assets folder, known by the family its file names, or by
// `family_name` when that is given.
void register_extra_font(const std::string& file_name, const std::string& family_name = {});
const std::string& get_primary_font_family();

bool get_cont_active();
void set_cont_active(bool active);
bool get_keyboard_last();
// The mouse becomes the active input at once (a quit request during play).
void activate_mouse();
bool get_cursor_visible();
void set_cursor_visible(bool visible);
// The UI's textures are uploaded again as they are next drawn.
void renew_textures();

// The window's size in pixels, width then height.
std::pair<int, int> get_window_size();

// Shows a modal error box titled with the program's name (not when
// VELMOR_TESTING is set, under the tests), then prints "[ERROR] text".
void message_box(const char* text);

void queue_ui_callback(ResourceId element, const Event& event, const UICallback& callback);

// Any thread: an encoded image's bytes, decoded and kept under the name.
void queue_image_from_bytes_file(const std::string& name, std::span<const uint8_t> bytes);
void release_image(const std::string& name);
// Any thread: width x height straight-alpha RGBA pixels, rows from the
// top, copied and kept under the name, by which image elements show them.
void queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                   uint32_t height);

namespace menu_action_mapping {
// A key that stands for a menu action, the game input through which a
// controller produces it and the SDL key code the controller press becomes.
struct KeyMap {
    doc::Key key;
    MenuAction action;
    dideveinput::GameInput input;
    int32_t controller_key;
};
const std::array<KeyMap, 9>& key_maps();
MenuAction menu_action_from_rml_key(const doc::Key& key);
// GameInput::COUNT when the action has no game input.
dideveinput::GameInput game_input_from_menu_action(const MenuAction& action);
// The scancodes that controller emulation of menu actions uses.
bool is_sdl_input_fake_mapped(int scancode);
} // namespace menu_action_mapping

} // namespace dideveui
