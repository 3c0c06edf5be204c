/*
 * Locates the app kits under the program's "devices" folder and answers the screens' questions
 * about them. The paths are built from callbacks in device_send_setup, and a callback that isn't
 * set gives an empty folder. Because joining onto an empty folder gives a relative path,
 * kit_present and the stable-build readers check kit_folder first. The remembered PS5 address
 * lives in the data folder instead, apart from the kits.
 */
#include "kits.hpp"

#include "send_jobs.hpp"

#include <quarn/device_sending.hpp>

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

fs::path stable_label_file() { return ps5_build_folder(false) / "STABLE.txt"; }

} // namespace

fs::path kit_folder() {
    const auto& folder = device_send_setup().program_folder;
    return folder ? folder() / "devices" : fs::path();
}

fs::path iphone_kit() { return kit_folder() / "ios" / "Velmor.ipa"; }
fs::path android_kit() { return kit_folder() / "android" / "Velmor.apk"; }
fs::path ps5_build_folder(bool beta) { return kit_folder() / (beta ? "ps5-beta" : "ps5"); }

fs::path ps5_address_file() {
    const auto& folder = device_send_setup().data_folder;
    return folder ? folder() / "devices_ps5_address.txt" : fs::path();
}

bool kit_present(const fs::path& path) {
    std::error_code error;
    // Without the first test, an empty kit folder would turn the path into "ios/Velmor.ipa" and
    // match a file in the current folder.
    return !kit_folder().empty() && fs::is_regular_file(path, error);
}

std::string read_whole_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string trim_end(std::string text) {
    // isspace is undefined for negative values, which plain char can give for bytes of non-English
    // text, hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    return text;
}

std::string trim(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        start++;
    }
    return trim_end(text.substr(start));
}

} // namespace quarn::devices

using namespace quarn::devices;

// No kit installs straight onto an iPhone: that needs a Mac.
bool quarn::iphone_kit_available() { return false; }
bool quarn::iphone_ipa_available() { return kit_present(iphone_kit()); }
bool quarn::android_kit_available() { return kit_present(android_kit()); }

std::string quarn::ps5_last_address() {
    const std::string address =
        ps5_address_file().empty() ? std::string() : trim_end(read_whole_file(ps5_address_file()));
    // With nothing remembered, or only white space, the user gets the start of a common home
    // network address to complete.
    return address.empty() ? "192.168.0." : address;
}

std::string quarn::ps5_stable_label() {
    if (kit_folder().empty()) {
        return {};
    }
    const std::string text = read_whole_file(stable_label_file());
    // Only the first line is the label; without a line break find gives npos and substr takes the
    // whole text.
    return trim_end(text.substr(0, text.find('\n')));
}

// Only a later line says "tested: no": the label itself may read anything.
bool quarn::ps5_stable_tested() {
    if (kit_folder().empty()) {
        return true;
    }
    const std::string text = read_whole_file(stable_label_file());
    // The leading line break keeps the first line out: "1.0\ntested: no" gives false, while
    // "tested: no" alone gives true. The searched text is 11 characters long, so anything shorter,
    // a missing file included, counts as tested.
    return text.size() < 11 || text.find("\ntested: no") == std::string::npos;
}

bool quarn::ps5_beta_available() { return kit_present(ps5_build_folder(true) / "PPSA00417" / "eboot.bin"); }
