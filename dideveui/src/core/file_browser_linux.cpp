// The desktop's opener gets the path as its own argument, never through a
// shell, so no file name can change what runs.
#include <dideveui/file.hpp>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

void dideveui::file::open_in_file_browser(const std::filesystem::path& folder)
{
    std::string argument = folder.string();
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return;
    // xdg-open hands over to the file browser and returns at once.
    int status = 0;
    waitpid(child, &status, 0);
}
