// The game put onto a USB-connected Android device: adb installs the app
// kit and pushes the ROM, the setup and a set-up marker into the app's
// files folder, the same items the saved Android package carries.
#include "android_usb.hpp"

#include "build_settings.hpp"
#include "jobs.hpp"
#include "kits.hpp"
#include "phone_setup.hpp"
#include "send_jobs.hpp"
#include "system_paths.hpp"

#include <devices/folders.hpp>
#include <devices/process.hpp>
#include <devices/utf8_path.hpp>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace quarn::devices {

// Both limits can be changed at run time; send_android_usb takes install for the app itself and
// other for every remaining adb call, the ROM push included.
AdbDeadlines adb_deadlines;

namespace {

// The quotes only shape the log line: run_adb hands the arguments to the process as a list, not as
// this text.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Leaves the short problem name for code to act on and the sentence for the user; the step appears
// only in the log.
void report_android_problem(const AdbCheck& check, const char* step) {
    set_problem(android_problem_name(check.problem));
    std::fprintf(stderr, "[send] android %s: problem=%s code=%s carried=%ld installed=%ld\n", step,
                 android_problem_name(check.problem), check.code.c_str(), static_cast<long>(check.carried),
                 static_cast<long>(check.installed));
    set_message(android_problem_text(check));
}

// A command that ran past its deadline says nothing about the device.
AdbCheck checked(const AdbRun& run, AdbCheck (*read)(const AdbRun&)) {
    // Without this test, output cut short at the deadline would be read as though it were adb's
    // whole answer.
    if (run.killed) {
        return AdbCheck{android_other, -1, -1, android_problem_name(android_other)};
    }
    return read(run);
}

// The name is relative to the app's files folder: "quarn.z64" lands at
// /sdcard/Android/data/app.velmor.quarn/files/quarn.z64. The destination is built as text because
// it is a path on the device, with forward slashes whatever this computer uses.
bool push(const fs::path& adb, const fs::path& file, const fs::path& name) {
    const std::string destination =
        std::string("/sdcard/Android/data/") + android_package + "/files/" + utf8_path(name);
    return run_adb({utf8_path(adb), "push", utf8_path(file), destination}, adb_deadlines.other).ok;
}

} // namespace

// The SDK's folders first: those the user named, then the one Android
// Studio installs into on Windows.
fs::path find_adb() {
    std::vector<fs::path> sdk_folders;
    for (const char* variable : {"ANDROID_HOME", "ANDROID_SDK_ROOT"}) {
        const std::optional<fs::path> folder = environment_path(variable);
        // A variable set to nothing is skipped: joined to an empty folder, the search would become
        // "platform-tools/adb" relative to the current folder.
        if (folder && !folder->empty()) {
            sdk_folders.push_back(*folder);
        }
    }
    const std::optional<fs::path> local = environment_path("LOCALAPPDATA");
    if (local && !local->empty()) {
        sdk_folders.push_back(*local / "Android" / "Sdk");
    }
    const fs::path adb = program_file_name("adb");
    for (const fs::path& folder : sdk_folders) {
        if (regular_file_exists(folder / "platform-tools" / adb)) {
            return folder / "platform-tools" / adb;
        }
    }
    for (const fs::path& folder : program_search_folders()) {
        if (regular_file_exists(folder / adb)) {
            return folder / adb;
        }
    }
    return {};
}

// The first argument is adb itself.
AdbRun run_adb(const std::vector<std::string>& arguments, std::chrono::milliseconds deadline) {
    std::string line;
    for (const std::string& argument : arguments) {
        line += (line.empty() ? "" : " ") + quoted(argument);
    }
    std::fprintf(stderr, "[send] %s\n", line.c_str());
    // The list must hold at least adb's path: front() becomes the program and the rest its
    // arguments.
    const ProcessStart start{path_from_utf8(arguments.front()), {arguments.begin() + 1, arguments.end()}, {}, {}};
    const ProcessOutcome outcome = run_process(start, deadline, Output::Capture);
    AdbRun run{outcome.end == ProcessEnd::Exited && outcome.exit_code == 0, outcome.end == ProcessEnd::Killed,
               outcome.output};
    // A process that never ran has no output, so the reason takes its place and reaches both the
    // log and whoever reads the run.
    if (outcome.end == ProcessEnd::NotStarted) {
        run.output = "couldn't start it (" + outcome.error + ")";
    }
    if (outcome.end == ProcessEnd::Killed) {
        std::fprintf(stderr, "[send] no answer in %lld s, ended: %s\n", static_cast<long long>(deadline.count() / 1000),
                     run.output.c_str());
    } else if (!run.ok) {
        std::fprintf(stderr, "[send] exit %d: %s\n", outcome.exit_code, run.output.c_str());
    }
    return run;
}

// Runs in a fixed order: find adb, check the device, install the app, push the files, push the
// marker. The first failing stage ends the job with its own message; only the optional uninstall
// may fail without stopping it.
bool send_android_usb(bool replacing) {
    // Clears the problem left by an earlier send, since several failures below set a message but
    // no problem name.
    set_problem("");
    if (!kit_present(android_kit())) {
        set_message("This build has no Android kit (make device-kits)");
        return false;
    }
    const fs::path adb = find_adb();
    if (adb.empty()) {
        report_android_problem(AdbCheck{android_no_adb, -1, -1, ""}, "devices");
        return false;
    }
    const AdbCheck devices = checked(run_adb({utf8_path(adb), "devices"}, adb_deadlines.other), read_devices_output);
    if (devices.problem != android_ok) {
        report_android_problem(devices, "devices");
        return false;
    }
    if (replacing) {
        // Uninstalling also deletes the app's data on the device, so it has to come before any
        // push. A failure, such as the app not being there, is only logged and the install goes
        // ahead.
        const AdbRun removed = run_adb({utf8_path(adb), "uninstall", android_package}, adb_deadlines.other);
        std::fprintf(stderr, "[send] android: removed the device's Velmor first (%s)\n",
                     removed.ok ? "done" : removed.output.c_str());
    }
    set_message("Sending Velmor to the Android device…");
    // With -r an app that is already installed is replaced and keeps its data.
    const AdbCheck install =
        checked(run_adb({utf8_path(adb), "install", "-r", utf8_path(android_kit())}, adb_deadlines.install),
                read_install_output);
    if (install.problem != android_ok) {
        report_android_problem(install, "install");
        return false;
    }
    // Having no stored ROM is not a failure: the app and the setup files still go over.
    bool ok = true;
    if (regular_file_exists(stored_rom_path())) {
        ok = push(adb, stored_rom_path(), "quarn.z64");
    }
    for (const fs::path& file : phone_files()) {
        // The push stands left of && so that each file is tried even after an earlier one failed;
        // ok stays false from then on.
        ok = push(adb, file, file.filename()) && ok;
    }
    // The marker is held back unless everything before it arrived, so this send never marks a
    // partial setup as done.
    if (!ok) {
        set_message("Velmor is installed, but the ROM or setup didn't copy");
        return false;
    }
    // The marker goes in a folder of its own: a fixed name in the shared
    // temporary folder could be a link someone else laid there.
    const fs::path marker_folder = make_private_temporary_folder();
    if (marker_folder.empty()) {
        set_message("Velmor is installed, but the ROM or setup didn't copy");
        return false;
    }
    const fs::path marker = marker_folder / "builder_done";
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before adb reads it.
    std::ofstream(marker, std::ios::trunc) << "1\n";
    const bool pushed = push(adb, marker, "builder_done");
    std::error_code ignored;
    // Removed whether or not the push worked; a failure to remove it doesn't change the result.
    fs::remove_all(marker_folder, ignored);
    set_message(pushed ? "Velmor is on the Android device" : "Velmor is installed, but the ROM or setup didn't copy");
    return pushed;
}

} // namespace quarn::devices
