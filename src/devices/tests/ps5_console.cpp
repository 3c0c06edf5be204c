/*
 * Runs a scripted FTP server as a child process, learns its port from the first line it prints,
 * and stops and reaps it when the object goes.
 */
#include "ps5_console.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace devices_test {

// The server's own python, not the one first on PATH: the library comes
// from the system's packages.
ConsoleFtp::ConsoleFtp(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made as descriptor 1 stays open across the exec, while both original pipe ends are
    // close-on-exec and vanish in the child.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    std::string python = "/usr/bin/python3";
    std::string script = PS5_CONSOLE_SCRIPT;
    std::string folder = root.string();
    char* argv[] = {python.data(), script.data(), folder.data(), nullptr};
    const int spawned = ::posix_spawn(&server_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string line;
    char byte = 0;
    // Reads up to the newline only, as the server keeps running and its output does not end. If it
    // dies early, the read returns 0 and the loop stops, because this process has already closed
    // its own write end.
    while (spawned == 0 && ::read(ends[0], &byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    ::close(ends[0]);
    // atoi gives 0 for an empty or non-numeric line, which counts as a failed start.
    port_ = std::atoi(line.c_str());
    if (spawned != 0 || port_ == 0) {
        ADD_FAILURE() << "the FTP server did not start";
    }
}

ConsoleFtp::~ConsoleFtp() {
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

} // namespace devices_test
