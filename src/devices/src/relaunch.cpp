#include <devices/relaunch.hpp>

#include <devices/process.hpp>
#include <quarn/platform.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::vector<std::string> quarn::devices::relaunch_arguments(char** argv, RelaunchTo where) {
    std::vector<std::string> arguments;
    for (char** argument = argv + 1; *argument != nullptr; argument++) {
        if (std::strcmp(*argument, "--game") == 0 && argument[1] != nullptr) {
            argument++;
            continue;
        }
        arguments.emplace_back(*argument);
    }
    if (where == RelaunchTo::Game) {
        arguments.emplace_back("--game");
        arguments.emplace_back("quarn2026");
    }
    return arguments;
}

// The log is handed back to the terminal first: the new process inherits
// the terminal rather than this one's log pipe, whose reader ends with us.
void quarn::devices::relaunch_self(char** argv, RelaunchTo where) {
    const std::filesystem::path program = own_program_file();
    if (program.empty()) {
        return;
    }
    ProcessStart start{program,
                       relaunch_arguments(argv, where),
                       {{"QUARN_INPUT_LIVE_FROM_END", "1"}, {"QUARN_WAIT_PID", own_process_id()}},
                       {}};
    quarn::log_drain();
    std::string error;
    if (start_process(start, error)) {
        std::_Exit(0);
    }
    std::fprintf(stderr, "[restart] %s failed: %s\n", process_start_call, error.c_str());
}
