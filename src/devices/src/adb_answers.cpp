// What adb's device list and install answers mean for the user.
#include "android_usb.hpp"

#include "build_settings.hpp"

#include <cstdlib>
#include <sstream>

namespace quarn::devices {
namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Reads the decimal number right behind the phrase and stops at the first other character.
// "version code 41 is older" gives 41 for "version code ". A missing phrase gives -1, and a phrase
// with no number behind it gives 0.
int32_t number_after(const std::string& text, const char* phrase) {
    const size_t at = text.find(phrase);
    if (at == std::string::npos) {
        return -1;
    }
    return static_cast<int32_t>(std::strtol(text.c_str() + at + std::string(phrase).size(), nullptr, 10));
}

// Takes the first word that starts with "INSTALL_" and runs on through capitals and underscores.
// "Failure [INSTALL_FAILED_VERSION_DOWNGRADE: ...]" ends at the colon, so the brackets and the
// explanation stay out of the code.
std::string install_code(const std::string& output) {
    const size_t start = output.find("INSTALL_");
    if (start == std::string::npos) {
        return {};
    }
    size_t end = start;
    while (end < output.size() && ((output[end] >= 'A' && output[end] <= 'Z') || output[end] == '_')) {
        end++;
    }
    return output.substr(start, end - start);
}

struct InstallRule {
    const char* text;
    int32_t problem;
};

// Searched from the top, and the first text found decides, so a rule's place matters when an
// output holds several of them. The match is case-sensitive. Different texts may lead to one
// problem, because the cause can arrive as an install code or as a plain sentence.
constexpr InstallRule install_rules[] = {
    {"INSTALL_FAILED_VERSION_DOWNGRADE", android_downgrade},
    {"INSTALL_FAILED_UPDATE_INCOMPATIBLE", android_incompatible},
    {"INSTALL_FAILED_SHARED_USER_INCOMPATIBLE", android_incompatible},
    {"signatures do not match", android_incompatible},
    {"INSTALL_FAILED_INSUFFICIENT_STORAGE", android_storage},
    {"not enough space", android_storage},
    {"No space left", android_storage},
    {"more than one device", android_more_than_one},
    {"unauthorized", android_unauthorized},
    {"device offline", android_offline},
    {"device not found", android_offline},
    {"no devices/emulators found", android_no_device},
    {"command not found", android_no_adb},
    {"is not recognized", android_no_adb},
};

constexpr const char* connect_phrase =
    "Connect the device by USB, unlock it, and tap Allow on the USB debugging prompt.";

} // namespace

// The problem number is the index into the table, so the names must keep the order of the
// constants, with android_storage last. A new constant needs a name here and a new upper bound;
// numbers outside the range read "other".
const char* android_problem_name(int32_t problem) {
    static constexpr const char* names[] = {"ok",           "no-adb",       "no-device",
                                            "unauthorized", "offline",      "more-than-one",
                                            "downgrade",    "incompatible", "storage"};
    return problem >= 0 && problem <= android_storage ? names[problem] : "other";
}

AdbCheck read_devices_output(const AdbRun& run) {
    AdbCheck check;
    const size_t header = run.output.find("List of devices");
    // Without the header there is no list to read, even if the run succeeded, and that counts as
    // adb missing. Anything printed before the header is skipped.
    if (!run.ok || header == std::string::npos) {
        check.problem = android_no_adb;
        return check;
    }
    int usable = 0;
    int unauthorized = 0;
    int offline = 0;
    const size_t first_line = run.output.find('\n', header);
    // A header with no line end after it leaves an empty list, which ends as no device.
    std::istringstream lines(first_line == std::string::npos ? std::string() : run.output.substr(first_line + 1));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        std::string state = line.substr(tab + 1);
        // Trailing blanks and the carriage return of Windows line ends would break the exact
        // comparisons below: "device\r" is not "device".
        while (!state.empty() && (state.back() == ' ' || state.back() == '\r')) {
            state.pop_back();
        }
        usable += state == "device";
        unauthorized += state == "unauthorized";
        // The "no permissions" state is compared by its beginning only, as more text can follow
        // it.
        offline += state == "offline" || state.rfind("no permissions", 0) == 0;
    }
    // One usable device is enough, whatever else is plugged in: one "device" and one
    // "unauthorized" give android_ok. The other states matter only when none is usable, and then
    // unauthorized goes before offline.
    check.problem = usable > 1         ? android_more_than_one
                    : usable == 1      ? android_ok
                    : unauthorized > 0 ? android_unauthorized
                    : offline > 0      ? android_offline
                                       : android_no_device;
    return check;
}

// An install that exits 0 but prints a failure is read as a failure.
AdbCheck read_install_output(const AdbRun& run) {
    AdbCheck check;
    const std::string& output = run.output;
    if (run.ok && !contains(output, "Failure [")) {
        check.problem = android_ok;
        return check;
    }
    // The code is read before the rules are tried, so a failure that matches none of them can
    // still be named in the message.
    check.code = install_code(output);
    for (const InstallRule& rule : install_rules) {
        if (!contains(output, rule.text)) {
            continue;
        }
        check.problem = rule.problem;
        // Only a downgrade carries build numbers. "version code 41 is older than current 45" sets
        // carried to 41 and installed to 45.
        if (rule.problem == android_downgrade) {
            check.carried = number_after(output, "version code ");
            check.installed = number_after(output, "than current ");
        }
        // Plain sentences hold no install code, so the problem's name takes its place: "device
        // offline" gives "offline".
        if (check.code.empty()) {
            check.code = android_problem_name(rule.problem);
        }
        break;
    }
    return check;
}

std::string android_problem_text(const AdbCheck& check) {
    switch (check.problem) {
    case android_no_adb:
        return std::string("Sending over USB needs adb (Android's platform-tools) on this computer. How to get it: ") +
               start_page + ", under Android. Or save the APK and copy it over yourself.";
    case android_no_device:
        return std::string("No Android device found. ") + connect_phrase +
               " (USB debugging: Settings → About → tap Build number 7 times, then Developer options.)";
    case android_unauthorized:
        return std::string("The device hasn't allowed this computer yet. ") + connect_phrase;
    case android_offline:
        return std::string("The device isn't answering. ") + connect_phrase +
               " If it stays this way, unplug it and plug it in again.";
    case android_more_than_one:
        return "More than one Android device is connected. Unplug all but the one to send to.";
    case android_downgrade:
        // A phrase that was missing left -1 and one without a number 0; in both cases the sentence
        // without builds is used.
        if (check.installed >= 1 && check.carried >= 1) {
            return "This device already has a newer Velmor (build " + std::to_string(check.installed) +
                   ") than this computer carries (" + std::to_string(check.carried) +
                   "). Update Velmor on this computer, or keep the one on the device.";
        }
        return "This device already has a newer Velmor than this computer carries. Update Velmor on this computer, or "
               "keep the one on the device.";
    case android_incompatible:
        return "The Velmor on this device was installed from somewhere else, so Android won't update it. Remove it and "
               "install this one? Its saves on the device will be lost.";
    case android_storage:
        return "The device is out of space for Velmor. Free up some space on it, then try again.";
    // Problems without a sentence of their own end here, with the code in brackets when there is
    // one.
    default:
        return check.code.empty() ? "Couldn't install on the Android device."
                                  : "Couldn't install on the Android device (" + check.code + ").";
    }
}

} // namespace quarn::devices
