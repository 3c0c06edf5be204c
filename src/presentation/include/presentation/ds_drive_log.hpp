// The companion panel's drive log: the live game's snapshot, the play rows
// of the drive in progress, its totals and the last finished drive. The
// play log reports every finished play on the game thread; the UI tick
// reads the log, and winds it back when the game clock goes back.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::ds {

// The live game as read from console RAM once per UI tick.
struct LiveState {
    char team_a[8];
    char team_b[8];
    int32_t score_a;
    int32_t score_b;
    int32_t quarter; // 0-3 the quarters, 4-6 overtime
    int32_t clock;   // seconds left in the period
    int32_t offense; // side with the ball
    char clock_text[24];
    char situation[48];
    int32_t ball;       // 0-100 from the offense's own goal line
    int32_t first_down; // on the same scale
    int32_t play_kind;  // of the next play: 1 kickoff, 4 extra point
    int32_t valid;      // 0 when no match is on
};

struct PlayRow {
    std::string down;
    std::string result;
    std::string gain;
    std::string color = "#b8c4da";

    friend bool operator==(const PlayRow&, const PlayRow&) = default;
};

struct Drive {
    std::string team;
    std::string result;
    std::string end_code;
    int32_t plays = 0;
    int32_t yards = 0;
    int32_t seconds = 0;

    friend bool operator==(const Drive&, const Drive&) = default;
};

// The log as it stood after one reported play.
struct BoardStep {
    int32_t at = 0;
    std::vector<PlayRow> rows;
    Drive drive;
    Drive last_drive;
    int32_t drive_side = -1;
    int32_t drive_start = 0;
    int32_t drive_clock_start = 0;
    std::string situation;
};

// All under drive_mutex, which is taken before primary_mutex when both are
// needed.
struct DriveLog {
    std::vector<PlayRow> rows;
    Drive drive;
    Drive last_drive;
    std::string pending_end;
    std::string snap_situation;
    std::vector<BoardStep> board_steps;
    int32_t drive_side = -1;
    int32_t drive_start = 0;
    int32_t drive_clock_start = 0;
    int32_t last_quarter = -1;
    int32_t last_clock = -1;
};

inline constexpr size_t most_rows = 40;
inline constexpr size_t most_board_steps = 64;

extern std::mutex drive_mutex;
extern DriveLog drive_log;
// How far the play list is scrolled back; taps and buttons change it
// without the lock.
extern std::atomic<int32_t> drive_scroll;

// quarter x 120 + 120 - clock: later plays have larger keys.
int32_t time_key(int32_t quarter, int32_t clock);
PlayRow make_row(const std::string& situation, const std::string& result, bool show_gain, int gain, int kind);
// Under drive_mutex: winds the log back to the game time given.
void rewind_drives(int quarter, int clock);
// Under drive_mutex: rewinds when the period and clock are earlier than the
// last seen, then remembers them.
void check_clock(int quarter, int clock);
// Under drive_mutex: the fixed drive of QUARN_DS_DEMO over a valid state.
void apply_demo_drive(LiveState& state);

} // namespace quarn::ds

extern "C" {
void quarn_ds_drive_end(const char* code);
void quarn_ds_play(const char* result, const char* next_situation, int side, const char* team, int ball, int kind,
                   int quarter, int clock, int turnover, int gain_counts, int gain);
}
