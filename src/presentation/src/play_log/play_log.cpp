// One line per finished play in "plays.log", with a header line whenever
// another game starts; the same play as an event record for the capture
// log, and as a report to the two-screen drive log with the code of how
// the drive ended. Runs on the game thread, which alone keeps its state.
#include <presentation/play_log.hpp>

#include "match_state.hpp"

#include <dideve/host_io.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace quarn::play_log {

namespace {

namespace fs = std::filesystem;

// A log larger than this starts over; the old one is kept beside it.
constexpr uintmax_t rotate_above = 1'048'576;
constexpr uint32_t pass_flag = 0x40;
constexpr int32_t ordinary_end = 0;
constexpr int32_t ordinary_end_too = 6;
constexpr int32_t return_end = 4;
constexpr int32_t incomplete_end = 5;
constexpr int32_t touchback_end = 15;
constexpr int32_t kickoff = 1;
constexpr int32_t extra_point = 4;

struct Seen {
    std::string last_game;
    int32_t last_offense = -1;
    int32_t prev_total[2] = {-1, -1};
    int32_t score_before[2] = {-1, -1};
    int32_t last_quarter = -1;
    int32_t last_down = 0;
};

Seen seen;

bool ordinary(int32_t end) { return end == ordinary_end || end == ordinary_end_too; }

// Differences of words that may hold anything, without overflow.
int64_t difference(int32_t a, int32_t b) { return static_cast<int64_t>(a) - b; }

// A log past its size becomes "plays.prev.log". Renaming over an older one
// replaces it at once where the system allows; where it refuses (Windows,
// when the target exists) the old one is removed first.
void rotate(const fs::path& log, const fs::path& previous) {
    std::error_code error;
    const uintmax_t size = fs::file_size(log, error);
    if (!error && size <= rotate_above) {
        return;
    }
    fs::rename(log, previous, error);
    if (error && fs::exists(log) && fs::exists(previous)) {
        fs::remove(previous, error);
        fs::rename(log, previous, error);
    }
}

std::string local_time() {
    const std::tm local = dideve::host_io::local_time(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string play_result(const MatchState& state, bool turnover) {
    if (ordinary(state.end)) {
        if (turnover) {
            return "change of possession";
        }
        const int64_t gain = difference(state.line, state.previous_line);
        if (gain == 0) {
            return "no gain";
        }
        return std::to_string(gain < 0 ? -gain : gain) + " yd " + ((state.flags & pass_flag) != 0 ? "pass" : "run") +
               (gain < 0 ? " for a loss" : "");
    }
    switch (state.end) {
    case return_end:
        return "return";
    case incomplete_end:
        return "incomplete";
    case touchback_end:
        return "touchback";
    default:
        return "score or special (" + std::to_string(state.end) + ")";
    }
}

// A short name inside a JSON string: quotes, backslashes and control bytes
// escaped, so that the record stays one JSON object.
std::string json_text(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void send_event(const MatchState& state, const std::string& last, bool turnover, EventSink event) {
    const int32_t total = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(state.scores[0]) + state.scores[1], INT32_MIN, INT32_MAX));
    int32_t scored = 0;
    if (seen.prev_total[0] >= 0) {
        const int64_t before = static_cast<int64_t>(seen.prev_total[0]) + seen.prev_total[1];
        scored = static_cast<int32_t>(std::clamp<int64_t>(total - before, 0, INT32_MAX));
    }
    seen.prev_total[0] = state.scores[0];
    seen.prev_total[1] = state.scores[1];
    const int64_t gain = ordinary(state.end) && !turnover ? difference(state.line, state.previous_line) : 0;
    char record[384];
    std::snprintf(record, sizeof(record),
                  "\"kind\": \"play\", \"result\": \"%s\", \"gain\": %lld, \"pass\": %d, \"turnover\": %d, "
                  "\"scored\": %d, \"play_kind\": %d, \"end_reason\": %d, \"quarter\": \"%s\", \"clock\": "
                  "\"%d:%02d\", \"score\": \"%s %d - %d %s\"",
                  last.c_str(), static_cast<long long>(gain), (state.flags & pass_flag) != 0 ? 1 : 0, turnover ? 1 : 0,
                  scored, state.kind, state.end, period_name(state.period), state.minutes, state.seconds,
                  json_text(state.names[0]).c_str(), state.scores[0], state.scores[1],
                  json_text(state.names[1]).c_str());
    if (event != nullptr) {
        event(record);
    }
}

const char* drive_end(const MatchState& state, bool turnover) {
    int64_t gained[2] = {0, 0};
    if (seen.score_before[0] >= 0) {
        gained[0] = difference(state.scores[0], seen.score_before[0]);
        gained[1] = difference(state.scores[1], seen.score_before[1]);
    }
    const int64_t most = std::max(gained[0], gained[1]);
    if (most >= 6) {
        return "TD";
    }
    if (most == 3) {
        return "FG";
    }
    if (most == 2 && state.kind == kickoff) {
        return "SAFETY";
    }
    if (turnover) {
        if (seen.last_down == 4) {
            return state.end == return_end ? "PUNT" : "DOWNS";
        }
        return (state.flags & pass_flag) != 0 ? "INT" : "FUMBLE";
    }
    if (state.period == 2 && seen.last_quarter == 1) {
        return "END HALF";
    }
    return "";
}

} // namespace

void play_ended(uint8_t* rdram, const fs::path& folder, EventSink event) {
    const MatchState state = read_match(rdram);
    if (state.phase != match_phase) {
        return;
    }
    const fs::path log = folder / "plays.log";
    rotate(log, folder / "plays.prev.log");
    std::FILE* file = dideve::host_io::open_stream(log, "a");
    if (file == nullptr) {
        return;
    }
    const std::string game = state.names[0] + " vs " + state.names[1] + " (slots " + std::to_string(state.slots[0]) +
                             ", " + std::to_string(state.slots[1]) + ")";
    if (game != seen.last_game) {
        seen.last_offense = -1;
        std::fprintf(file, "--- %s  %s\n", local_time().c_str(), game.c_str());
        seen.last_game = game;
    }
    // The first play of a game is never a turnover.
    const bool turnover = state.kind == 0 && seen.last_offense >= 0 && state.offense != seen.last_offense;
    seen.last_offense = state.offense;
    const std::string last = play_result(state, turnover);
    const std::string next = next_snap(state);
    const std::string& with_ball = state.names[state.offense];
    std::fprintf(file, "%s %d:%02d  %s %d - %d %s  last: %-24s  next: %s ball, %s\n", period_name(state.period),
                 state.minutes, state.seconds, state.names[0].c_str(), state.scores[0], state.scores[1],
                 state.names[1].c_str(), last.c_str(), with_ball.c_str(), next.c_str());
    std::fclose(file);

    send_event(state, last, turnover, event);
    quarn_ds_drive_end(drive_end(state, turnover));
    seen.score_before[0] = state.scores[0];
    seen.score_before[1] = state.scores[1];
    seen.last_down = state.down;
    seen.last_quarter = state.period;
    const int64_t gain = std::clamp<int64_t>(difference(state.line, state.previous_line), INT32_MIN, INT32_MAX);
    quarn_ds_play(last.c_str(), next.c_str(), state.offense, with_ball.c_str(), state.line, state.kind, state.period,
                  state.clock_seconds(), turnover ? 1 : 0, ordinary(state.end) ? 1 : 0, static_cast<int>(gain));
}

void reset_for_test() { seen = {}; }

} // namespace quarn::play_log
