// What each platform gives the shared app-folder and dialog code: where the
// program and the user's data live, the environment's folders, and the
// platform's open-file dialog, what it is asked for and what it answers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dideveui::file {

// The folder that holds the program file; empty when it cannot be told.
std::filesystem::path program_folder();

// A variable naming a folder; empty when unset or empty.
std::filesystem::path environment_folder(const char* name);

// The platform's folder for the user's application data, in which the
// program's own folder goes; empty when there is none.
std::filesystem::path user_data_folder();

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
