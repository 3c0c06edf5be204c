/*
 * Gathers what a phone app needs from this computer and offers the file helpers the senders share.
 * The data folder and season pack come from callbacks in device_send_setup, asked anew on each
 * call, so a change of setup shows at the next send. Missing items are left out rather than
 * reported, so an empty list is a valid answer.
 */
#include "phone_setup.hpp"

#include "send_jobs.hpp"
#include "system_paths.hpp"

#include <devices/engine_switch.hpp>
#include <devices/utf8_path.hpp>

#include <quarn/platform.hpp>

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

fs::path data_folder() {
    const auto& folder = device_send_setup().data_folder;
    return folder ? folder() : fs::path();
}

} // namespace

// The program stores the ROM under the name both engines share.
fs::path stored_rom_path() { return data_folder() / shared_rom_name; }

std::vector<fs::path> setup_files() {
    std::vector<fs::path> files;
    for (const char* name : {"season.json", "rules.json"}) {
        const fs::path file = data_folder() / name;
        if (regular_file_exists(file)) {
            files.push_back(file);
        }
    }
    return files;
}

fs::path season_pack_file() {
    const auto& pack = device_send_setup().season_pack_file;
    const fs::path file = pack ? pack() : fs::path();
    // A pack path that no longer leads to a regular file is treated as no pack.
    return !file.empty() && regular_file_exists(file) ? file : fs::path();
}

std::vector<fs::path> phone_files() {
    std::vector<fs::path> files = setup_files();
    if (!season_pack_file().empty()) {
        files.push_back(season_pack_file());
    }
    return files;
}

fs::path export_base_folder() {
    if (std::optional<fs::path> base = environment_path("QUARN_EXPORT_DIR")) {
        return *base;
    }
    return quarn::downloads_folder();
}

bool regular_file_exists(const fs::path& path) {
    std::error_code error;
    // The error_code form doesn't throw for a file that can't be examined; it answers false.
    return fs::is_regular_file(path, error);
}

// The destination's folder must already exist, as copy_file doesn't create it.
bool copy_over(const fs::path& source, const fs::path& destination) {
    std::error_code error;
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "[send] copy %s: %s\n", utf8_path(source).c_str(), error.message().c_str());
        return false;
    }
    return true;
}

} // namespace quarn::devices
