// Reading a user's file that is to join the game's files at start (an art or
// announcer drop-in, the 32nd team's images, a VS helmet). Such folders may
// hold anything: only regular files are read, none larger than the game's
// loader takes, and all of them together never grow the ROM image past the
// 64 MiB the console's cartridge space holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

// The game's loader reads no file larger than this.
inline constexpr std::size_t largest_user_file = 0x100000;
inline constexpr std::size_t largest_rom_image = 64 * 1024 * 1024;

enum class UserFileRefusal { none, not_regular, too_large, no_room, unreadable };

struct UserFile {
    std::vector<uint8_t> bytes;
    UserFileRefusal refusal = UserFileRefusal::none;
};

// Reads a regular file of at most the loader's size.
UserFile read_user_file(const std::filesystem::path& path);
// Takes room in the image for a file that is to join it; false when the
// image has none left for it.
bool take_image_room(std::size_t size);

// What a notice says of a refused file, after its quoted name.
std::string refusal_reason(UserFileRefusal refusal);

// Regular files (or links to them) directly inside the folder, sorted by
// path; none for a missing folder.
std::vector<std::filesystem::path> sorted_files(const std::filesystem::path& folder);

} // namespace quarn
