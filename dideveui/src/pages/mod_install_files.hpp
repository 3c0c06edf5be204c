// File work of the mod installer, where mod files are outside input: new
// files are created exclusively (an existing file or link of the name makes
// the creation fail, so nothing is ever written through a link), and every
// target is checked to stay inside the mods folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace dideveui {

// Present and with a readable status; a status that cannot be read counts
// as absent.
bool path_exists(const std::filesystem::path& path);
// The path with the suffix appended to its whole file name.
std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix);
inline std::filesystem::path temporary_path(const std::filesystem::path& path) { return with_suffix(path, ".new"); }
inline std::filesystem::path backup_path(const std::filesystem::path& path) { return with_suffix(path, ".old"); }
// Ignores failures.
void remove_quietly(const std::filesystem::path& path);

// True when the path names a file whose folder, with every link followed,
// is the folder or lies inside it. The file itself may be a link: it is
// only ever replaced by a rename, never written through.
bool stays_inside(const std::filesystem::path& path, const std::filesystem::path& folder);
// A name a Windows system gives to a device ("CON", "nul.txt", "COM1.dll"),
// whatever its letter case: a file so named cannot be created there.
bool is_device_name(std::string_view file_name);

// A file being written, refusing to grow past `limit` bytes.
struct OutputFile {
    int fd = -1;
    bool bad = false;
    uint64_t limit = UINT64_MAX;
    uint64_t size = 0;

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // False when a file or link of the name exists or it cannot be made.
    bool create(const std::filesystem::path& path);
    // False when closing reported an error.
    bool close();
};

// The archive extraction callback: writes the bytes at that offset of the
// OutputFile behind `opaque`; returns `count`, or 0 once the file is bad.
std::size_t zip_write_func(void* opaque, uint64_t offset, const void* bytes, std::size_t count);

// Copies into a new file, which must not exist yet; nothing of the copy is
// left on failure.
bool copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace dideveui
