// The folders the program reads game content from: the program's own
// resource folder, which may ship season content, and the installed season
// pack in the app folder. The installed pack's manifest is read once and
// kept until a refresh; every function may be called from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

// App folder / "paks", and the season pack folder in it; neither is created
// here.
std::filesystem::path paks_dir();
std::filesystem::path season_pak_dir();

// Oldest first: the resource root, then the season pack folder while a
// usable pack is installed. Loaders that apply every root walk this order so
// that the pack's files replace the program's own.
std::vector<std::filesystem::path> content_dirs();
// The same roots, newest first, for callers that want one file.
std::vector<std::filesystem::path> content_dirs_newest_first();

bool season_pak_installed();
// The installed pack's "version", empty without one.
std::string season_pak_version();
// A boolean of the installed pack's manifest; `fallback` without a pack, or
// when the value is missing or not a JSON boolean.
bool season_pak_flag(const std::string& name, bool fallback);
// Whether the resource root ships season content.
bool season_content_bundled();
// Season content from either source.
bool season_content();
// The next query reads the disk again.
void content_dirs_refresh();

// Whether the root holds the season's roster pack.
bool has_season(const std::filesystem::path& root);

} // namespace quarn
