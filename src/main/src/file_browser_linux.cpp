#include <quarn/log.hpp>

#include <spawn.h>

#include <sys/wait.h>

extern char** environ;

namespace {

// The desktop's opener gets the path as its own argument, never through a
// shell, so no file name can change what runs.
void open_with_desktop(const std::filesystem::path& path) {
    std::string argument = path.string();
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0) {
        // xdg-open hands over to the file browser and returns at once.
        int status = 0;
        waitpid(child, &status, 0);
    }
}

} // namespace

void quarn::open_in_file_browser(const std::filesystem::path& folder) { open_with_desktop(folder); }

void quarn::reveal_in_file_browser(const std::filesystem::path& file) { open_with_desktop(file.parent_path()); }
