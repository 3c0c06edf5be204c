// Installing on an Android device over USB with adb, and reading adb's
// answers into problem codes and sentences.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn::devices {

enum AndroidProblem : int32_t {
    android_ok = 0,
    android_no_adb = 1,
    android_no_device = 2,
    android_unauthorized = 3,
    android_offline = 4,
    android_more_than_one = 5,
    android_downgrade = 6,
    android_incompatible = 7,
    android_storage = 8,
    android_other = 9,
};

struct AdbCheck {
    int32_t problem = android_other;
    // Version codes read from a downgrade refusal; -1 when not given.
    int32_t carried = -1;
    int32_t installed = -1;
    // adb's install code, or the problem's name when it gave none.
    std::string code;
};

struct AdbRun {
    // Started and exited with 0.
    bool ok = false;
    // Ended at its deadline.
    bool killed = false;
    std::string output;
};

// adb never answers some requests (a device that stops responding): each
// run has a deadline, after which it is ended.
struct AdbDeadlines {
    std::chrono::milliseconds install{120000};
    std::chrono::milliseconds other{30000};
};
extern AdbDeadlines adb_deadlines;

const char* android_problem_name(int32_t problem);
// adb by full path, under its program name on this system: from the SDK
// that ANDROID_HOME, ANDROID_SDK_ROOT or LOCALAPPDATA's Android\Sdk holds,
// else the first absolute folder of PATH that has it; empty when there is
// none.
std::filesystem::path find_adb();
AdbRun run_adb(const std::vector<std::string>& arguments, std::chrono::milliseconds deadline);
AdbCheck read_devices_output(const AdbRun& run);
AdbCheck read_install_output(const AdbRun& run);
std::string android_problem_text(const AdbCheck& check);

} // namespace quarn::devices
