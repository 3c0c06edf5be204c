// A texture pack stored as a folder tree, read through the same interface as
// a zipped pack. Every path handed in or out is relative to the pack's
// folder, and none leads outside it: a path with '..' that climbs out, or a
// link whose target lies outside the folder, is treated as a missing file.
#pragma once

#include "lantern/filesystem/lantern_filesystem.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Lantern {

// Walks the regular files below a folder, links to files included when they
// point inside it; links to folders are neither entered nor yielded. A folder
// that can't be read is skipped rather than ending the program.
class FileSystemDirectoryIterator : public FileSystemIteratorImplementation {
public:
    FileSystemDirectoryIterator();
    explicit FileSystemDirectoryIterator(const std::filesystem::path& basePath);

    const std::string& value() override;
    void increment() override;
    bool compare(const FileSystemIteratorImplementation* other) const override;

private:
    void advanceToFile();
    bool atPackFile();

    std::filesystem::recursive_directory_iterator walk;
    std::filesystem::path basePath;
    std::string relativePath;
    bool relativePathCurrent = false;
};

class FileSystemDirectory : public FileSystem {
public:
    // Does not touch the disk.
    explicit FileSystemDirectory(const std::filesystem::path& basePath);

    Iterator begin() const override;
    Iterator end() const override;
    using FileSystem::load;
    // Reads at most destinationSize bytes; a shorter file still loads.
    bool load(const std::string& path, uint8_t* destination, size_t destinationSize) const override;
    size_t getSize(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    // The path of the file relative to the pack's folder with links, '.' and
    // '..' resolved; empty when the file is missing or lies outside the pack.
    std::string makeCanonical(const std::string& path) const override;

private:
    // The full path of a relative path that stays inside the pack once
    // links are followed (as far as the path exists).
    std::optional<std::filesystem::path> insidePath(const std::string& path) const;

    std::filesystem::path basePath;
    std::shared_ptr<FileSystemDirectoryIterator> endIterator;
};

// The relative form of target below root when both, made canonical as far
// as they exist, put target inside root; empty otherwise.
std::optional<std::filesystem::path> relativeInside(const std::filesystem::path& root,
                                                    const std::filesystem::path& target);

} // namespace Lantern
