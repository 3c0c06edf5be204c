// Receiver Buttons: while a player's quarterback holds the ball behind the
// line, C-left, C-down and C-right throw to the left, middle and right
// receiver. The input filter turns a press into the game's own pass with
// the stick aimed at him, the pass hook makes the game throw to him, and
// icons over the receivers show whose button is whose.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Window;

namespace dideve::config {
class Config;
}

namespace quarn {

// The option on the Rules tab.
void add_receiver_option(dideve::config::Config& rules);

// Every read of a port, after its input is assembled.
void receiver_targets_filter(int port, uint16_t* buttons, float* x, float* y);
// The UI tick's step: the icons.
void receiver_targets_update(SDL_Window* window);
bool receiver_buttons_on(int port);
// The left, middle and right glyphs for port 0's glyph family.
std::array<std::string, 3> receiver_glyphs();
bool turbo_held(int port);

} // namespace quarn

// The game's pass: the receiver to throw to, given the passer's record and
// the game's own pick.
extern "C" int32_t quarn_pass_target(uint8_t* rdram, uint32_t passer, int32_t picked);
