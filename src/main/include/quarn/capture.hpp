// The user's capture requests, the keys for save states, Redo Play and bug
// reports, and a machine-readable log of game events for tests.
#pragma once

#include <quarn/dev_monitor.hpp>
#include <quarn/dev_neighbours.hpp>
#include <quarn/platform.hpp>

#include <cstdint>
#include <mutex>
#include <string>

union SDL_Event;

namespace quarn {

// Every SDL event as it enters SDL's queue, on the thread that pumps or
// pushes it.
void capture_event(const SDL_Event& event);
// The same with the tools it acts on given.
void handle_capture_event(const SDL_Event& event, const DevNeighbours& neighbours, Monitor& monitor);

// The bug report's three pictures of the window, into the data folder's
// "dumps", a third of a second apart (the screenshot and the clip hint are
// the platform services').
void capture_report_pictures();

// Appends one JSON object a line (JSON Lines) to a file: the time and the
// caller's members.
class CaptureEventLog {
public:
    // An empty path records nothing.
    explicit CaptureEventLog(std::string path) : path_(std::move(path)) {}

    // `members` are JSON members without braces; `time_ms` the wall-clock
    // milliseconds since the Unix epoch.
    void append(const std::string& members, int64_t time_ms);

private:
    const std::string path_;
    std::mutex mutex_;
};

} // namespace quarn

// The play log's record of a finished play, for QUARN_CAPTURE_EVENTS.
extern "C" void quarn_capture_event(const char* members);
