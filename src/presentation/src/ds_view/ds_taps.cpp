// Taps on the two screens: what a tap on the panel, on the play-select
// picture or on a receiver badge does, and the tap marks.
#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_press.hpp"

#include <lantern/frames/lantern_quarn_replay.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quarn::ds {

// Turns touches and mouse presses into actions. Mouse presses arrive in an SDL event watch, which
// only queues them; the UI tick empties the queue and passes each tap to ds_tap. That function
// draws the mark, offers the tap to the panel first and then, by the moment of the game, to play
// select or the receivers. Tap places are shares of the window from 0 to 1, with screen 0 the
// first window and 1 the second. The badge list is filled through quarn_ds_badge and shared with
// the tap code under its own mutex.
std::mutex pending_taps_mutex;
std::vector<PendingTap> pending_taps;
std::mutex badges_mutex;
std::array<Badge, 3> badges;
std::atomic<float> second_mark_x{0};
std::atomic<float> second_mark_y{0};
std::atomic<int64_t> second_mark_until{0};

namespace {

constexpr int64_t mark_ms = 350;
// A badge is hit within this squared distance, in window widths with the
// height scaled to a 4:3 window.
constexpr float badge_reach = 0.012f;
// Taps right of this on the lower screen belong to the touch controls.
constexpr float controls_edge = 0.86f;
// The clip's box in the panel's units: 581.33 wide, 436 of 1080 high.
constexpr float clip_width = 581.3333f;
constexpr float clip_height_share = 0.4037037f;

// Set by the first tap on the upper screen and cleared only by the test reset; from then on
// lower_routes stays false.
std::atomic<bool> upper_touched{false};

bool lean() {
    // Read once at the first call, so a later change of the environment has no effect.
    static const bool on = std::getenv("QUARN_LEAN") != nullptr;
    return on;
}

bool one_touch() {
    static const bool on = std::getenv("QUARN_ONE_TOUCH") != nullptr;
    return on;
}

// Kind 1 is sent when a tap did something, kind 2 when it fell on the other side's plays.
void touch_result(int kind) {
    if (neighbours().touch_result != nullptr) {
        neighbours().touch_result(kind);
    }
}

void open_replay() {
    if (neighbours().replay_open != nullptr) {
        neighbours().replay_open();
    }
}

void open_settings() {
    if (neighbours().open_menu != nullptr) {
        neighbours().open_menu("general");
    }
}

int window_size_of_screen(int screen, bool height) {
    if (screen == 0) {
        return height ? first_h : first_w;
    }
    return height ? second_h : second_w;
}

// The panel's corner buttons, its clip and its play list; true when the
// tap did one of them.
bool panel_tap(int screen, float x, float y, int moment) {
    const int panel_screen = quarn_ds_panel_first != 0 ? 0 : 1;
    if (screen != panel_screen) {
        return false;
    }
    const float width = static_cast<float>(window_size_of_screen(screen, false));
    const float height = static_cast<float>(std::max(window_size_of_screen(screen, true), 1));
    // The panel is laid out 1080 units high, so e is its width in those units and p the tap's
    // place across it. A 1920x1080 window gives e = 1920, with replay at 1460 to 1672, screens at
    // 1236 to 1448 and settings from 1684 to the edge.
    const float e = width * 1080.0f / height;
    const float p = x * e;
    bool clip_hit = false;
    if (quarn_ds_clip_show != 0) {
        // On the right the clip's own box is hit; on the left the whole left third counts, at any
        // height.
        clip_hit = quarn_ds_clip_right != 0 ? p >= e - clip_width && y < clip_height_share : p < e / 3;
    }
    // During play the buttons and the clip give way when the panel is on the second window, so
    // that the tap can still reach a receiver badge.
    const bool corners = moment != 2 || quarn_ds_panel_first != 0;
    const bool bottom = y > 0.91f;
    if (corners && (clip_hit || (bottom && p >= e - 460 && p < e - 248))) {
        std::fprintf(stderr, "[ds] tap: replay\n");
        touch_result(1);
        open_replay();
        return true;
    }
    if (corners && bottom && p >= e - 684 && p < e - 472) {
        std::fprintf(stderr, "[ds] tap: screens\n");
        touch_result(1);
        if (neighbours().screens_next != nullptr) {
            neighbours().screens_next();
        }
        return true;
    }
    if (corners && bottom && p >= e - 236 && p <= e) {
        std::fprintf(stderr, "[ds] tap: settings\n");
        touch_result(1);
        open_settings();
        return true;
    }
    // Comes after the buttons, which therefore win where the bands overlap between 0.91 and 0.92.
    // The upper part of the list scrolls back by one, the lower part forward, never below 0.
    if (ask(neighbours().play_select_on_screen) && y > 0.42f && y < 0.92f) {
        const bool back = y < 0.67f;
        if (back) {
            drive_scroll += 1;
        } else if (drive_scroll > 0) {
            drive_scroll -= 1;
        }
        std::fprintf(stderr, "[ds] tap: drive list %s\n", back ? "back" : "forward");
        touch_result(1);
        return true;
    }
    return false;
}

// A route other than 1, 3 or 4 opens the settings; the caller has already ruled out 0.
void route_tap(int route) {
    const char* word = route == 1 ? "replay" : route == 3 ? "flip" : route == 4 ? "page" : "settings";
    std::fprintf(stderr, "[ds] tap: %s, from the lower screen\n", word);
    touch_result(1);
    if (route == 1) {
        open_replay();
    } else if (route == 3) {
        quarn::ds_press(button_b, 6);
    } else if (route == 4) {
        quarn::ds_press(button_z, 6);
    } else {
        open_settings();
    }
}

// A tap on the lower screen at play select: the route bar, else a play tile.
void play_select_tap(int screen, float x, float y) {
    const Neighbours& wired = neighbours();
    if (ask(wired.touch_controls_showing)) {
        return;
    }
    const int side = touch_side();
    // The route bar is asked first, so a tap on it never picks the tile behind it.
    if (quarn::lower_routes() && wired.touch_route_at != nullptr) {
        const int route = wired.touch_route_at(x, y, quarn_replay_count() > 7, side);
        if (route != 0) {
            route_tap(route);
            return;
        }
    }
    // The game's picture is the largest 4:3 box centred in the window.
    const float width = static_cast<float>(window_size_of_screen(screen, false));
    const float height = static_cast<float>(window_size_of_screen(screen, true));
    // In a 1920x1080 window the picture is 1440 wide with 240 on each side, so x = 0.125 becomes u
    // = 0. A window without a size leaves the tap's place as it is.
    const float pw = std::min(height * 4.0f / 3.0f, width);
    const float ph = std::min(width * 3.0f / 4.0f, height);
    const float u = pw > 0 ? (x * width - (width - pw) / 2) / pw : x;
    const float v = ph > 0 ? (y * height - (height - ph) / 2) / ph : y;
    if (u < 0 || u > 1 || v < 0 || v > 1) {
        return;
    }
    int half = 0;
    const int tile = tile_at(u, v, &half);
    if (half != side) {
        std::fprintf(stderr, "[ds] tap: the other side's half (player 1 is on side %d)\n", side);
        // The reminder is shown only to a lone player, and not at the right edge, where the tap
        // may have been meant for the touch controls. A side that is neither 0 nor 1 also ends
        // here, in silence.
        if (quarn::alone_in_game() && !(x >= controls_edge && half == 1)) {
            touch_result(2);
            if (wired.post_status != nullptr) {
                wired.post_status(side == 0 ? "Your plays are on the left" : "Your plays are on the right");
            }
        }
        return;
    }
    // No tile, but a tap in the top 22.5 % of the player's own half turns the page.
    if (tile < 0) {
        if (v < 0.225f) {
            quarn::ds_press(button_z, 6);
            std::fprintf(stderr, "[ds] tap: next page\n");
            touch_result(1);
        }
        return;
    }
    start_tile_walk(tile);
    touch_result(1);
    const Bracket bracket = bracket_of(half);
    std::fprintf(stderr, "[ds] tap: tile %d, cursor at %d (bracket %.0f,%.0f, %lld ms ago)\n", tile, read_cursor(side),
                 bracket_of(side).x, bracket.y, static_cast<long long>(now_ms() - bracket.seen_ms));
}

// A tap during play throws to the receiver whose badge is nearest.
void receiver_tap(int screen, float x, float y, bool lower) {
    if ((lower && x >= controls_edge) || (screen == 0 && ask(neighbours().touch_controls_showing))) {
        return;
    }
    std::lock_guard lock(badges_mutex);
    int winner = -1;
    // Starting at the reach lets one comparison both refuse far badges and find the closest; on a
    // tie the lower index stays. Offsets of 0.05 across and 0.1 down give 0.0025 + 0.005625, which
    // is a hit.
    float nearest = badge_reach;
    for (size_t i = 0; i < badges.size(); ++i) {
        const Badge& badge = badges[i];
        if (!badge.on || badge.screen != screen) {
            continue;
        }
        const float dx = badge.x - x;
        const float dy = (badge.y - y) * 0.75f;
        const float d = dx * dx + dy * dy;
        if (d < nearest) {
            nearest = d;
            winner = static_cast<int>(i);
        }
    }
    if (winner >= 0) {
        // The badge's index is also the index of its button, so both arrays must keep the same
        // order.
        quarn::ds_press(receiver_buttons[static_cast<size_t>(winner)], 4);
        std::fprintf(stderr, "[ds] tap: receiver %d\n", winner);
        touch_result(1);
        return;
    }
    for (const Badge& badge : badges) {
        std::fprintf(stderr, "[ds] tap missed: icon %s screen %d at %.3f,%.3f\n", badge.on ? "on" : "off", badge.screen,
                     badge.x, badge.y);
    }
}

// Left-button presses of a real mouse become taps on the first window; a
// touch's emulated mouse press is not a second tap.
int tap_watch(void*, SDL_Event* event) {
    if (event->type != SDL_MOUSEBUTTONDOWN || event->button.button != SDL_BUTTON_LEFT ||
        event->button.which == SDL_TOUCH_MOUSEID) {
        return 1;
    }
    SDL_Window* window = SDL_GetWindowFromID(event->button.windowID);
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // A press without a known window, or in one without a size, is dropped before the division.
    if (width <= 0 || height <= 0) {
        return 1;
    }
    std::lock_guard lock(pending_taps_mutex);
    // The watch may run outside the UI thread, so it only queues. The last field says the tap is
    // already marked, which keeps handle_taps from drawing a second mark.
    pending_taps.push_back({0, static_cast<float>(event->button.x) / static_cast<float>(width),
                            static_cast<float>(event->button.y) / static_cast<float>(height), true});
    return 1;
}

} // namespace

// Gives tile 0 to 8, row by row from the top left, or -1 outside the grid; half is set in both
// cases. The picture is taken as 512 by 384 with y upwards, and the middle, u = 0.5, belongs to
// the right half.
int tile_at(float u, float v, int* half) {
    const float x = u * 512;
    const float y = 384 - v * 384;
    *half = x >= 256 ? 1 : 0;
    const float left = grid_left(*half);
    const int column = static_cast<int>((x - left) / tile_width);
    const int row = static_cast<int>((grid_top - y) / tile_height);
    // The conversion to int rounds towards zero, so a point just left of or above the grid would
    // count as column or row 0 without the first two tests.
    if (x < left || y > grid_top || row > 2 || column > 2) {
        return -1;
    }
    return row * 3 + column;
}

void reset_taps_for_test() {
    {
        std::lock_guard lock(pending_taps_mutex);
        pending_taps.clear();
    }
    {
        std::lock_guard lock(badges_mutex);
        badges = {};
    }
    upper_touched = false;
    second_mark_until = 0;
    reset_presses_for_test();
}

} // namespace quarn::ds

using namespace quarn::ds;

// Call it once: SDL keeps each added watch, and a second one would queue every press twice.
void quarn::ds::install_tap_watch() { SDL_AddEventWatch(tap_watch, nullptr); }

void quarn::tap_mark(int screen, float x, float y) {
    const Neighbours& wired = neighbours();
    if ((!have_second && !lean()) || ask(wired.stylus_showing) || ask(wired.touch_controls_showing)) {
        return;
    }
    if (screen == 1) {
        second_mark_x = x;
        second_mark_y = y;
        // The deadline is written after the place, so a reader that sees the new deadline does not
        // find an older tap's place.
        second_mark_until = now_ms() + mark_ms;
        return;
    }
    if (wired.touch_mark != nullptr) {
        wired.touch_mark(x, y);
    }
}

void quarn::ds_tap(int screen, float x, float y) {
    const Neighbours& wired = neighbours();
    if (wired.hints_touched != nullptr) {
        wired.hints_touched();
    }
    // With swapped set the first window is the upper one; otherwise a tap on screen 0 is a lower
    // tap.
    const bool lower = (screen == 0) != swapped;
    if (!lower) {
        upper_touched = true;
    }
    // The mark comes before the tests below, so a tap that does nothing further can still be seen.
    tap_mark(screen, x, y);
    if (!have_second || ask(wired.ui_capturing_input)) {
        return;
    }
    const int moment = play_mode();
    // While the stylus is showing, only taps on the second window during play go on.
    if (ask(wired.stylus_showing) && (screen == 0 || moment != 2)) {
        return;
    }
    std::fprintf(stderr, "[ds] tap screen %d (%s) at %.3f,%.3f, moment %d\n", screen, lower ? "lower" : "upper", x, y,
                 moment);
    if (panel_tap(screen, x, y, moment)) {
        return;
    }
    if (moment == 1 && lower) {
        play_select_tap(screen, x, y);
        return;
    }
    if (moment == 2) {
        receiver_tap(screen, x, y, lower);
    }
}

// The route bar needs every one of these at once, and both the drawing in the tick and the tap
// handling ask here, so the bar is not hit while it is not offered.
bool quarn::lower_routes() {
    const Neighbours& wired = neighbours();
    return one_touch() && !upper_touched && have_second && !swapped && play_mode() == 1 && !ask(wired.replay_is_open) &&
           !ask(wired.ui_capturing_input) && !ask(wired.touch_controls_showing) && alone_in_game();
}

bool quarn::alone_in_game() {
    const Neighbours& wired = neighbours();
    const int side = touch_side();
    if ((side != 0 && side != 1) || wired.port_side == nullptr) {
        return false;
    }
    // Port 0 is not asked. For side 0, a port from 1 to 3 reporting side 1 is enough to answer
    // false.
    for (int32_t port = 1; port <= 3; ++port) {
        if (wired.port_side(port) == 1 - side) {
            return false;
        }
    }
    return true;
}

extern "C" void quarn_ds_badge(int index, int on, int screen, const char* label, float x, float y) {
    if (index < 0 || index > 2) {
        return;
    }
    std::lock_guard lock(badges_mutex);
    Badge& badge = badges[static_cast<size_t>(index)];
    badge.on = on != 0;
    badge.screen = screen;
    badge.x = x;
    badge.y = y;
    // A null label keeps the previous glyph, so a badge can be moved or switched off without
    // naming it again.
    if (label != nullptr) {
        badge.label = label;
    }
}
