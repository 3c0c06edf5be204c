// The desktop's opener gets the path as its own argument, never through a
// shell, so no file name can change what runs.
#include <detached_thread/start_detached.hpp>
#include <quarn/platform.hpp>

#include "file_browser_failed.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace fs = std::filesystem;

namespace {

void open_with_desktop(const fs::path& absolute) {
    std::string argument = absolute.string();
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        quarn::report_file_browser_failed(absolute);
        return;
    }
    // Some desktops' openers wait for the program they start: the caller
    // goes on, and the opener is reaped when it ends. An opener that finds
    // no way to show the path ends with a status other than 0.
    detached_thread::start_detached([child, absolute] {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            quarn::report_file_browser_failed(absolute);
    });
}

} // namespace

// An absolute path never starts with "-", which the opener would take for
// an option.
void quarn::open_in_file_browser(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (!error)
        open_with_desktop(absolute);
}

// The opener cannot select a file, so the folder that holds it is shown.
void quarn::reveal_in_file_browser(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    if (!error)
        open_with_desktop(absolute.parent_path());
}
