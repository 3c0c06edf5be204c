// The season pack: one ".qzpak" zip archive that carries a season of
// content. Installing checks it whole in a scratch folder and swaps it in for
// the installed pack with two renames; the start-up work installs waiting
// updates and dropped packs. Failures come back as lower-case sentence
// fragments without a final period, for the caller's own sentence.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// Installs the pack in `file`; `sha256` is the expected SHA-256 as lower-case
// hex, or empty for no check. `error` is written only on false.
bool pak_install_file(const std::filesystem::path& file, const std::string& sha256, std::string& error);
bool pak_install_bytes(const std::string& bytes, const std::string& sha256, std::string& error);
// Removes the installed pack and its kept copy; true also with none.
bool pak_remove(std::string& error);
// ".qzpak" in any letter case, or a ".zip" with "pak.json" at its top.
bool is_pak_file(const std::filesystem::path& file);
// Whether anything exists at `path`; never raises an error.
bool file_exists(const std::filesystem::path& path);

// The start-up work, once, on the main thread before the game starts: a pack
// named by QUARN_PAK_INSTALL, a download asked for by QUARN_PAK_DOWNLOAD, the
// update waiting from the last run, packs in the drop folder, and a
// background look for a newer pack on the season server.
void paks_at_launch();

} // namespace quarn
