// What the game reads from a console controller port: sixteen button bits
// and a stick, from the port's controller through the input mapping's
// bindings, the keyboard and touch controls on port 0, and the two-screen
// panel and stylus on the touch port, with short taps kept until a read
// sees them. Beside it the hotkey chords held with a stick click, and the
// queue through which other threads ask the UI thread for option, menu,
// clipboard and virtual pad changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace quarn {

// The game's controller poll: false when the port has no player.
bool port_input(int port, uint16_t* buttons, float* x, float* y);

// True while any controller holds the chord modifier.
extern std::atomic<bool> hotkey_held;

// Any thread; carried out by the next controller step.
void dev_set_option(const std::string& section, const std::string& key, const std::string& value);
// An empty tab means "general".
void dev_open_menu(const std::string& tab);
void toggle_menu();
void set_clipboard_later(const std::string& text);

} // namespace quarn

extern "C" bool quarn_hotkey_held();
