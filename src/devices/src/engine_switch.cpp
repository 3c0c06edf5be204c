/*
 * Connects this engine, installed in a folder named "Modern", with the classic one in the sibling
 * folder "Classic". Everything starts from classic_engine_program: when it returns an empty path,
 * the other functions that take a layout do nothing or answer false. A ROM can travel either way,
 * copied in from the classic engine's data folder at start or handed over by running the classic
 * program with import arguments. Switching starts that program and leaves it running.
 */
#include <devices/engine_switch.hpp>

#include "system_paths.hpp"

#include <devices/folders.hpp>
#include <devices/process.hpp>
#include <devices/utf8_path.hpp>
#include <quarn/platform.hpp>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

// Looks at the entry itself without following links, so a link whose target is gone still counts
// as existing.
bool entry_exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

fs::path classic_engine_program(const fs::path& program_folder) {
    // For example, /games/Modern leads to /games/Classic plus the program name; a folder with
    // another name has no classic engine beside it.
    if (program_folder.filename() != "Modern") {
        return {};
    }
    const fs::path program = program_folder.parent_path() / "Classic" / program_file_name(classic_engine_title);
    return entry_exists(program) ? program : fs::path();
}

fs::path classic_engine_app_folder() {
    // The variable, when set, replaces the usual place entirely.
    if (std::optional<fs::path> folder = environment_path("QUARN_APP_FOLDER_CLASSIC")) {
        return *folder;
    }
    return user_data_folder() / "Ostmere";
}

bool classic_engine_has_rom(const EngineLayout& layout) {
    return !classic_engine_program(layout.program_folder).empty() &&
           entry_exists(classic_engine_app_folder() / shared_rom_name);
}

// Replaces the file with the one name. Failures are not reported to the caller.
void write_experience(const fs::path& file, const std::string& name) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::trunc) << name << "\n";
}

void take_classic_rom_at_start(const EngineLayout& layout) {
    if (classic_engine_program(layout.program_folder).empty()) {
        return;
    }
    const fs::path own = layout.data_folder / shared_rom_name;
    const fs::path classic = classic_engine_app_folder() / shared_rom_name;
    std::error_code error;
    // The two tests differ on purpose in how they treat links: a dangling link at our own place
    // counts as a ROM and is left alone, while a dangling classic one has nothing to copy.
    if (!entry_exists(own) && fs::exists(classic, error)) {
        fs::create_directories(own.parent_path(), error);
        // Only the copy decides the logged outcome, so an error from making the folder is dropped
        // first.
        error.clear();
        // With no overwrite option the copy fails if a ROM has appeared at the destination since
        // the test above.
        fs::copy_file(classic, own, fs::copy_options::none, error);
        const std::string outcome = error ? "not taken: " + error.message() : "taken";
        std::fprintf(stderr, "[experience] %s's ROM %s\n", "Classic", outcome.c_str());
    }
    // Recorded whether or not a ROM was taken, but not when there is no classic engine.
    write_experience(layout.experience_file, "Modern");
}

bool hand_over_rom(const EngineLayout& layout, const fs::path& rom, std::chrono::milliseconds deadline) {
    const fs::path program = classic_engine_program(layout.program_folder);
    if (program.empty()) {
        return false;
    }
    const ProcessStart start{program,
                             {"--import-rom", utf8_path(rom), "--exit-after-import"},
                             {{"QUARN_RESOURCES", utf8_path(program.parent_path())}},
                             program.parent_path()};
    const ProcessOutcome outcome = run_process(start, deadline, Output::Inherit);
    if (outcome.end == ProcessEnd::NotStarted) {
        return false;
    }
    // Only a normal exit with code 0 counts as stored; a crash, another code or running past the
    // deadline does not.
    const bool stored = outcome.end == ProcessEnd::Exited && outcome.exit_code == 0;
    std::fprintf(stderr, "[experience] handed %s to %s: %s\n", utf8_path(rom).c_str(), "Classic",
                 stored                              ? "stored"
                 : outcome.end == ProcessEnd::Killed ? "not taken (no answer in time)"
                                                     : "not taken");
    return stored;
}

bool start_classic_engine(const EngineLayout& layout) {
    const fs::path program = classic_engine_program(layout.program_folder);
    if (program.empty()) {
        return false;
    }
    // The new process gets this program's id in QUARN_WAIT_PID and runs from its own folder.
    const ProcessStart start{
        program,
        {},
        {{"QUARN_RESOURCES", utf8_path(program.parent_path())}, {"QUARN_WAIT_PID", own_process_id()}},
        program.parent_path()};
    std::fprintf(stderr, "[experience] switching to %s\n", "Classic");
    // The classic engine inherits the terminal, not this program's log pipe.
    quarn::log_drain();
    std::string error;
    if (start_process(start, error)) {
        // True means only that the process started; ending this program is left to the caller.
        return true;
    }
    std::fprintf(stderr, "[experience] %s did not start: %s\n", "Classic", error.c_str());
    return false;
}

} // namespace quarn::devices
