// What device sending needs of the rest of the program, handed over once at
// start: its folders, the status line and the season pack. Until then no
// kit is found and nothing can be sent.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quarn::devices {

struct DeviceSendSetup {
    // The folder that holds the program; the kits lie in "devices" inside.
    std::function<std::filesystem::path()> program_folder;
    // This program's data folder: the stored ROM, the setup files and the
    // last PS5 address.
    std::function<std::filesystem::path()> data_folder;
    // Shows a sentence on the status line (and logs it).
    std::function<void(const std::string&)> post_status;
    // The installed season pack's file, empty when none is installed.
    std::function<std::filesystem::path()> season_pack_file;
    // Shows a saved file selected in the desktop's file browser.
    std::function<void(const std::filesystem::path&)> reveal_in_file_browser;
};

void install_device_send_setup(DeviceSendSetup setup);

} // namespace quarn::devices
