// The touch controls' buttons and where they sit: a constant table in
// units of the window's height, laid out for the window's shape and for
// the pad look, and the hit test that finds the button under a finger.
#pragma once

#include <cstdint>

namespace quarn::touch {

enum Anchor : int { anchor_left = 0, anchor_right = 1, anchor_centre = 2 };
enum Action : int {
    action_none = 0,
    action_settings = 1,
    action_save = 2,
    action_load = 3,
    action_next_slot = 4,
    action_redo = 5,
};
enum Group : int { group_always, group_turbo, group_arrows, group_savestate, group_redo, group_picker };
enum Cap : int { cap_none = 0, cap_pass = 1, cap_jump = 2, cap_turbo = 3 };

struct Button {
    const char* label;
    uint16_t mask;
    int anchor;
    float x;
    float y;
    float size;
    uint8_t wide;
    int action;
    int group;
    int cap;
};

inline constexpr int button_count = 14;
inline constexpr int start_button = 6;
inline constexpr int settings_button = 7;
inline constexpr int redo_button = 11;
inline constexpr int pro_bowl_button = 13;

// Table order is the hit test's tie-break and the index fingers keep.
inline constexpr Button buttons[button_count] = {
    {"A", 0x8000, anchor_right, -0.27f, 0.68f, 0.085f, 0, action_none, group_always, cap_pass},
    {"B", 0x4000, anchor_right, -0.45f, 0.84f, 0.07f, 0, action_none, group_always, cap_jump},
    {"TURBO", 0x2000, anchor_right, -0.42f, 0.5f, 0.07f, 0, action_none, group_turbo, cap_turbo},
    {"\u2190", 0x0002, anchor_right, -0.27f, 0.835f, 0.05f, 0, action_none, group_arrows, cap_none},
    {"\u2193", 0x0004, anchor_right, -0.1604f, 0.7896f, 0.05f, 0, action_none, group_arrows, cap_none},
    {"\u2192", 0x0001, anchor_right, -0.115f, 0.68f, 0.05f, 0, action_none, group_arrows, cap_none},
    {"", 0x1000, anchor_centre, 0.0f, 0.93f, 0.034f, 0, action_none, group_always, cap_none},
    {"", 0, anchor_left, 0.075f, 0.09f, 0.036f, 0, action_settings, group_always, cap_none},
    {"L", 0, anchor_right, -0.31f, 0.09f, 0.036f, 0, action_load, group_savestate, cap_none},
    {"+", 0, anchor_right, -0.22f, 0.09f, 0.036f, 0, action_next_slot, group_savestate, cap_none},
    {"S", 0, anchor_right, -0.13f, 0.09f, 0.036f, 0, action_save, group_savestate, cap_none},
    {"REDO", 0, anchor_right, -0.47f, 0.09f, 0.036f, 1, action_redo, group_redo, cap_none},
    {"UNIFORM", 0x0002, anchor_right, -0.22f, 0.19f, 0.036f, 1, action_none, group_picker, cap_none},
    {"PRO BOWL", 0x0010, anchor_right, -0.22f, 0.29f, 0.036f, 1, action_none, group_picker, cap_none},
};

struct Point {
    float x;
    float y;
};

// The window the controls are laid out in, in window coordinates.
struct Screen {
    float width;
    float height;
    bool pad_look;
};

// A cap button in the pad look: A, B or TURBO by its bits and its cap.
bool pad_look_cap(int index);
// The pad look's cap diameter in units of the window's height.
float pad_cap_diameter(int index, const Screen& screen);
// The radius the button is drawn and hit with, in units of the height.
float button_radius(int index, const Screen& screen);
Point centre(int index, const Screen& screen);
// The nearest shown button within reach of the point, or -1.
int button_at(Point point, const Screen& screen, const bool (&on_screen)[button_count]);
// The stick's radius over the window's height.
float stick_radius(bool pad_look);

} // namespace quarn::touch
