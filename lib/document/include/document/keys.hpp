#pragma once

#include <cstdint>

namespace doc {

// Key identifiers carried by key events ("key_identifier"). The numbers are
// stable: the host's menu-action tables are keyed by them.
enum class Key : int {
    Unknown = 0,
    Space = 1,
    Num0 = 2, // Num0 + n for the digit n
    A = 12,   // A + n for the n-th letter
    Backspace = 69,
    Tab = 70,
    Clear = 71,
    Return = 72,
    Pause = 73,
    CapsLock = 74,
    Escape = 81,
    PageUp = 86,
    PageDown = 87,
    End = 88,
    Home = 89,
    Left = 90,
    Up = 91,
    Right = 92,
    Down = 93,
    Insert = 98,
    Delete = 99,
    F1 = 107, // F1 + n - 1 up to F24
};

inline Key letter_key(char letter) { return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'a')); }

inline Key function_key(int number) { return static_cast<Key>(static_cast<int>(Key::F1) + number - 1); }

// The key for an SDL key code (SDL_Keycode values, taken as plain numbers so
// that the engine needs no SDL headers); Key::Unknown for keys it has none for.
Key key_from_sdl_keycode(int32_t keycode);

enum KeyModifier : uint32_t {
    ModifierCtrl = 1,
    ModifierShift = 2,
    ModifierAlt = 4,
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

} // namespace doc
