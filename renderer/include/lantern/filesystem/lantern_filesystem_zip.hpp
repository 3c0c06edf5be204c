// A zip archive as a read-only file system. The archive is mapped, not
// read: the index holds offsets and sizes, and each load decodes straight
// from the mapping (stored, deflate and zstd entries). Every offset and size
// an archive gives is checked against the mapped file, so a damaged or
// hostile archive can neither read outside it nor ask for huge buffers.
#pragma once

#include "lantern/filesystem/lantern_filesystem.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Lantern {

struct FileSystemZipInfo {
    enum Compression : uint32_t { Stored = 0, Deflate = 1, Zstd = 2 };

    uint64_t localHeaderOffset = 0;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint32_t crc32 = 0; // not verified on load
    uint32_t compression = Stored;
};

class FileSystemZip : public FileSystem {
public:
    // Entries above this size are not indexed: no texture comes near it.
    static constexpr uint64_t MaxEntrySize = uint64_t(1) << 30;

    // Indexes the entries whose names start with basePath + "/" (all with an
    // empty base path) under the rest of their names. Leaves the file system
    // unopened on a bad archive; never throws for one.
    FileSystemZip(const std::filesystem::path& archivePath, const std::string& basePath);
    ~FileSystemZip() override;
    static std::unique_ptr<FileSystemZip> create(const std::filesystem::path& archivePath, const std::string& basePath);
    bool isOpen() const;

    Iterator begin() const override;
    Iterator end() const override;
    using FileSystem::load;
    bool load(const std::string& name, uint8_t* destination, size_t destinationSize) const override;
    size_t getSize(const std::string& name) const override;
    bool exists(const std::string& name) const override;
    std::string makeCanonical(const std::string& path) const override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> impl;
};

} // namespace Lantern
