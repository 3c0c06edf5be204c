// On Linux the dialogs are zenity's, started with an argument vector of
// their own (never through a shell, so no path or filter text is
// interpreted) and read back from its output.
#include "lantern/inspector/lantern_file_dialog.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Lantern {

std::atomic<bool> FileDialog::isOpen{false};

namespace {

// "Image Files" with "dds,png" becomes "Image Files | *.dds *.png".
std::string filterArgument(const FileFilter& filter) {
    std::string argument = "--file-filter=" + filter.description + " |";
    size_t start = 0;
    while (start <= filter.extensions.size()) {
        size_t end = filter.extensions.find(',', start);
        if (end == std::string::npos) {
            end = filter.extensions.size();
        }
        if (end > start) {
            argument += " *." + filter.extensions.substr(start, end - start);
        }
        start = end + 1;
    }
    return argument;
}

// The chosen path, or empty when the dialog was cancelled or could not be
// shown.
std::string runDialog(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"zenity", "--file-selection"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The toolkit's own warnings say nothing about the renderer.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    FileDialog::isOpen = true;
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string path;
    char buffer[1024];
    ssize_t count = 0;
    while (started && (count = read(output[0], buffer, sizeof(buffer))) > 0) {
        path.append(buffer, size_t(count));
    }
    close(output[0]);
    int status = 0;
    const bool chosen = started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    FileDialog::isOpen = false;
    if (!chosen) {
        return {};
    }
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    return path;
}

std::vector<std::string> filterArguments(const std::vector<FileFilter>& filters) {
    std::vector<std::string> arguments;
    for (const FileFilter& filter : filters) {
        arguments.push_back(filterArgument(filter));
    }
    return arguments;
}

} // namespace

std::string FileDialog::getOpenFilename(const std::vector<FileFilter>& filters) {
    return runDialog(filterArguments(filters));
}

std::string FileDialog::getSaveFilename(const std::vector<FileFilter>& filters) {
    std::vector<std::string> arguments = filterArguments(filters);
    arguments.insert(arguments.begin(), "--save");
    return runDialog(arguments);
}

std::string FileDialog::getDirectoryPath() { return runDialog({"--directory"}); }

} // namespace Lantern
