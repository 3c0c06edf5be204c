// The ground floor of save sync: the environment that the save-sync screens
// hand to every call, whole-file reads and crash-safe writes, SHA-256 text
// of bytes, local-time stamps and the name of an exported saves file.
// Nothing here starts a thread or takes a lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarn::savesync {

using Bytes = std::vector<uint8_t>;

struct Env {
    // The app's config folder; the saves folder is its "saves".
    std::filesystem::path config;
    std::string version;
    std::string build;
    std::string platform;
    // Whether that league pack is installed on this device.
    std::function<bool(const std::string& pack)> pack_installed;
    // When a bundle is made, in seconds since 1970; 0 is the system clock.
    int64_t now = 0;
};

// Empty on failure; `ok` tells an empty file from a missing one.
Bytes read_file(const std::filesystem::path& path, bool* ok = nullptr);
// True when the file now holds exactly these bytes; otherwise the file is
// as it was.
bool write_file(const std::filesystem::path& path, const Bytes& bytes);
// The same for a file that only this user may read or write (0600).
bool write_private_file(const std::filesystem::path& path, const Bytes& bytes);
std::string sha256(const Bytes& bytes);
std::string stamp(int64_t when, const char* format);
// "Velmor Saves 2025-01-31 14.05.09.qzsave" in local time.
std::string bundle_file_name(int64_t when);
std::string str(const std::filesystem::path& path);
Bytes text_bytes(const std::string& text);

} // namespace quarn::savesync
