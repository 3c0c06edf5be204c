// Where the program keeps its data and finds its resources, the error box
// any thread may raise, and the open-file dialogs that answer through
// callbacks (declared with the platform services).
#pragma once

#include <quarn/platform.hpp>

#include <filesystem>
#include <string>

namespace dideveui::file {

// Computed on every call and not created here.
std::filesystem::path get_app_folder_path();
std::filesystem::path get_program_path();
std::filesystem::path get_asset_path(const std::string& name);

// Shows the box without blocking the caller.
void show_error_message_box(const std::string& title, const std::string& message);

} // namespace dideveui::file
