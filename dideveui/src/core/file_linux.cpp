// The Linux bodies of the app-folder, resource, error-box and dialog
// functions.
#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace dideveui::file {

namespace {

fs::path program_folder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

bool has_portable_marker(const fs::path& folder)
{
    std::error_code error;
    return !folder.empty() && fs::exists(folder / "portable.txt", error);
}

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

fs::path home_folder()
{
    if (const char* home = environment("HOME"))
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// Runs the desktop's file chooser with its own argument vector, never
// through a shell, and returns the chosen paths, one per line of its output.
std::vector<fs::path> run_chooser(bool multiple)
{
    std::vector<std::string> arguments{"zenity", "--file-selection"};
    if (multiple) {
        arguments.emplace_back("--multiple");
        arguments.emplace_back("--separator=\n");
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    // The chooser's toolkit writes hundreds of warnings a run; they say
    // nothing about the program and would bury its log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t count;
        while ((count = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(count));
    }
    close(pipe_ends[0]);
    if (spawned != 0)
        return {};
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::vector<fs::path> paths;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        if (end > start)
            paths.emplace_back(output.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

} // namespace

// The first rule that applies: "portable.txt" in the working directory, or
// beside the program, keeps everything in that folder; APP_FOLDER_PATH names
// the folder itself; otherwise the program's folder in the XDG data home.
fs::path get_app_folder_path()
{
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (!error && has_portable_marker(working))
        return working;
    if (const fs::path program = program_folder(); has_portable_marker(program))
        return program;
    if (const char* folder = environment("APP_FOLDER_PATH"))
        return folder;
    // Relative data homes are invalid and ignored.
    if (const char* data_home = environment("XDG_DATA_HOME"); data_home != nullptr && fs::path(data_home).is_absolute())
        return fs::path(data_home) / programconfig::get_program_id();
    if (const fs::path home = home_folder(); !home.empty())
        return home / ".local" / "share" / programconfig::get_program_id();
    return {};
}

fs::path get_program_path()
{
    if (const char* resources = std::getenv("QUARN_RESOURCES"))
        return resources;
    return program_folder();
}

fs::path get_asset_path(const std::string& name)
{
    fs::path assets = get_program_path() / "assets";
    return name.empty() ? assets : assets / name;
}

void show_error_message_box(const std::string& title, const std::string& message)
{
    std::thread([title, message] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
    }).detach();
}

void open_file_dialog(FileDialogCallback callback)
{
    std::thread([callback = std::move(callback)] {
        std::vector<fs::path> paths = run_chooser(false);
        callback(!paths.empty(), paths.empty() ? fs::path() : paths.front());
    }).detach();
}

void open_file_dialog_multiple(FileDialogMultipleCallback callback)
{
    std::thread([callback = std::move(callback)] {
        std::vector<fs::path> paths = run_chooser(true);
        callback(!paths.empty(), paths);
    }).detach();
}

} // namespace dideveui::file
