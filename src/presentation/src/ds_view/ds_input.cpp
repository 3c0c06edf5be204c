// The touch player's controller word on each read: the play list's scroll
// buttons at play select, the queued presses, and the walk of the game's
// cursor to a tapped tile.
#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_press.hpp"

#include <cmath>
#include <cstdio>

namespace quarn::ds {

namespace {

constexpr int64_t bracket_fresh_ms = 250;
// Reads let pass between two looks at the cursor, counted only once a press has run out: after a
// 4-read press the next look comes 12 reads later.
constexpr int step_wait_reads = 8;
// Counts looks by walk_tile that found no cursor, not single controller reads.
constexpr int most_stuck_reads = 20;
constexpr int most_steps = 7;
constexpr uint16_t scroll_back = button_l | c_up;
constexpr uint16_t scroll_buttons = button_l | c_up | c_down;

std::atomic<uint32_t> injected{0};
std::atomic<int32_t> injected_reads{0};
std::atomic<int32_t> tile_goal{-1};
std::atomic<int32_t> tile_last_at{-1};
std::atomic<int32_t> tile_steps{0};
std::atomic<int32_t> tile_stuck{0};
std::atomic<int32_t> tile_wait{0};
// The scroll buttons seen down on the previous read, so that holding one scrolls a single row.
std::atomic<uint32_t> scroll_held{0};

// Each half's bracket as three atomics: written on the game thread, read
// on the UI thread and the input path.
struct AtomicBracket {
    std::atomic<float> x{0};
    std::atomic<float> y{0};
    std::atomic<int64_t> seen_ms{0};
};
AtomicBracket brackets[2];

void press(uint16_t buttons, int reads) { quarn::ds_press(buttons, reads); }

// The tile under a bracket position on a half, or -1 off the grid.
int bracket_tile(const Bracket& bracket, int half) {
    // Tiles are numbered along the rows, so row 1, column 2 is tile 5; the row grows as y falls.
    // The cast follows a rounding toward zero, so a value between -1 and 0 still counts as column
    // or row 0.
    const int column = static_cast<int>(std::trunc((bracket.x + 3 - grid_left(half) + 41.5f) / tile_width));
    const int row = static_cast<int>(std::trunc((grid_top - bracket.y + 48) / tile_height));
    if (column < 0 || column > 2 || row < 0 || row > 2) {
        return -1;
    }
    return row * 3 + column;
}

bool bracket_fresh(const Bracket& bracket) { return now_ms() - bracket.seen_ms <= bracket_fresh_ms; }

void drop_walk(const char* why) {
    std::fprintf(stderr, "[ds] tile tap dropped: %s\n", why);
    tile_goal = -1;
}

// The first stuck read asks for the help page, whose A brings the cursor.
void ask_for_cursor_once() {
    if (tile_stuck == 0) {
        std::fprintf(stderr, "[ds] no cursor yet: A, for the help page\n");
        press(button_a, 4);
    }
    tile_stuck += 1;
}

// Presses one direction per look, rows before columns: from tile 0 to tile 5 it goes down, right,
// right. The caller must rule out cur == goal, which would end in the last branch and press left.
void step_towards(int cur, int goal) {
    // Past the step limit the walk goes on as long as the cursor still moves; it ends only when
    // the last press changed nothing.
    if (cur == tile_last_at && tile_steps > most_steps) {
        std::fprintf(stderr, "[ds] tile tap dropped: the cursor won't reach tile %d\n", goal);
        tile_goal = -1;
        return;
    }
    const bool stayed = cur == tile_last_at;
    tile_steps += 1;
    tile_last_at = cur;
    // A press that didn't move the cursor is repeated for longer.
    const int reads = stayed ? 8 : 4;
    if (cur / 3 < goal / 3) {
        press(dpad_down, reads);
    } else if (cur / 3 > goal / 3) {
        press(dpad_up, reads);
    } else if (cur % 3 < goal % 3) {
        press(dpad_right, reads);
    } else {
        press(dpad_left, reads);
    }
}

void walk_tile() {
    const int side = touch_side();
    if (side != 0 && side != 1) {
        tile_wait = step_wait_reads;
        if (tile_stuck < most_stuck_reads) {
            ask_for_cursor_once();
            return;
        }
        drop_walk("no cursor on screen");
        return;
    }
    const Bracket bracket = bracket_of(side);
    const int cur = bracket_fresh(bracket) ? bracket_tile(bracket, side) : -1;
    // Set before the branches below, so each of them leaves the pause in place.
    tile_wait = step_wait_reads;
    if (cur >= 0) {
        const int goal = tile_goal;
        if (cur != goal) {
            step_towards(cur, goal);
            return;
        }
        tile_steps += 1;
        tile_last_at = goal;
        std::fprintf(stderr, "[ds] tile %d picked\n", goal);
        // The goal is cleared before the press, so the walk is over while later reads still
        // deliver the A.
        tile_goal = -1;
        press(button_a, 4);
        return;
    }
    if (tile_stuck > most_stuck_reads - 1) {
        drop_walk("no cursor on screen");
        return;
    }
    // A bracket last seen before picking began means the cursor hasn't appeared yet; one seen
    // since then is merely hidden.
    if (bracket.seen_ms < picking_since) {
        ask_for_cursor_once();
        return;
    }
    // Presses on stuck counts 0, 4, 8, 12 and 16, leaving the cursor time to show. The count
    // covers the whole walk and isn't cleared when the cursor returns.
    if (tile_stuck % 4 == 0) {
        std::fprintf(stderr, "[ds] cursor hidden: Down, to bring it back\n");
        press(dpad_down, 4);
    }
    tile_stuck += 1;
}

} // namespace

Bracket bracket_of(int half) {
    const AtomicBracket& bracket = brackets[half == 1 ? 1 : 0];
    return {bracket.x, bracket.y, bracket.seen_ms};
}

int read_cursor(int side) {
    if (side != 0 && side != 1) {
        return -1;
    }
    const Bracket bracket = bracket_of(side);
    return bracket_fresh(bracket) ? bracket_tile(bracket, side) : -1;
}

void start_tile_walk(int tile) {
    tile_steps = 0;
    tile_stuck = 0;
    tile_last_at = -1;
    tile_wait = 0;
    // Stored last, because any goal but -1 lets ds_input_read start walking, and the counters must
    // be fresh by then.
    tile_goal = tile;
}

void reset_presses_for_test() {
    injected = 0;
    injected_reads = 0;
    tile_goal = -1;
    tile_last_at = -1;
    tile_steps = 0;
    tile_stuck = 0;
    tile_wait = 0;
    scroll_held = 0;
    for (AtomicBracket& bracket : brackets) {
        bracket.x = 0;
        bracket.y = 0;
        bracket.seen_ms = 0;
    }
}

} // namespace quarn::ds

using namespace quarn::ds;

// Holds one press only: a new one replaces what is left of the old. The buttons are stored before
// the count that makes them active.
void quarn::ds_press(uint16_t buttons, int reads) {
    injected = buttons;
    injected_reads = reads;
}

void quarn::ds_input_read(uint16_t* buttons) {
    const int moment = play_mode();
    if (have_second && moment == 1) {
        const uint32_t held = scroll_held;
        // Only buttons that went down since the last read count. There is no upper limit here; the
        // list clamps the scroll when it is next built.
        const uint32_t fresh = *buttons & ~held;
        if ((fresh & scroll_back) != 0) {
            drive_scroll += 1;
        } else if ((fresh & c_down) != 0 && drive_scroll > 0) {
            drive_scroll -= 1;
        }
        // Noted before the bits are taken from the game's word; afterwards a held button would
        // look new on each read.
        scroll_held = *buttons & scroll_buttons;
        *buttons &= static_cast<uint16_t>(~scroll_buttons);
    } else {
        scroll_held = 0;
    }
    // Comes after the scroll buttons are masked out, so an injected press keeps all its bits.
    // Returning here also holds the walk until the press is done.
    if (injected_reads >= 1) {
        // Added as bits: a button the player holds already must not carry
        // into the next bit, as an arithmetic sum would.
        *buttons |= static_cast<uint16_t>(injected.load());
        injected_reads -= 1;
        return;
    }
    if (tile_goal == -1) {
        return;
    }
    if (moment != 1) {
        drop_walk("play select has gone");
        return;
    }
    if (tile_wait > 0) {
        tile_wait -= 1;
        return;
    }
    walk_tile();
}

extern "C" void quarn_ds_bracket(float x, float y) {
    AtomicBracket& bracket = brackets[x >= 250 ? 1 : 0];
    bracket.x = x;
    bracket.y = y;
    // Renewed on each report, so a bracket that stops being reported goes stale after 250 ms and
    // read_cursor returns -1.
    bracket.seen_ms = now_ms();
}
