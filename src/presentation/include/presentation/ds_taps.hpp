// Taps on either screen of two-screen mode: the panel's corners, its play
// list, the receiver badges, and at play select the game's play tiles,
// reached by walking the game's own cursor. Nothing is pressed in the game
// directly: presses are queued for the touch player's next port reads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Window;

namespace quarn {

// Once the application window exists: wires the mode to the program and
// starts watching for taps.
void ds_window_created(SDL_Window* window);
void ds_tap(int screen, float x, float y);
void tap_mark(int screen, float x, float y);
bool lower_routes();
bool alone_in_game();
// Filters the touch player's controller word on each read.
void ds_input_read(uint16_t* buttons);
// The word is added to the next `reads` reads of the touch player's port.
void ds_press(uint16_t buttons, int reads);

} // namespace quarn

namespace quarn::ds {

// Screen 0 the first window, 1 the second; x and y fractions of it.
struct PendingTap {
    int32_t screen = 0;
    float x = 0;
    float y = 0;
    bool marked = false;
};

struct Badge {
    bool on = false;
    int32_t screen = 0;
    float x = 0;
    float y = 0;
    std::string label;
};

extern std::mutex pending_taps_mutex;
extern std::vector<PendingTap> pending_taps;
extern std::mutex badges_mutex;
extern std::array<Badge, 3> badges;

// The mark a tap leaves on the second window, until the steady-clock time.
extern std::atomic<float> second_mark_x;
extern std::atomic<float> second_mark_y;
extern std::atomic<int64_t> second_mark_until;

// The play tile (0-8) at a point of the play-select picture given in
// fractions of it, or -1, and which half of the screen it lies in.
int tile_at(float u, float v, int* half);
// The tile under the game's cursor bracket on the side's half, or -1 when
// the bracket was not drawn in the last 250 ms.
int read_cursor(int side);
// Queues left mouse presses on any window as taps of the first window.
void install_tap_watch();
// Forgets taps, badges, presses and walks.
void reset_taps_for_test();

} // namespace quarn::ds

extern "C" {
void quarn_ds_bracket(float x, float y);
void quarn_ds_badge(int index, int on, int screen, const char* label, float x, float y);
}
