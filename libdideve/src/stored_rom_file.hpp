// The stored ROM's file, shared by the store and the loader.
#pragma once

#include <filesystem>

namespace dideve {

// Deletes a stored ROM that failed its check. Only a file or a link is
// deleted: a folder under that name is the user's, not a stored ROM.
void remove_stored_rom_file(const std::filesystem::path& path);

} // namespace dideve
