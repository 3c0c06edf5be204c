// Runs the real program as a child process under the test's display, with
// its own app folder and a silent audio driver.
#pragma once

#include "../test_files.hpp"

#include <velmor_test/child_process.hpp>
#include <velmor_test/waits.hpp>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarn_test {

struct ProgramRun {
    int wait_status = 0;
    std::string terminal;

    bool exited_with(int status) const { return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status; }
};

// Where the child's standard output and error go: a file the test reads
// back, or a pipe whose reader has already gone (a closed terminal).
enum class Terminal { File, Closed };

class Program {
public:
    Program(std::string binary, std::filesystem::path folder)
        : binary_(std::move(binary)), folder_(std::move(folder)) {}

    std::filesystem::path app_folder() const { return folder_ / "documents" / "app"; }

    // What the program writes as it goes, its terminal and its log: a wait
    // on the program watches them, and gives up only once the program has
    // said nothing but its frame rate for the stall limit, however slow the
    // machine is.
    std::vector<velmor_test::Progress> progress() const {
        return {velmor_test::log_growth(folder_ / "terminal.txt"), velmor_test::log_growth(app_folder() / "quarn.log")};
    }

    // Marks the app folder as set up already, so that a start goes to the
    // launcher rather than into the first-run setup; `more` adds settings
    // of general.json (`"name": value` pairs).
    void welcome(const std::string& more = {}) const {
        std::filesystem::create_directories(app_folder());
        std::ofstream(app_folder() / "general.json")
            << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true)"
            << (more.empty() ? "" : ", " + more) << "}";
    }

    // `while_running` gets the child's id and may signal it; the child is
    // killed when it then falls silent for the stall limit without ending.
    ProgramRun run(const std::vector<std::string>& arguments,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::function<void(pid_t)>& while_running = {}, Terminal where = Terminal::File) const {
        std::filesystem::create_directories(folder_);
        const std::filesystem::path terminal = folder_ / "terminal.txt";
        std::filesystem::remove(terminal);
        // The child only makes system calls (velmor_test/child_process.hpp).
        // The user's data folder is the test's own too: what the program and
        // its toolkit keep there for the user (the file chooser's recent
        // files, which every chooser of the user rereads when another one
        // writes them, the renderer's layout, the engines' shared folder)
        // is no other test's, whichever programs run beside it.
        std::vector<std::pair<std::string, std::string>> settings{{"SDL_AUDIODRIVER", "dummy"},
                                                                  {"QUARN_DOCUMENTS_DIR", app_folder().string()},
                                                                  {"APP_FOLDER_PATH", app_folder().string()},
                                                                  {"XDG_DATA_HOME", (folder_ / "data").string()}};
        settings.insert(settings.end(), env.begin(), env.end());
        const velmor_test::ChildEnvironment environment(settings);
        std::vector<char*> argv{const_cast<char*>(binary_.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            velmor_test::end_with_parent(parent);
            int out = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (where == Terminal::Closed) {
                int ends[2];
                if (::pipe(ends) != 0) {
                    std::_Exit(127);
                }
                ::close(ends[0]);
                out = ends[1];
            }
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(binary_.c_str(), argv.data(), environment.get());
            std::_Exit(127);
        }
        ProgramRun result;
        // A failed fork gives -1, which a signal would take for every
        // process on the machine.
        if (child < 0) {
            ADD_FAILURE() << "the program could not be started: " << std::strerror(errno);
            return result;
        }
        if (while_running) {
            while_running(child);
        }
        velmor_test::Watchdog watchdog(progress());
        while (::waitpid(child, &result.wait_status, WNOHANG) == 0) {
            if (!watchdog.moving()) {
                ADD_FAILURE() << "the program did not end: " << watchdog.report();
                ::kill(child, SIGKILL);
                ::waitpid(child, &result.wait_status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        result.terminal = read_text(terminal);
        return result;
    }

private:
    std::string binary_;
    std::filesystem::path folder_;
};

} // namespace quarn_test
