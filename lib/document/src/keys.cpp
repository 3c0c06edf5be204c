/*
 * Translates SDL keycodes into Key values, trying the contiguous ranges first and then single
 * keys, with Key::Unknown for the rest.
 */
#include "document/keys.hpp"

namespace doc {

namespace {

// SDL gives keys without a character the scan code with bit 30 set.
constexpr int32_t scancode_key(int32_t scancode) { return scancode | (1 << 30); }

} // namespace

Key key_from_sdl_keycode(int32_t keycode) {
    if (keycode >= 'a' && keycode <= 'z')
        return letter_key(static_cast<char>(keycode));
    // Depends on the digit keys being consecutive in Key: '3' becomes Num0 plus 3.
    if (keycode >= '0' && keycode <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - '0'));
    // Scan codes 58 to 69 are F1 to F12, so 58 gives 1 and 69 gives 12.
    if (keycode >= scancode_key(58) && keycode <= scancode_key(69))
        return function_key(keycode - scancode_key(58) + 1);
    // F13 to F24 sit in a separate scan code block, so 104 gives 13 and 115 gives 24.
    if (keycode >= scancode_key(104) && keycode <= scancode_key(115))
        return function_key(keycode - scancode_key(104) + 13);
    switch (keycode) {
    case ' ':
        return Key::Space;
    case '\b':
        return Key::Backspace;
    case '\t':
        return Key::Tab;
    case '\r':
        return Key::Return;
    case 27:
        return Key::Escape;
    case 127:
        return Key::Delete;
    // These keys produce no character, so they are matched by scan code; scancode_key is
    // constexpr, as case labels require constants.
    case scancode_key(72):
        return Key::Pause;
    case scancode_key(57):
        return Key::CapsLock;
    case scancode_key(73):
        return Key::Insert;
    case scancode_key(74):
        return Key::Home;
    case scancode_key(75):
        return Key::PageUp;
    case scancode_key(77):
        return Key::End;
    case scancode_key(78):
        return Key::PageDown;
    case scancode_key(79):
        return Key::Right;
    case scancode_key(80):
        return Key::Left;
    case scancode_key(81):
        return Key::Down;
    case scancode_key(82):
        return Key::Up;
    default:
        return Key::Unknown;
    }
}

} // namespace doc
