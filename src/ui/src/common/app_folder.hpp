// The app folder, or an empty path where none is known yet: before the
// program has its name the toolkit cannot tell, and the steps that use the
// folder are skipped then.
#pragma once

#include <dideveui/file.hpp>

#include <filesystem>
#include <stdexcept>

namespace quarn {

inline std::filesystem::path app_folder() {
    try {
        return dideveui::file::get_app_folder_path();
    } catch (const std::runtime_error&) {
        return {};
    }
}

} // namespace quarn
