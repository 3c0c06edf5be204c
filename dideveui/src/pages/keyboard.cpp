/*
 * Lets the player enter text with a controller or mouse through keys drawn on screen. One
 * keyboard, held in kb, serves every caller: open_keyboard() builds its frame on first use, then
 * resets the text, limit and callback and recreates the keys for each opening. Key presses change
 * kb.text through type() and delete_character(), which redraw the field. close_keyboard() hides it
 * and passes the text to the callback only when Done was pressed.
 */
#include "keyboard_parts.hpp"
#include "scoped_context.hpp"

#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace dideveui {

namespace {

using C = theme::color;
using T = theme::Typography;

// Stands for a keyboard not built yet, and is compared with the result of
// try_close_current_context() to tell whether a context has to be reopened.
constexpr ContextId no_context{0xFFFFFFFF};
constexpr size_t default_max_length = 64;
constexpr float key_gap = 8;

constexpr std::array<const char*, 4> lines = {"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.-"};

// The backdrop behind the panel. It subscribes to menu actions so that Back closes the keyboard
// without submitting.
class KeyboardRoot : public Element {
public:
    KeyboardRoot(ResourceId id, Element* parent)
        : Element(id, parent, event_mask(EventType::MenuAction), "div", false) {}
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "KeyboardRoot"; }
};

// The keyboard's lengths count characters, so that neither the limit nor
// "Delete" ever cuts a multi-byte character in two.
struct Keyboard {
    ContextId context = no_context;
    Label* title = nullptr;
    Label* field = nullptr;
    Element* keys_area = nullptr;
    Element* first_key = nullptr;
    std::string text;
    size_t max_length = default_max_length;
    bool capitals_only = false;
    bool shift = true;
    std::vector<std::pair<Button*, char>> letter_keys;
    Button* shift_key = nullptr;
    std::vector<std::vector<Button*>> rows;
    std::function<void(const std::string&)> callback;
    bool open = false;
};

Keyboard kb;
float key_height = 0;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For é, stored as C3
// A9, C3 counts as a start and A9 does not, so the two bytes make one character.
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

size_t character_count(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), starts_character));
}

// The first `count` characters of the text.
std::string first_characters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Cuts before the start of the first character too many. With "aéb" and a count of 2, the
        // b at byte 3 is reached with seen at 2, so the first 3 bytes, "aé", are returned.
        // Continuation bytes do not advance seen.
        if (starts_character(text[i]) && seen++ == count)
            return text.substr(0, i);
    }
    return text;
}

// Drops bytes from the end up to and including a starting byte, so é goes in two steps of the
// loop. Empty text is left alone.
void remove_last_character(std::string& text) {
    while (!text.empty()) {
        bool first_byte = starts_character(text.back());
        text.pop_back();
        if (first_byte)
            return;
    }
}

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The underscore marks where the next character goes and disappears once the text is full.
void refresh_field() {
    bool full = character_count(kb.text) >= kb.max_length;
    kb.field->set_text(full ? kb.text : kb.text + "_");
}

// letter_keys holds the lowercase letters, so labels can be derived again at any time. There is no
// Shift key when only capitals are allowed.
void refresh_case() {
    bool capitals = kb.capitals_only || kb.shift;
    for (auto [button, letter] : kb.letter_keys)
        button->set_text(std::string(1, capitals ? upper(letter) : letter));
    if (kb.shift_key != nullptr)
        kb.shift_key->apply_button_style(kb.shift ? ButtonStyle::Primary : ButtonStyle::Secondary);
}

// Shift lasts for one letter; digits, signs and spaces leave it on. From an empty field, pressing
// 1, a and b gives "1Ab". At the limit, presses are ignored.
void type(char c) {
    if (character_count(kb.text) >= kb.max_length)
        return;
    bool letter = is_letter(c);
    kb.text.push_back(letter && (kb.capitals_only || kb.shift) ? upper(c) : c);
    if (letter && kb.shift && !kb.capitals_only) {
        kb.shift = false;
        refresh_case();
    }
    refresh_field();
}

void delete_character() {
    remove_last_character(kb.text);
    // An emptied field starts with a capital again, as a newly opened empty one does.
    if (kb.text.empty() && !kb.capitals_only) {
        kb.shift = true;
        refresh_case();
    }
    refresh_field();
}

void close_keyboard(bool submit) {
    // Makes a second close harmless, so the callback cannot run twice for one opening.
    if (!kb.open)
        return;
    kb.open = false;
    hide_context(kb.context);
    // The callback is taken out of kb before it runs, so one that opens the keyboard again can
    // install its successor. On cancel it is dropped.
    std::function<void(const std::string&)> callback = std::exchange(kb.callback, nullptr);
    if (submit && callback) {
        // The callback runs with no UI context open, so it can open one of its own; the earlier
        // one is restored afterwards.
        ContextId previous = try_close_current_context();
        callback(kb.text);
        if (previous != no_context)
            previous.open();
    }
}

void KeyboardRoot::process_event(const Event& event) {
    if (event.type == EventType::MenuAction && std::get<EventMenuAction>(event.variant).action == MenuAction::Back)
        close_keyboard(false);
}

// Adds the button to the newest entry of kb.rows, so key_row() has to be called before the first
// key of a row.
Button* key(Element* parent, const std::string& label, float width, std::function<void()> pressed, ButtonStyle style) {
    auto* button = kb.context.create_element<Button>(parent, label, style, ButtonSize::Size60);
    button->hide_focus_border();
    button->set_width(width);
    button->set_min_width(width);
    if (key_height > 0)
        button->set_height(key_height);
    button->add_pressed_callback(std::move(pressed));
    kb.rows.back().push_back(button);
    return button;
}

// Creates the row element and its empty list in kb.rows together, which keeps the two in the same
// order.
Element* key_row() {
    auto* row = kb.context.create_element<Element>(kb.keys_area, 0u, "div", false);
    row->set_display(Display::Flex);
    row->set_flex_direction(FlexDirection::Row);
    row->set_gap(key_gap);
    row->set_as_navigation_container(NavigationType::GridColumns);
    kb.rows.emplace_back();
    return row;
}

// Builds the parts that stay for good: backdrop, panel, title, field and the empty key area. The
// caller's context is closed meanwhile and reopened at the end.
void build_keyboard() {
    ContextId previous = try_close_current_context();
    kb.context = create_context();
    kb.context.open();
    auto* root = kb.context.create_element<KeyboardRoot>(kb.context.get_root_element());
    root->set_position(Position::Absolute);
    root->set_inset(0);
    root->set_display(Display::Flex);
    root->set_align_items(AlignItems::Center);
    root->set_justify_content(JustifyContent::Center);
    root->set_background_color(C::BGOverlay);

    auto* panel = kb.context.create_element<Element>(root, 0u, "div", false);
    panel->set_position(Position::Relative);
    panel->set_width(96, Unit::Percent);
    Element* content = decorate_panel(kb.context, panel, "prompt");
    // Getting the panel itself back means it has no separate content element, so the plain border
    // and background are set here.
    if (content == panel) {
        panel->set_border_width(theme::border::width);
        panel->set_border_radius(theme::border::radius_lg);
        panel->set_border_color(C::Border);
        panel->set_background_color(C::ModalOverlay);
    }
    content->set_display(Display::Flex);
    content->set_flex_direction(FlexDirection::Column);
    content->set_align_items(AlignItems::Center);
    content->set_padding(24);
    content->set_gap(12);

    kb.title = kb.context.create_element<Label>(content, "", T::Subheading);
    kb.title->set_color(C::TextDim);
    kb.title->set_text_transform(TextTransform::Uppercase);

    kb.field = kb.context.create_element<Label>(content, "", T::DisplayMedium);
    kb.field->set_color(C::Secondary);
    kb.field->set_min_height(64);

    kb.keys_area = kb.context.create_element<Element>(content, 0u, "div", false);
    kb.keys_area->set_display(Display::Flex);
    kb.keys_area->set_flex_direction(FlexDirection::Column);
    kb.keys_area->set_align_items(AlignItems::Center);
    kb.keys_area->set_gap(key_gap);
    kb.keys_area->set_as_navigation_container(NavigationType::GridLines);
    kb.context.close();
    if (previous != no_context)
        previous.open();
}

// Runs at every opening, because key width follows the window size and the Shift key depends on
// capitals_only. Clearing the area removes the old buttons, so every stored pointer to them is
// dropped as well.
void build_keys() {
    kb.keys_area->clear_children();
    kb.letter_keys.clear();
    kb.rows.clear();
    kb.shift_key = nullptr;
    kb.first_key = nullptr;
    auto [window_width, window_height] = get_window_size();
    float w = keyboard_key_width(static_cast<float>(window_width), static_cast<float>(window_height));
    key_height = 132;
    for (const char* line : lines) {
        Element* row = key_row();
        for (const char* c = line; *c != '\0'; ++c) {
            char character = *c;
            Button* button = key(
                row, std::string(1, character), w, [character] { type(character); }, ButtonStyle::Secondary);
            if (is_letter(character))
                kb.letter_keys.emplace_back(button, character);
            if (kb.first_key == nullptr)
                kb.first_key = button;
        }
    }
    Element* row = key_row();
    // Two keys and the gap between them. Five such keys and four gaps equal ten character keys and
    // nine gaps, so the last row lines up with the others. Without Shift, Space takes over its
    // width and gap.
    float wide = 2 * w + key_gap;
    if (!kb.capitals_only) {
        kb.shift_key = key(
            row, "Shift", wide,
            [] {
                kb.shift = !kb.shift;
                refresh_case();
            },
            ButtonStyle::Secondary);
    }
    key(
        row, "Space", kb.capitals_only ? 4 * w + 3 * key_gap : wide, [] { type(' '); }, ButtonStyle::Secondary);
    key(row, "Delete", wide, delete_character, ButtonStyle::Secondary);
    key(
        row, "Cancel", wide, [] { close_keyboard(false); }, ButtonStyle::Secondary);
    key(
        row, "Done", wide, [] { close_keyboard(true); }, ButtonStyle::Primary);
}

} // namespace

float keyboard_key_width(float window_width, float window_height) {
    // A window with no height, such as a minimized one, is treated as 1920 wide.
    float frame_width = window_height < 1 ? 1920 : window_width * 1080 / window_height;
    // 48 is the panel's padding on both sides and 72 the nine gaps. At 1920 by 1080 this gives
    // (1843.2 - 120) / 10, about 172; the minimum of 96 takes over below a scaled width of 1125.
    return std::max((frame_width * 0.96f - 48 - 72) / 10, 96.0f);
}

// Opens the keyboard, or refits it for a new request if it is already shown; a callback still
// waiting is then replaced without being called. A max_length of 0 means 64 characters, and longer
// starting text is cut to the limit.
void open_keyboard(const std::string& title, const std::string& text, uint64_t max_length, bool capitals_only,
                   std::function<void(const std::string&)> callback) {
    if (kb.context == no_context)
        build_keyboard();
    ScopedContext in_context(kb.context);
    size_t limit = max_length == 0 ? default_max_length : static_cast<size_t>(max_length);
    kb.text = first_characters(text, limit);
    kb.max_length = limit;
    kb.capitals_only = capitals_only;
    kb.shift = kb.text.empty();
    kb.callback = std::move(callback);
    kb.title->set_text(title);
    // Has to follow the assignment of capitals_only, which decides the last row, and precede
    // refresh_case(), which labels the new buttons.
    build_keys();
    refresh_case();
    refresh_field();
    kb.context.set_autofocus_element(kb.first_key);
    kb.open = true;
    if (!is_context_shown(kb.context))
        show_context(kb.context, "");
}

bool is_keyboard_open() { return kb.open; }

// The pointers are null before the first opening, and the buttons are valid only until the next
// one, which recreates them.
KeyboardParts keyboard_parts() { return {kb.context, kb.title, kb.field, kb.rows, kb.shift_key}; }

} // namespace dideveui
