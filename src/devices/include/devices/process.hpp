// Starting other programs: this program again, the classic engine and adb.
// Programs are named by full path and given an argument vector, never a
// command line, so that no path can be cut apart by quotes or spaces in it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quarn::devices {

struct ProcessStart {
    std::filesystem::path program;
    // The arguments after the program's own name.
    std::vector<std::string> arguments;
    // Variables set (or replaced) for the started program only.
    std::vector<std::pair<std::string, std::string>> environment;
    // Empty: this program's working folder.
    std::filesystem::path working_folder;
};

enum class ProcessEnd { Exited, Killed, NotStarted };

struct ProcessOutcome {
    ProcessEnd end = ProcessEnd::NotStarted;
    // The exit code when the program exited, else 1.
    int exit_code = 1;
    // Standard output and standard error together, when asked for.
    std::string output;
    // Why the program did not start, in the system's words.
    std::string error;
};

enum class Output { Inherit, Capture };

// Starts the program and leaves it running. False, with the system's
// message in `error`, when it did not start.
bool start_process(const ProcessStart& start, std::string& error);
// The system call that starts it, as a log line names it.
extern const char* const process_start_call;

// Runs the program to its end. One that is still running at the deadline is
// killed with everything it started itself, and its outcome is Killed.
ProcessOutcome run_process(const ProcessStart& start, std::chrono::milliseconds deadline, Output output);

// This process's id in decimal, as QUARN_WAIT_PID carries it.
std::string own_process_id();

// The running program's file, empty when the system does not tell.
std::filesystem::path own_program_file();

// QUARN_WAIT_PID: waits at most `limit` for that process to end, then
// clears the variable. A started program calls it before anything else, so
// that it never writes the log or the app folder beside its predecessor.
void wait_for_process_in_environment(std::chrono::milliseconds limit);

} // namespace quarn::devices
