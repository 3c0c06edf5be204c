// Where the program keeps its data and finds its resources, the error box
// any thread may raise, and the open-file dialogs that answer through
// callbacks.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dideveui::file {

// Computed on every call and not created here.
std::filesystem::path get_app_folder_path();
std::filesystem::path get_program_path();
std::filesystem::path get_asset_path(const std::string& name);

// Shows the box without blocking the caller.
void show_error_message_box(const std::string& title, const std::string& message);

// The open-file dialogs: the callback runs once, with true and the chosen
// paths, or with false and nothing when the user cancels.
using FileDialogCallback = std::function<void(bool success, const std::filesystem::path& path)>;
using FileDialogMultipleCallback = std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>;
void open_file_dialog(FileDialogCallback callback);
void open_file_dialog_multiple(FileDialogMultipleCallback callback);

// The dialog for the game's ROM: titled for it, offering its file types
// first. Where no dialog can open, the screen says so and names the
// command line that stores a ROM instead.
void open_rom_file_dialog(FileDialogCallback callback);

// True from a dialog's request until the user has closed it: the main
// window takes no input meanwhile, so that a key meant for the dialog does
// not act on the screen behind it, nor open another dialog.
bool is_file_dialog_open();

// Run once at start-up, before any other thread: the dialogs keep what they
// remember for the run (their folders' views) to themselves, writing
// nothing to the desktop's settings store, which outside a full desktop
// session answers each write with warnings in the log. A settings store the
// user chose stays.
void keep_dialog_settings_in_memory();

} // namespace dideveui::file
