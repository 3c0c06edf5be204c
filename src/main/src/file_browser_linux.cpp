/*
 * Opens folders through the UI library; revealing a file opens its parent folder without selecting
 * the file.
 */
#include <quarn/log.hpp>

#include <dideveui/file.hpp>

void quarn::open_in_file_browser(const std::filesystem::path& folder) { dideveui::file::open_in_file_browser(folder); }

void quarn::reveal_in_file_browser(const std::filesystem::path& file) {
    dideveui::file::open_in_file_browser(file.parent_path());
}
