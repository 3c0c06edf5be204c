// Reading the files of a mod, whether it is a zip archive (a file in the
// mods folder, or bytes held in memory) or a loose folder. Paths inside a
// mod are relative, with "/" between folder names ("mod.json", "thumb.png").
#pragma once

#include <dideve/mods/mod_types.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace dideve::mods {

class ModFileHandle {
public:
    virtual ~ModFileHandle() = default;
    // The file's bytes; `found` is false, and the bytes empty, when it
    // could not be read or holds more than `max_size` bytes (refused before
    // anything is allocated for it).
    virtual std::vector<uint8_t> read_file(const std::string& path, bool& found, uint64_t max_size) = 0;
    virtual bool file_exists(const std::string& path) = 0;
};

// An archive is outside input: it is refused whole when it has more entries
// than this, an entry whose name could lead out of the mod, or an entry
// that would inflate past `max_zip_entry_size`.
inline constexpr std::size_t max_zip_entries = 65536;
inline constexpr uint64_t max_zip_entry_size = 0x10000000;

// False for a name that could lead out of a folder the archive were
// unpacked into: empty, absolute, with a drive or a backslash, or with a
// ".." component.
bool is_safe_zip_entry_name(std::string_view name);

// Takes `count` bytes that belong at `offset` of the entry's inflated
// bytes; returns how many it took.
using ZipWriteFunc = std::size_t (*)(void* opaque, uint64_t offset, const void* bytes, std::size_t count);

class ZipModFileHandle final : public ModFileHandle {
public:
    // FileReadError when the file cannot be opened, InvalidZip when it is
    // not an acceptable archive.
    ZipModFileHandle(const std::filesystem::path& archive_path, ModOpenError& error);
    // Reads the bytes in place: they must outlive the handle unchanged.
    ZipModFileHandle(std::span<const uint8_t> bytes, ModOpenError& error);
    ~ZipModFileHandle() override;
    ZipModFileHandle(const ZipModFileHandle&) = delete;
    ZipModFileHandle& operator=(const ZipModFileHandle&) = delete;

    // The whole stored name must match, letter case included.
    std::vector<uint8_t> read_file(const std::string& path, bool& found, uint64_t max_size) override;
    bool file_exists(const std::string& path) override;

    std::size_t entry_count();
    // The stored name, empty when the entry has none.
    std::string entry_name(std::size_t index);
    // Streams the entry's inflated bytes through `write`, in order and in
    // pieces. False when the entry cannot be read, inflates to other than
    // its declared size, fails its checksum, or `write` takes fewer bytes
    // than it was given.
    bool extract_entry(std::size_t index, ZipWriteFunc write, void* opaque);

private:
    bool check_entries();

    zip* archive = nullptr;
};

class LooseModFileHandle final : public ModFileHandle {
public:
    // FileReadError when the path's status cannot be read, NotAFileOrFolder
    // when it is not a folder.
    LooseModFileHandle(const std::filesystem::path& folder, ModOpenError& error);

    std::vector<uint8_t> read_file(const std::string& path, bool& found, uint64_t max_size) override;
    bool file_exists(const std::string& path) override;

private:
    std::filesystem::path root_path;
};

} // namespace dideve::mods
