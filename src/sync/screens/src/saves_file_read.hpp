// A saves file picked in a dialog or handed over by another app may be
// anything: only a regular file no larger than any bundle can be is read,
// and reading never waits on a pipe or follows a loop of links.
#pragma once

#include <sync/files.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace quarn::sync_screens {

// A saves file is a zip of at most this many bytes.
inline constexpr uint64_t saves_file_limit = 64ull * 1024 * 1024;

// False with the sentence for the user.
bool read_saves_file(const std::filesystem::path& path, savesync::Bytes& bytes, std::string& error);

} // namespace quarn::sync_screens
