#include "general_table.hpp"

#include <ui/services.hpp>
#include <ui/settings.hpp>

#include "app_folder.hpp"

#include <cstdio>
#include <filesystem>

// Main Menu in Settings leaves a marker and quits; the next start shows the
// launcher once and takes the marker away. "Launcher at Start" shows it at
// every start.
bool quarn::skip_launcher() {
    if (general_table::lean())
        return !product_ui_services().firstrun_unfinished();
    const std::filesystem::path folder = app_folder();
    if (folder.empty())
        return !product_ui_services().firstrun_unfinished();
    const std::filesystem::path marker = folder / "open_launcher";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(marker, error);
    if (status.type() != std::filesystem::file_type::none && status.type() != std::filesystem::file_type::not_found) {
        std::filesystem::remove(marker, error);
        std::fprintf(stderr, "[launcher] opened from Settings → Main Menu: the launcher this time\n");
        return false;
    }
    if (general_setting_on("launcher_at_start")) {
        std::fprintf(stderr, "[launcher] Launcher at Start is on: the launcher\n");
        return false;
    }
    return !product_ui_services().firstrun_unfinished();
}
