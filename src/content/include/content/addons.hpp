// Add-ons: roster packs, uniform sets, art, announcer calls and rules files
// that the user adds from files, folders or zip archives. They are
// recognised by their shape alone and copied into the app folder, where the
// loaders find them at their next load; the scan lists what is there, one
// row per add-on, and Remove takes a row away again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn::addons {

// What one pick installed and what it recognised but left out, in order.
struct Report {
    std::vector<std::string> added;
    std::vector<std::string> skipped;
};

// A picked folder goes in at depth 0; the walk looks at most seven levels
// down and never follows a link out of the folder it started from.
void install_dir(const std::filesystem::path& folder, Report& report, int depth);
// A single art, announcer or rules file; anything else adds nothing.
void install_file(const std::filesystem::path& file, Report& report);
// Whether the folder itself holds a regular file with that extension (dot
// included, lower case), whatever the letter case of the file's.
bool has_files(const std::filesystem::path& folder, const char* extension);

// Unpacks a zip archive into a fresh temporary folder, installs what it
// holds and removes the folder again; an archive that can't be read whole,
// or that holds a name, a link or a size it has no business holding, adds
// one skipped line and nothing else.
void install_zip(const std::filesystem::path& zip, Report& report);

// Everything the user picked, in order: folders, season packs, zips and
// single files.
Report install_picks(const std::vector<std::filesystem::path>& paths);
// The status line for a pick's report.
std::string status_text(const Report& report, bool game_started);

// One installed add-on.
struct Item {
    std::string kind;
    std::string title;
    std::string detail;
    std::string path;
};

// What is installed, season pack first.
std::vector<Item> scan();

// Removes a listed add-on: the season pack through its own removal, any
// other row's file or folder when it lies in one of the app folder's add-on
// folders. The message is the status line to show either way.
bool remove_item(const std::filesystem::path& path, bool season, bool game_started, std::string& message);

} // namespace quarn::addons
