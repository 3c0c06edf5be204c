/*
 * Turns the game's play reports into the log behind the drive panel: the rows of the current
 * drive, its totals and the last finished drive. Each quarn_ds_play call first checks the clock,
 * then adds the finished play, closes the drive if it is over, and saves a copy of the outcome as
 * a board step. When the clock has gone back, the newest board step not later than the new time is
 * put back. The two extern functions lock drive_mutex themselves; the namespace's functions that
 * touch drive_log take no lock and rely on their caller for it.
 */
#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_markup.hpp>

#include <lantern/frames/lantern_second_screen.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quarn::ds {

std::mutex drive_mutex;
DriveLog drive_log;
// Rows scrolled back from the newest play, 0 being the newest. Atomic because the input path
// changes it without drive_mutex.
std::atomic<int32_t> drive_scroll{0};

namespace {

constexpr const char* touchdown_color = "#f6d400";
constexpr const char* gain_color = "#45e04a";
constexpr const char* loss_color = "#ff6a3d";
// These kinds describe the play that comes next, not the one just finished; 0 is an ordinary down.
// A coming extra point therefore means that the finished play scored a touchdown.
constexpr int kickoff = 1;
constexpr int extra_point = 4;

// The first source that knows the ending wins: the game's end code, then the turnover flag, then
// the kind of the next play, and last the play's own text. An empty or unlisted code falls through
// to the later tests.
std::string drive_result(const std::string& end_code, bool turnover, int kind, const std::string& result) {
    static const std::pair<const char*, const char*> words[] = {
        {"TD", "Touchdown"},  {"FG", "Field goal"},           {"SAFETY", "Safety"},
        {"PUNT", "Punt"},     {"DOWNS", "Turnover on downs"}, {"INT", "Interception"},
        {"FUMBLE", "Fumble"}, {"END HALF", "End of half"},
    };
    for (const auto& [code, word] : words) {
        if (end_code == code) {
            return word;
        }
    }
    if (turnover) {
        return "Change of possession";
    }
    if (kind == extra_point) {
        return "Touchdown";
    }
    if (kind == kickoff) {
        return "Score";
    }
    return shown_result(result);
}

// Drops the oldest entries from the front, so the order of the rest stays.
template <typename T>
void keep_newest(std::vector<T>& list, size_t most) {
    if (list.size() > most) {
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(most));
    }
}

} // namespace

// Puts quarter and clock on one rising scale of seconds, since the clock itself counts down.
// Quarter 2 with 90 left gives 240 + 120 - 90 = 270; quarter 1 at 0 and quarter 2 at 120 both give
// 240, so a drive's time runs on across the break.
int32_t time_key(int32_t quarter, int32_t clock) { return quarter * 120 + 120 - clock; }

PlayRow make_row(const std::string& situation, const std::string& result, bool show_gain, int gain, int kind) {
    PlayRow row{down_part(situation), shown_result(result), "", "#b8c4da"};
    // Matched as part of the text: "12 yd pass" becomes "Pass", while "incomplete" matches none of
    // these and keeps the text from shown_result.
    if (result.find("pass") != std::string::npos) {
        row.result = "Pass";
    } else if (result.find("run") != std::string::npos) {
        row.result = "Run";
    } else if (result == "no gain") {
        row.result = "No gain";
    }
    // Overrides the wording and the gain chosen above, whatever the result text says.
    if (kind == extra_point) {
        row.result = "Touchdown";
        row.gain = "TD";
        row.color = touchdown_color;
        return row;
    }
    if (show_gain && gain != 0) {
        // Only the plus needs adding, as to_string writes the minus itself: 12 gives "+12" and -2
        // gives "-2". Without show_gain the field stays empty, which differs from a counted gain
        // of "0".
        row.gain = (gain > 0 ? "+" : "") + std::to_string(gain);
        row.color = gain > 0 ? gain_color : loss_color;
    } else if (show_gain) {
        row.gain = "0";
    }
    return row;
}

void rewind_drives(int quarter, int clock) {
    DriveLog& log = drive_log;
    const int32_t key = time_key(quarter, clock);
    // Steps at exactly this time stay. Going back to quarter 2 with 75 left gives key 285, so a
    // step saved with 40 left, key 320, is dropped.
    while (!log.board_steps.empty() && log.board_steps.back().at > key) {
        log.board_steps.pop_back();
    }
    if (!log.board_steps.empty()) {
        const BoardStep& step = log.board_steps.back();
        log.rows = step.rows;
        log.drive = step.drive;
        log.last_drive = step.last_drive;
        log.drive_side = step.drive_side;
        log.drive_start = step.drive_start;
        log.drive_clock_start = step.drive_clock_start;
        log.snap_situation = step.situation;
        quarn_ds_clip_restart = 1;
        std::fprintf(stderr, "[drive] rewound: %d plays on the board\n", static_cast<int>(log.rows.size()));
        return;
    }
    // Nothing is kept from before this time (the records are bounded), so the
    // log starts over rather than showing plays that have not happened yet.
    std::fprintf(stderr, "[drive] %s: starting over\n", "the clock went back");
    log.rows.clear();
    log.drive = {};
    log.last_drive = {};
    // With no side, the next play adds no row, because its starting situation is unknown; it only
    // opens a new drive, which also sets the start values left alone here.
    log.drive_side = -1;
    log.snap_situation.clear();
    log.board_steps.clear();
    log.last_quarter = -1;
    log.last_clock = -1;
    quarn_ds_clip_restart = 1;
}

// Must run before a play is added, so that the row lands on the rewound log. The first report,
// with last_quarter at -1, has nothing to compare with.
void check_clock(int quarter, int clock) {
    DriveLog& log = drive_log;
    // A clock run down to 0 ends its period; the next one starts higher
    // without the game going back.
    if (log.last_quarter >= 0 && (quarter < log.last_quarter ||
                                  (quarter == log.last_quarter && clock > log.last_clock && log.last_clock != 0))) {
        rewind_drives(quarter, clock);
    }
    log.last_quarter = quarter;
    log.last_clock = clock;
}

// Fills the panel with a sample drive whose numbers agree: the gains add up to 33 yards, and 25 +
// 33 puts the ball on 58, which is "opp 42". The rows are replaced, so repeated calls don't pile
// them up.
void apply_demo_drive(LiveState& state) {
    struct DemoPlay {
        const char* situation;
        const char* result;
        bool show_gain;
        int gain;
    };
    static constexpr DemoPlay plays[] = {
        {"1st & 30 at own 25", "12 yd pass", true, 12},
        {"2nd & 18 at own 37", "2 yd run for a loss", true, -2},
        {"3rd & 20 at own 35", "23 yd pass", true, 23},
        {"1st & 30 at opp 42", "incomplete", false, 0},
        {"2nd & 30 at opp 42", "no gain", true, 0},
        {"3rd & 30 at opp 42", "6 yd run", true, 6},
        {"4th & 24 at opp 36", "6 yd run for a loss", true, -6},
    };
    state.ball = 58;
    state.first_down = 68;
    state.play_kind = 0;
    state.score_a = 14;
    state.score_b = 7;
    std::snprintf(state.situation, sizeof(state.situation), "%s", "2nd & 10 at opp 42");
    DriveLog& log = drive_log;
    log.rows.clear();
    for (const DemoPlay& play : plays) {
        log.rows.push_back(make_row(play.situation, play.result, play.show_gain, play.gain, 0));
    }
    log.drive.team = "ARI";
    log.drive.plays = 7;
    log.drive.yards = 33;
    log.drive.seconds = 38;
    log.drive_start = 25;
}

} // namespace quarn::ds

using namespace quarn::ds;

extern "C" void quarn_ds_drive_end(const char* code) {
    std::lock_guard lock(drive_mutex);
    drive_log.pending_end = code != nullptr ? code : "";
}

// The result belongs to the play that just ended, while situation, side, ball and kind describe
// the next one. The row therefore pairs this result with the situation saved by the call before.
extern "C" void quarn_ds_play(const char* result, const char* next_situation, int side, const char* team, int ball,
                              int kind, int quarter, int clock, int turnover, int gain_counts, int gain) {
    const std::string result_text = result != nullptr ? result : "";
    std::lock_guard lock(drive_mutex);
    DriveLog& log = drive_log;
    check_clock(quarter, clock);
    const int32_t key = time_key(quarter, clock);
    const bool same_drive = turnover == 0 && kind == 0 && side == log.drive_side;
    if (log.drive_side >= 0) {
        log.rows.push_back(make_row(log.snap_situation, result_text, turnover == 0 && gain_counts != 0, gain, kind));
        keep_newest(log.rows, most_rows);
        log.drive.plays += 1;
        log.drive.seconds = std::max(0, key - log.drive_clock_start);
        // The ball's new place counts only while the same side keeps it. From a start on 25, a
        // ball on 37 makes 12 yards; a touchdown counts to the goal line, 75. Other endings keep
        // the yards of the play before.
        if (same_drive) {
            log.drive.yards = ball - log.drive_start;
        } else if (kind == extra_point) {
            log.drive.yards = 100 - log.drive_start;
        }
        std::fprintf(stderr, "[drive] play %d: %s -> %s\n", log.drive.plays, log.snap_situation.c_str(),
                     result_text.c_str());
    }
    if (!same_drive) {
        const std::string ended = drive_result(log.pending_end, turnover != 0, kind, result_text);
        // Runs after the totals are updated, so the closing play counts. The empty drives opened
        // before an extra point or kickoff have no plays and so don't replace the last real drive.
        if (!log.drive.team.empty() && log.drive.plays != 0) {
            log.drive.result = ended;
            log.drive.end_code = log.pending_end;
            std::fprintf(stderr, "[drive] %s: %d plays, %d yds, %d:%02d, %s\n", log.drive.team.c_str(), log.drive.plays,
                         log.drive.yards, log.drive.seconds / 60, log.drive.seconds % 60, ended.c_str());
            log.last_drive = log.drive;
        }
        log.drive = Drive{team != nullptr ? team : "", "", "", 0, 0, 0};
        // No side during a kick, so the kick gets no row and the next ordinary down starts a new
        // drive.
        log.drive_side = kind != 0 ? -1 : side;
        log.drive_start = ball;
        log.drive_clock_start = key;
        log.rows.clear();
    }
    log.snap_situation = next_situation != nullptr ? next_situation : "";
    drive_scroll = 0;
    // Saved last, so the step holds the board as it stands after this play, with its own copy of
    // the rows.
    log.board_steps.push_back(BoardStep{key, log.rows, log.drive, log.last_drive, log.drive_side, log.drive_start,
                                        log.drive_clock_start, log.snap_situation});
    keep_newest(log.board_steps, most_board_steps);
}
