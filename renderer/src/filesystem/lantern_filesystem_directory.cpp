/*
 * Serves a pack from a directory on disk: a recursive walk lists its files, and the other methods
 * look files up by a path relative to the root. Both sides rely on relativeInside to keep to what
 * resolves within the root, links included. The iterator rests only on a pack file or at the end,
 * because construction and increment both finish in advanceToFile. Filesystem errors are turned
 * into an empty, zero or false result.
 */
#include "lantern/filesystem/lantern_filesystem_directory.hpp"

#include <fstream>

namespace fs = std::filesystem;

namespace Lantern {

std::optional<fs::path> relativeInside(const fs::path& root, const fs::path& target) {
    std::error_code error;
    // Resolves links and dots but tolerates a missing tail, so a path that does not exist yet can
    // still be judged.
    const fs::path canonicalRoot = fs::weakly_canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    const fs::path canonicalTarget = fs::weakly_canonical(target, error);
    if (error) {
        return std::nullopt;
    }
    // Compares whole components: for root /packs/a, /packs/ab gives ../ab and is refused, though
    // the strings share a prefix. The root itself gives "." and is accepted.
    fs::path relative = canonicalTarget.lexically_relative(canonicalRoot);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

// Leaves walk default-constructed, which is the end position that other iterators are compared
// with.
FileSystemDirectoryIterator::FileSystemDirectoryIterator() = default;

FileSystemDirectoryIterator::FileSystemDirectoryIterator(const fs::path& basePath_) : basePath(basePath_) {
    std::error_code error;
    walk = fs::recursive_directory_iterator(basePath, fs::directory_options::skip_permission_denied, error);
    if (error) {
        // A root that cannot be opened becomes an empty range.
        walk = {};
    }
    advanceToFile();
}

const std::string& FileSystemDirectoryIterator::value() {
    // Computed on first use and kept until increment clears the flag, as resolving a path touches
    // the disk. Must not be called at the end, where walk has no entry.
    if (!relativePathCurrent) {
        const std::optional<fs::path> relative = relativeInside(basePath, walk->path());
        relativePath = relative ? relative->string() : std::string();
        relativePathCurrent = true;
    }
    return relativePath;
}

void FileSystemDirectoryIterator::increment() {
    relativePathCurrent = false;
    std::error_code error;
    walk.increment(error);
    if (error) {
        // An error ends the whole walk instead of skipping one entry, so loops over the range
        // still finish.
        walk = {};
    }
    advanceToFile();
}

bool FileSystemDirectoryIterator::compare(const FileSystemIteratorImplementation* other) const {
    // A null pointer or an iterator of another kind gives a null cast and compares unequal.
    const auto* directory = dynamic_cast<const FileSystemDirectoryIterator*>(other);
    return directory != nullptr && directory->walk == walk;
}

void FileSystemDirectoryIterator::advanceToFile() {
    // The end test comes first because atPackFile dereferences walk.
    while (walk != fs::recursive_directory_iterator() && !atPackFile()) {
        std::error_code error;
        walk.increment(error);
        if (error) {
            walk = {};
        }
    }
}

// A regular file, or a link to one whose target lies inside the pack.
bool FileSystemDirectoryIterator::atPackFile() {
    const fs::directory_entry& entry = *walk;
    std::error_code error;
    // Follows links, so a broken link or a link to a directory is already turned away here.
    if (!entry.is_regular_file(error)) {
        return false;
    }
    return !entry.is_symlink(error) || relativeInside(basePath, entry.path()).has_value();
}

// One end iterator is made up front and shared by all end() calls, so it must not be advanced.
FileSystemDirectory::FileSystemDirectory(const fs::path& basePath_)
    : basePath(basePath_), endIterator(std::make_shared<FileSystemDirectoryIterator>()) {}

FileSystem::Iterator FileSystemDirectory::begin() const {
    return Iterator(std::make_shared<FileSystemDirectoryIterator>(basePath));
}

FileSystem::Iterator FileSystemDirectory::end() const { return Iterator(endIterator); }

// The destination must have room for destinationSize bytes; the vector overload in FileSystem
// sizes it from getSize.
bool FileSystemDirectory::load(const std::string& path, uint8_t* destination, size_t destinationSize) const {
    const std::optional<fs::path> full = insidePath(path);
    if (!full) {
        return false;
    }
    std::ifstream file(*full, std::ios::binary);
    if (!file.is_open()) {
        return false;
    }
    file.read(reinterpret_cast<char*>(destination), std::streamsize(destinationSize));
    return !file.bad();
}

// Gives 0 for a refused or unreadable path, which FileSystem::load takes as failure.
size_t FileSystemDirectory::getSize(const std::string& path) const {
    const std::optional<fs::path> full = insidePath(path);
    if (!full) {
        return 0;
    }
    std::error_code error;
    const uintmax_t size = fs::file_size(*full, error);
    return error ? 0 : size_t(size);
}

bool FileSystemDirectory::exists(const std::string& path) const {
    const std::optional<fs::path> full = insidePath(path);
    std::error_code error;
    return full && fs::exists(*full, error);
}

std::string FileSystemDirectory::makeCanonical(const std::string& path) const {
    std::error_code error;
    // Unlike weakly_canonical, this fails for a missing file, giving an empty string. Links are
    // followed: if a.png links to real/b.png, the result is real/b.png. The check against the root
    // comes afterwards, on the resolved path.
    const fs::path canonical = fs::canonical(basePath / path, error);
    if (error) {
        return {};
    }
    const std::optional<fs::path> relative = relativeInside(basePath, canonical);
    return relative ? relative->string() : std::string();
}

std::optional<fs::path> FileSystemDirectory::insidePath(const std::string& path) const {
    const fs::path relative(path);
    // Joining an absolute path would discard basePath altogether, so it is refused first.
    if (path.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    fs::path full = basePath / relative;
    // Judges the resolved path, so ui/../a.png passes and ../a.png does not. The joined path is
    // returned as it was written, not in resolved form.
    if (!relativeInside(basePath, full)) {
        return std::nullopt;
    }
    return full;
}

} // namespace Lantern
