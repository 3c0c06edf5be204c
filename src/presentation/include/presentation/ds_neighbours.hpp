// What the two-screen mode reaches outside itself; the program fills it at
// start, tests with their own. Unset entries answer as a machine without
// the feature would: nothing started, nothing showing, nothing to call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace quarn::ds {

struct LiveState;

// One movable badge of the panel: mover i places the element "b" + i.
struct Mover {
    bool visible = false;
    float x = 0;
    float y = 0;
};

struct Neighbours {
    // Console RAM, null until the game has started.
    uint8_t* (*rdram)() = nullptr;
    // The run plays the game as it shipped in 1999.
    bool (*original_game)() = nullptr;
    bool (*game_started)() = nullptr;
    bool (*ui_capturing_input)() = nullptr;
    bool (*replay_is_open)() = nullptr;
    void (*replay_open)() = nullptr;
    bool (*play_select_on_screen)() = nullptr;
    // 0 outside a game, 1 at play select, 2 during play.
    int32_t (*play_mode)() = nullptr;
    int32_t (*touch_port)() = nullptr;
    int32_t (*port_side)(int32_t port) = nullptr;
    float (*fps_last_second)() = nullptr;
    bool (*savestate_settling)() = nullptr;
    int64_t (*now_ms)() = nullptr;
    void (*post_status)(const std::string& text) = nullptr;
    void (*render_to_ram)(int mode) = nullptr;
    bool (*potato_frame_copy)() = nullptr;
    // The live game, read from console RAM.
    void (*read_state)(LiveState* state) = nullptr;
    // The game file at a 0-based index of the ROM's file table, unpacked;
    // nothing when there is none.
    std::optional<std::vector<uint8_t>> (*rom_file)(int index) = nullptr;
    // Hands RGBA pixels, top row first, to the UI as the image of a name.
    void (*queue_image)(const std::string& name, const std::vector<uint8_t>& pixels, uint32_t width,
                        uint32_t height) = nullptr;
    // The hint card shown for the upper screen: true with its title and
    // body while one is shown.
    bool (*upper_hint)(std::string& title, std::string& body) = nullptr;

    // The two-screen settings; the layout as the "ds_screens" setting holds
    // it (0 both screens, 1 game and companion, 2 stylus, 3 controller).
    bool (*two_screens_setting)() = nullptr;
    int (*screen_mode)() = nullptr;
    void (*second_seen)() = nullptr;
    void (*settings_found)() = nullptr;
    void (*screens_update)() = nullptr;
    void (*screens_next)() = nullptr;
    void (*open_menu)(const std::string& tab) = nullptr;
    void (*hints_touched)() = nullptr;

    // The panel and the icon layer of the second-screen document.
    void (*panel_set)(const std::string& markup) = nullptr;
    void (*icons_set)(const std::string& markup) = nullptr;
    void (*panel_move)(const Mover* movers, int count) = nullptr;

    // The touch layer of the first window.
    void (*touch_update)(SDL_Window* window, bool routes, bool many_replays, int side) = nullptr;
    void (*backdrop_update)(SDL_Window* window, bool show, const char* text) = nullptr;
    void (*touch_mark)(float x, float y) = nullptr;
    void (*touch_result)(int kind) = nullptr;
    int (*touch_route_at)(float x, float y, bool many_replays, int side) = nullptr;
    bool (*stylus_showing)() = nullptr;
    bool (*touch_controls_showing)() = nullptr;
};

void set_neighbours(const Neighbours& neighbours);
const Neighbours& neighbours();

// The calls the mode makes, each answering false, 0 or nothing while its
// neighbour is unset.
bool ask(bool (*query)());
int64_t now_ms();
int32_t play_mode();
// The "ds_screens" layout setting, 0 while unset.
int32_t screen_mode_setting();
// The side of the touch player's port; -1 without one.
int32_t touch_side();

} // namespace quarn::ds
