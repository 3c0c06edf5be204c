// The live command file: lines appended to a file while the program runs
// become commands (keys, the hold and hang, console RAM, graphics options,
// screens, save states, quitting) or timed controller events.
#pragma once

#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/dev_neighbours.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// What the commands act on; one line at a time, on the watcher's thread.
struct LiveCommands {
    DevInput& input;
    Monitor& monitor;
    const DevNeighbours& neighbours;

    // `number` names the line in what is logged about it.
    void live_command(std::string_view line, size_t number);
};

// Reads the file as it grows. Only a regular file that belongs to this user
// and that no one else may write is read: its lines can poke memory and
// quit the program.
class LiveCommandFile {
public:
    // With `from_end`, lines already in the file when the watcher starts are
    // passed over.
    LiveCommandFile(std::string path, bool from_end, LiveCommands& commands);

    // Reads what was appended since the last pass and handles every complete
    // line; a last incomplete line waits for the rest.
    void pass();
    // A pass every 10 ms, for the rest of the process.
    [[noreturn]] void run(DevClock& clock);

private:
    // The open descriptor, or -1 when the file is missing or refused.
    int open_checked();
    void refuse(const std::string& reason);

    const std::string path_;
    LiveCommands& commands_;
    uint64_t offset_ = 0;
    std::string carry_;
    size_t lines_ = 0;
    std::string refusal_;
};

// Starts the program's watcher on a thread of its own.
void start_live_file_watcher(const std::string& path);

} // namespace quarn
