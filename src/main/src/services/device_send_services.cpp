/*
 * Gives the device sending code its folders, status messages and season pack through one set of
 * callbacks.
 */
#include <quarn/device_send_services.hpp>

#include <quarn/notices.hpp>
#include <quarn/platform.hpp>

#include <content/content_dirs.hpp>
#include <devices/device_send_setup.hpp>
#include <dideve/config_path.hpp>
#include <dideveui/file.hpp>

namespace fs = std::filesystem;

void quarn::install_device_send_services() {
    devices::install_device_send_setup({
        .program_folder = dideveui::file::get_program_path,
        .data_folder = dideve::get_config_path,
        .post_status = post_status,
        .season_pack_file = []() -> fs::path {
            // Checked at each call, so a pack installed later is found; an empty path stands for
            // no pack.
            return season_pak_installed() ? paks_dir() / "season2026.qzpak" : fs::path();
        },
        .reveal_in_file_browser = reveal_in_file_browser,
    });
}
