// The Advanced season files as save sync reads them: the check of a file,
// its name, where a save folder keeps them, and whether a folder's pak has
// the file of each of its season stubs.
#pragma once

#include <sync/files.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace quarn::savesync {

inline constexpr size_t season_file_size = 2088;

struct AdvInfo {
    bool ok = false;
    uint64_t id = 0;
    uint32_t gen = 0;
    // Computed over the file, not the stored one.
    uint32_t crc = 0;
    // Filled as soon as the magic matches, even when a later check fails.
    uint32_t version = 0;
    uint8_t team_index = 0;
    uint8_t week = 0;
    std::string team;
};

// "season-" + 16 upper-case hex digits + "-" + generation + ".adv".
std::string adv_name(uint64_t id, uint32_t gen);
AdvInfo adv_info(const Bytes& bytes);
// An "original" Advanced folder keeps its seasons with the same pack's
// Advanced folder without "original"; every other folder in its own
// "season".
std::filesystem::path season_of(const std::filesystem::path& folder);
// The good season files of the folder, each under its own name.
std::map<std::string, Bytes> season_files(const std::filesystem::path& folder);
bool pair_ok(const std::filesystem::path& folder, std::string* reason = nullptr);
// The common CRC-32 (reflected 0xEDB88320, all ones in, complemented out).
uint32_t crc32_of(const uint8_t* bytes, size_t count);
// `digits` upper-case hexadecimal digits, as season ids and CRCs are shown.
std::string upper_hex(uint64_t value, int digits);

} // namespace quarn::savesync
