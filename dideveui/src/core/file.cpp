// What the platforms' app-folder, error-box and dialog bodies share: the
// app folder's rules, the program and assets folders, the error box, and the
// one thread on which every open-file dialog runs, in the order asked for.
#include "file_platform.hpp"

#include <detached_thread/start_detached.hpp>
#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_prompt.hpp>

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>

namespace fs = std::filesystem;

namespace dideveui::file {

namespace {

using Answer = std::function<void(bool chosen, const std::vector<fs::path>& paths)>;

struct DialogJob {
    FileChooserRequest request;
    // Shown when no dialog could open.
    std::string unavailable_text;
    Answer answer;
};

// A desktop's dialog toolkit is driven from the one thread that set it up,
// and a dialog asked for while another is open waits for it, so every
// dialog runs on this one thread. It lives until the process ends.
struct DialogQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DialogJob> jobs;
    bool thread_started = false;
    // Dialogs asked for and not yet answered.
    std::atomic<int> open{0};
};

DialogQueue& dialogs() {
    static DialogQueue* queue = new DialogQueue;
    return *queue;
}

std::string program_title(const std::string& what) {
    try {
        return what + " - " + programconfig::get_program_name();
    } catch (const std::runtime_error&) {
        return what;
    }
}

void run_dialogs() {
    DialogQueue& queue = dialogs();
    for (;;) {
        DialogJob job;
        {
            std::unique_lock lock(queue.mutex);
            queue.wake.wait(lock, [&] { return !queue.jobs.empty(); });
            job = std::move(queue.jobs.front());
            queue.jobs.pop_front();
        }
        std::fprintf(stderr, "[picker] asking: %s\n", job.request.title.c_str());
        std::optional<std::vector<fs::path>> chosen = run_file_chooser(job.request);
        if (!chosen) {
            std::fprintf(stderr, "[picker] no file chooser could open\n");
            show_message(job.unavailable_text);
            chosen.emplace();
        }
        std::fprintf(stderr, "[picker] %s\n",
                     chosen->empty() ? "closed without a file"
                                     : ("picked " + chosen->front().filename().string()).c_str());
        // The answer (a ROM's check, say) runs before the main window takes
        // input again, so that nothing acts on the screen it is changing.
        job.answer(!chosen->empty(), *chosen);
        queue.open--;
    }
}

void ask(DialogJob job) {
    DialogQueue& queue = dialogs();
    queue.open++;
    std::lock_guard lock(queue.mutex);
    queue.jobs.push_back(std::move(job));
    if (!queue.thread_started) {
        detached_thread::start_detached(run_dialogs);
        queue.thread_started = true;
    }
    queue.wake.notify_one();
}

// A dialog of one file answers with the first path the chooser gave.
Answer first_path(FileDialogCallback callback) {
    return [callback = std::move(callback)](bool chosen, const std::vector<fs::path>& paths) {
        callback(chosen, chosen ? paths.front() : fs::path());
    };
}

const std::string no_dialog_text =
    "No file chooser could open on this desktop, so Velmor can't ask you for a file here.";

// A "portable.txt" in the folder keeps the program's data there.
bool has_portable_marker(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::exists(folder / "portable.txt", error);
}

} // namespace

// The first rule that applies: "portable.txt" in the working directory, or
// beside the program, keeps everything in that folder; APP_FOLDER_PATH names
// the folder itself; otherwise the program's folder in the user's data.
fs::path get_app_folder_path() {
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (!error && has_portable_marker(working))
        return working;
    if (const fs::path program = program_folder(); has_portable_marker(program))
        return program;
    if (const fs::path folder = environment_folder("APP_FOLDER_PATH"); !folder.empty())
        return folder;
    if (const fs::path data = user_data_folder(); !data.empty())
        return data / programconfig::get_program_id();
    return {};
}

fs::path get_program_path() {
    if (const fs::path resources = environment_folder("QUARN_RESOURCES"); !resources.empty())
        return resources;
    return program_folder();
}

fs::path get_asset_path(const std::string& name) {
    fs::path assets = get_program_path() / "assets";
    return name.empty() ? assets : assets / name;
}

void show_error_message_box(const std::string& title, const std::string& message) {
    detached_thread::start_detached(
        [title, message] { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr); });
}

bool is_file_dialog_open() { return dialogs().open.load() > 0; }

void open_file_dialog(FileDialogCallback callback) {
    ask({{program_title("Choose a file"), {}, {}, false}, no_dialog_text, first_path(std::move(callback))});
}

void open_file_dialog_multiple(FileDialogMultipleCallback callback) {
    ask({{program_title("Choose files"), {}, {}, true}, no_dialog_text, std::move(callback)});
}

// Capitals too: files copied from some cards and older systems keep them.
void open_rom_file_dialog(FileDialogCallback callback) {
    ask({{program_title("Load ROM"),
          "N64 ROMs (.z64, .n64, .v64 or a .zip holding one)",
          {"*.z64", "*.n64", "*.v64", "*.zip", "*.Z64", "*.N64", "*.V64", "*.ZIP"},
          false},
         "No file chooser could open on this desktop, so Velmor can't ask you for the ROM here. Start Velmor "
         "from a terminal with the ROM's path instead:\nvelmor --import-rom FILE",
         first_path(std::move(callback))});
}

} // namespace dideveui::file
