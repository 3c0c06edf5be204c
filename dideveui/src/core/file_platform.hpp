// What the shared app-folder and dialog code and each platform's body give
// each other: the portable marker's test, and the platform's open-file
// dialog, what it is asked for and what it answers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dideveui::file {

// A "portable.txt" in the folder keeps the program's data there.
bool has_portable_marker(const std::filesystem::path& folder);

struct FileChooserRequest {
    std::string title;
    // Offered first when not empty, with every file as the second choice.
    std::string filter_name;
    std::vector<std::string> patterns;
    bool multiple = false;
};

// The platform's dialog, run on the dialog thread until the user answers:
// the chosen paths in the dialog's order (none when the user cancelled),
// or nothing when no dialog could be shown.
std::optional<std::vector<std::filesystem::path>> run_file_chooser(const FileChooserRequest& request);

} // namespace dideveui::file
