// The game's save file on an in-memory Controller Pak in the first port,
// served by the real controller thread and pak library: the words they and
// the file's note descriptor need, the controllers' thread for a process
// that uses the pak, and the file put on the pak or read back from it whole
// with the boot segment's own requests.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace pak_test {

inline constexpr uint32_t file_size = 0x7AB8;

// The pak library's words, the game's codes and note name, the note
// descriptor filled from them, and controllers in ports 0 to 2, the first
// with a pak in its slot. `finish` takes the pak out and the controller away.
void prepare(main_test::MainConsole& console);
void finish();

// First and last thing in a process that uses the pak.
void start_controllers(uint8_t* rdram, dideve_context* ctx);
void stop_controllers(uint8_t* rdram, dideve_context* ctx);

// A process that starts the controllers' thread and keeps it until
// `stop_controllers_process` asks it to end it (the next tick); register it
// with the test's console and start it before the processes that use the
// pak.
void controllers_process(uint8_t* rdram, dideve_context* ctx);
void stop_controllers_process(uint8_t* rdram);

// Runs `body` on a console thread as a process with the controllers' thread
// up.
void run_with_pak(main_test::MainConsole& console, std::function<void(uint8_t*, dideve_context*)> body);

// A formatted pak in the first port; with `contents` (the file's size) the
// game's file holds them.
void insert_pak(main_test::MainConsole& console, const std::vector<uint8_t>& contents = {});
// The game's file as the pak holds it; empty when it cannot be read.
std::vector<uint8_t> file_on_pak(main_test::MainConsole& console);

} // namespace pak_test
