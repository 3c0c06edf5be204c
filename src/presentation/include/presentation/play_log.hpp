// The match as text: after every play one line in "plays.log" in the app
// folder (with a header whenever another game starts), the same play as an
// event record and as a report to the two-screen drive log; the live state
// the second screen draws; and the diagnostics of the game's image loader
// and of crash reports.
#pragma once

#include <presentation/ds_drive_log.hpp>

#include <cstdint>
#include <filesystem>

namespace quarn::play_log {

// Receives the members of one event record (the inside of a JSON object).
using EventSink = void (*)(const char* members);

// A play has ended: logs it into `folder`, sends its event record and
// reports it to the drive log. Nothing outside a match.
void play_ended(uint8_t* rdram, const std::filesystem::path& folder, EventSink event);
// The game-state lines of a crash report, written with plain descriptor
// writes; console RAM is read only when it is given.
void write_crash_details(int fd, uint8_t* rdram);
// The game file the calling thread's image loader is opening.
uint32_t loading_id();
// Forgets the plays seen, as at the program's start.
void reset_for_test();

} // namespace quarn::play_log

extern "C" {
void quarn_ds_read_state(uint8_t* rdram, quarn::ds::LiveState* state);
void quarn_loader_enter(uint32_t identifier, uint32_t caller);
void quarn_loader_opened(uint8_t* rdram, uint32_t result);
void quarn_crash_details(int fd);
}
