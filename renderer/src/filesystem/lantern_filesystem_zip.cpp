/*
 * Maps a zip archive into memory and serves its files by name. Construction walks the central
 * directory once and fills a hash map from canonical name to sizes, compression and local header
 * offset; lookups and iteration then use that map. A load goes back to the mapping, finds the data
 * behind the local header and copies or decompresses it into the caller's buffer. Reads through
 * Bytes give no value outside the mapping, so code that dereferences one untested relies on an
 * earlier range check.
 */
#include "lantern/filesystem/lantern_filesystem_zip.hpp"

#include "lantern/filesystem/lantern_mapped_file.hpp"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lantern {

namespace {

constexpr uint32_t localHeaderSignature = 0x04034B50;
constexpr uint32_t centralHeaderSignature = 0x02014B50;
constexpr uint32_t endSignature = 0x06054B50;
constexpr uint32_t zip64LocatorSignature = 0x07064B50;
constexpr uint32_t zip64EndSignature = 0x06064B50;
constexpr uint64_t localHeaderBytes = 30;
constexpr uint64_t centralHeaderBytes = 46;
constexpr uint64_t endBytes = 22;
constexpr uint64_t zip64LocatorBytes = 20;
constexpr uint64_t zip64EndBytes = 56;
constexpr uint64_t maxCommentBytes = 0xFFFF;
constexpr uint16_t zip64ExtraId = 0x0001;
constexpr uint32_t dosDirectoryAttribute = 0x10;

// Little-endian fields of the mapped archive; every read is checked.
class Bytes {
public:
    Bytes(const uint8_t* data_, uint64_t size_) : data(data_), size(size_) {}

    // Subtracting instead of adding keeps offsets taken from the archive from wrapping around:
    // with size 100, offset 90 and length 20 the test is 20 <= 10, and a length near 2^64 fails as
    // well.
    bool contains(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }

    template <typename T>
    std::optional<T> read(uint64_t offset) const {
        if (!contains(offset, sizeof(T))) {
            return std::nullopt;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); i++) {
            value |= uint64_t(data[offset + i]) << (8 * i);
        }
        return T(value);
    }

    const uint8_t* at(uint64_t offset) const { return data + offset; }

    // Borrowed from the mapping, so a Bytes must not be used after its MappedFile is gone.
    const uint8_t* data;
    uint64_t size;
};

struct CentralDirectory {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t entries = 0;
};

// The end record lies within the last 64 KiB + 22 bytes (its comment can be
// that long); the last signature whose comment ends inside the file wins.
std::optional<uint64_t> findEndRecord(const Bytes& bytes) {
    if (bytes.size < endBytes) {
        return std::nullopt;
    }
    const uint64_t lowest = bytes.size > endBytes + maxCommentBytes ? bytes.size - endBytes - maxCommentBytes : 0;
    // The condition decrements before the body runs, so the start is one past the last place the
    // record fits, and offset 0 is still tried without the unsigned counter wrapping inside the
    // body.
    for (uint64_t offset = bytes.size - endBytes + 1; offset-- > lowest;) {
        if (bytes.read<uint32_t>(offset) != endSignature) {
            continue;
        }
        const uint16_t commentBytes = *bytes.read<uint16_t>(offset + 20);
        if (bytes.contains(offset + endBytes, commentBytes)) {
            return offset;
        }
    }
    return std::nullopt;
}

std::optional<CentralDirectory> readCentralDirectory(const Bytes& bytes) {
    const std::optional<uint64_t> end = findEndRecord(bytes);
    if (!end) {
        return std::nullopt;
    }
    CentralDirectory directory;
    directory.entries = *bytes.read<uint16_t>(*end + 10);
    directory.size = *bytes.read<uint32_t>(*end + 12);
    directory.offset = *bytes.read<uint32_t>(*end + 16);
    // A field at its maximum means the real value did not fit; all three are then taken from the
    // zip64 record, not just the full one.
    const bool zip64 = directory.entries == 0xFFFF || directory.size == 0xFFFFFFFF || directory.offset == 0xFFFFFFFF;
    uint64_t directoryLimit = *end;
    if (zip64) {
        // The locator sits directly in front of the end record; the first test keeps the
        // subtraction from going below zero.
        if (*end < zip64LocatorBytes || bytes.read<uint32_t>(*end - zip64LocatorBytes) != zip64LocatorSignature) {
            return std::nullopt;
        }
        const uint64_t record = *bytes.read<uint64_t>(*end - zip64LocatorBytes + 8);
        if (!bytes.contains(record, zip64EndBytes) || bytes.read<uint32_t>(record) != zip64EndSignature ||
            record > *end - zip64LocatorBytes) {
            return std::nullopt;
        }
        directory.entries = *bytes.read<uint64_t>(record + 32);
        directory.size = *bytes.read<uint64_t>(record + 40);
        directory.offset = *bytes.read<uint64_t>(record + 48);
        directoryLimit = record;
    }
    if (directory.offset > directoryLimit || directory.size > directoryLimit - directory.offset) {
        return std::nullopt;
    }
    return directory;
}

// Sizes and offset marked 0xFFFFFFFF in a central header are in its zip64
// extra field, in this order; false when the field is missing or short.
bool applyZip64Extra(const Bytes& bytes, uint64_t extra, uint64_t extraBytes, FileSystemZipInfo& info) {
    // Only the marked values are stored, packed without gaps, so these flags decide where each one
    // lies: with compressed size and offset marked, they are at body and body + 8.
    const bool needUncompressed = info.uncompressedSize == 0xFFFFFFFF;
    const bool needCompressed = info.compressedSize == 0xFFFFFFFF;
    const bool needOffset = info.localHeaderOffset == 0xFFFFFFFF;
    if (!needUncompressed && !needCompressed && !needOffset) {
        return true;
    }
    // Each block is a 2-byte id, a 2-byte length and a body. The reads need no test because
    // index() has already checked that the extra field lies inside the directory.
    for (uint64_t at = extra; at + 4 <= extra + extraBytes;) {
        const uint16_t id = *bytes.read<uint16_t>(at);
        const uint16_t length = *bytes.read<uint16_t>(at + 2);
        const uint64_t body = at + 4;
        if (body + length > extra + extraBytes) {
            return false;
        }
        if (id == zip64ExtraId) {
            uint64_t field = body;
            const auto take = [&](bool needed, uint64_t& value) {
                if (!needed) {
                    return true;
                }
                if (field + 8 > body + length) {
                    return false;
                }
                value = *bytes.read<uint64_t>(field);
                field += 8;
                return true;
            };
            return take(needUncompressed, info.uncompressedSize) && take(needCompressed, info.compressedSize) &&
                   take(needOffset, info.localHeaderOffset);
        }
        at = body + length;
    }
    return false;
}

// Where an entry's data lies in the archive, when its local header, name,
// extra field and data all lie inside the file.
std::optional<uint64_t> dataOffset(const Bytes& bytes, const FileSystemZipInfo& info) {
    const uint64_t header = info.localHeaderOffset;
    if (!bytes.contains(header, localHeaderBytes) || bytes.read<uint32_t>(header) != localHeaderSignature) {
        return std::nullopt;
    }
    // Both lengths come from the local header because its extra field may differ in length from
    // the central one: a header at 1000 with an 8-byte name and 4 extra bytes puts the data at
    // 1042.
    const uint64_t data =
        header + localHeaderBytes + *bytes.read<uint16_t>(header + 26) + *bytes.read<uint16_t>(header + 28);
    if (!bytes.contains(data, info.compressedSize)) {
        return std::nullopt;
    }
    return data;
}

std::optional<uint32_t> compressionOf(uint16_t method) {
    switch (method) {
    case 0:
        return FileSystemZipInfo::Stored;
    case 8:
        return FileSystemZipInfo::Deflate;
    case 93:
        return FileSystemZipInfo::Zstd;
    default:
        return std::nullopt;
    }
}

// Decompresses in a single call and succeeds only when the stream ends with exactly
// destinationSize bytes written; on failure the destination may be partly filled.
bool inflateRaw(const uint8_t* source, uint64_t sourceSize, uint8_t* destination, uint64_t destinationSize) {
    z_stream stream = {};
    // Negative window bits select a bare deflate stream, as zip entries have no zlib header or
    // checksum around them.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(source);
    // Both sizes are narrowed to uInt, so they must fit it; index() admits no entry above
    // MaxEntrySize.
    stream.avail_in = uInt(sourceSize);
    stream.next_out = destination;
    stream.avail_out = uInt(destinationSize);
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = result == Z_STREAM_END && stream.total_out == destinationSize;
    inflateEnd(&stream);
    return complete;
}

// The name with '.' and empty components dropped and '..' applied; none
// when it climbs above the pack's root or starts at the archive's root.
std::optional<std::string> canonicalName(const std::string& name) {
    // An absolute name is refused here because the loop would drop the empty component before its
    // slash and accept the rest.
    if (name.empty() || name.front() == '/') {
        return std::nullopt;
    }
    std::vector<std::string> components;
    size_t start = 0;
    // For "a/./b//../c" the components become a, then a b, then a, then a c, giving "a/c"; "../x"
    // finds nothing to remove and fails. The last component sets start to size + 1, which ends the
    // loop.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, slash - start);
        if (component == "..") {
            if (components.empty()) {
                return std::nullopt;
            }
            components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = slash + 1;
    }
    std::string canonical;
    for (const std::string& component : components) {
        canonical += (canonical.empty() ? "" : "/") + component;
    }
    return canonical.empty() ? std::nullopt : std::optional<std::string>(canonical);
}

// Walks the entry map in its unspecified hash order and yields names only. It holds a bare map
// position, so the map must outlive it and must not change meanwhile.
class FileSystemZipIterator : public FileSystemIteratorImplementation {
public:
    using Position = std::unordered_map<std::string, FileSystemZipInfo>::const_iterator;

    explicit FileSystemZipIterator(Position position_) : position(position_) {}
    const std::string& value() override { return position->first; }
    void increment() override { ++position; }
    bool compare(const FileSystemIteratorImplementation* other) const override {
        // An iterator of another type, or null, compares unequal; two of this type must come from
        // the same map.
        const auto* zip = dynamic_cast<const FileSystemZipIterator*>(other);
        return zip != nullptr && zip->position == position;
    }

private:
    Position position;
};

} // namespace

struct FileSystemZip::Implementation {
    std::unordered_map<std::string, FileSystemZipInfo> entries;
    std::shared_ptr<FileSystemZipIterator> endIterator;
    MappedFile mappedFile;
    // Empty, or ending in '/', so that "packs/a.dds" does not match "pack/".
    std::string basePath;
    bool open = false;

    Bytes bytes() const { return {mappedFile.data(), mappedFile.size()}; }
    bool index(const std::filesystem::path& archivePath);
};

// Returns false when the directory itself cannot be read; an entry that is unusable on its own is
// skipped and the walk goes on.
bool FileSystemZip::Implementation::index(const std::filesystem::path& archivePath) {
    const Bytes archive = bytes();
    const std::optional<CentralDirectory> directory = readCentralDirectory(archive);
    if (!directory) {
        return false;
    }
    uint64_t at = directory->offset;
    const uint64_t directoryEnd = directory->offset + directory->size;
    // The count comes from the archive, but each round moves at least 46 bytes or returns, so the
    // directory's size bounds the loop.
    for (uint64_t i = 0; i < directory->entries; i++) {
        // A header that does not fit in the central directory ends the
        // archive: its descriptions cannot be read.
        if (at + centralHeaderBytes > directoryEnd || archive.read<uint32_t>(at) != centralHeaderSignature) {
            return false;
        }
        const uint16_t method = *archive.read<uint16_t>(at + 10);
        FileSystemZipInfo info;
        info.crc32 = *archive.read<uint32_t>(at + 16);
        info.compressedSize = *archive.read<uint32_t>(at + 20);
        info.uncompressedSize = *archive.read<uint32_t>(at + 24);
        const uint16_t nameBytes = *archive.read<uint16_t>(at + 28);
        const uint16_t extraBytes = *archive.read<uint16_t>(at + 30);
        const uint16_t commentBytes = *archive.read<uint16_t>(at + 32);
        const uint32_t attributes = *archive.read<uint32_t>(at + 38);
        info.localHeaderOffset = *archive.read<uint32_t>(at + 42);
        const uint64_t name = at + centralHeaderBytes;
        const uint64_t next = name + nameBytes + extraBytes + commentBytes;
        // The range test must come first, because applyZip64Extra() dereferences its reads without
        // testing them.
        if (next > directoryEnd || !applyZip64Extra(archive, name + nameBytes, extraBytes, info)) {
            return false;
        }
        // Moves on before the entry is judged, so every continue below goes to the next header.
        at = next;

        std::string entryName(reinterpret_cast<const char*>(archive.at(name)), nameBytes);
        if ((!entryName.empty() && entryName.back() == '/') || (attributes & dosDirectoryAttribute)) {
            continue;
        }
        // Comes before the prefix test, so "pack\a.dds" also matches the base path "pack/".
        std::replace(entryName.begin(), entryName.end(), '\\', '/');
        if (!basePath.empty()) {
            if (entryName.compare(0, basePath.size(), basePath) != 0) {
                continue;
            }
            entryName.erase(0, basePath.size());
        }
        const std::optional<uint32_t> compression = compressionOf(method);
        if (!compression) {
            continue;
        }
        // A name that climbs out of the pack's folder names no file of the
        // pack; one spelled with '.' components is kept under its plain form.
        const std::optional<std::string> canonical = canonicalName(entryName);
        if (!canonical) {
            std::fprintf(stderr, "[textures] The entry %s of %s lies outside the pack; it is skipped.\n",
                         entryName.c_str(), archivePath.string().c_str());
            continue;
        }
        entryName = *canonical;
        info.compression = *compression;
        // load() copies uncompressedSize bytes of stored data while dataOffset() checks
        // compressedSize, so the two must be equal for the copy to stay inside the file.
        const bool sizesAgree =
            info.compression != FileSystemZipInfo::Stored || info.compressedSize == info.uncompressedSize;
        if (!sizesAgree || info.uncompressedSize > MaxEntrySize || info.compressedSize > MaxEntrySize ||
            !dataOffset(archive, info)) {
            std::fprintf(stderr, "[textures] The entry %s of %s is damaged; it is skipped.\n", entryName.c_str(),
                         archivePath.string().c_str());
            continue;
        }
        // When two entries reduce to the same name, such as "a/./b" and "a/b", the later one wins.
        entries.insert_or_assign(std::move(entryName), info);
    }
    return true;
}

FileSystemZip::FileSystemZip(const std::filesystem::path& archivePath, const std::string& basePath)
    : impl(std::make_unique<Implementation>()) {
    impl->entries.max_load_factor(1.0f);
    if (impl->mappedFile.open(archivePath)) {
        impl->basePath = basePath.empty() ? std::string() : basePath + "/";
        impl->open = impl->index(archivePath);
    }
    // Taken after indexing because inserting can rehash the map and invalidate its iterators; also
    // made on failure, so end() has something to return.
    impl->endIterator = std::make_shared<FileSystemZipIterator>(impl->entries.cend());
}

FileSystemZip::~FileSystemZip() = default;

std::unique_ptr<FileSystemZip> FileSystemZip::create(const std::filesystem::path& archivePath,
                                                     const std::string& basePath) {
    auto fileSystem = std::make_unique<FileSystemZip>(archivePath, basePath);
    if (!fileSystem->isOpen()) {
        return nullptr;
    }
    return fileSystem;
}

bool FileSystemZip::isOpen() const { return impl->open; }

FileSystem::Iterator FileSystemZip::begin() const {
    return Iterator(std::make_shared<FileSystemZipIterator>(impl->entries.cbegin()));
}

FileSystem::Iterator FileSystemZip::end() const { return Iterator(impl->endIterator); }

// Expects a canonical name, as the map holds no other spelling. The buffer may be larger than the
// file; at most uncompressedSize bytes are filled.
bool FileSystemZip::load(const std::string& name, uint8_t* destination, size_t destinationSize) const {
    const auto entry = impl->entries.find(name);
    if (entry == impl->entries.end() || destinationSize < entry->second.uncompressedSize) {
        return false;
    }
    const FileSystemZipInfo& info = entry->second;
    const Bytes archive = impl->bytes();
    // The map keeps the local header's offset, not the data's, so the data is located again for
    // each load.
    const std::optional<uint64_t> data = dataOffset(archive, info);
    if (!data) {
        return false;
    }
    const uint8_t* source = archive.at(*data);
    switch (info.compression) {
    case FileSystemZipInfo::Stored:
        std::copy_n(source, info.uncompressedSize, destination);
        return true;
    case FileSystemZipInfo::Deflate:
        return inflateRaw(source, info.compressedSize, destination, info.uncompressedSize);
    case FileSystemZipInfo::Zstd: {
        const size_t produced = ZSTD_decompress(destination, info.uncompressedSize, source, info.compressedSize);
        return !ZSTD_isError(produced) && produced == info.uncompressedSize;
    }
    default:
        return false;
    }
}

// A missing file and an empty one both give 0; exists() tells them apart.
size_t FileSystemZip::getSize(const std::string& name) const {
    const auto entry = impl->entries.find(name);
    return entry != impl->entries.end() ? size_t(entry->second.uncompressedSize) : 0;
}

bool FileSystemZip::exists(const std::string& name) const { return impl->entries.contains(name); }

// Turns a path with backslashes or dot components into the key load() expects, such as "a\.\b.dds"
// into "a/b.dds". Gives an empty string when the archive has no such file; no key is empty, so the
// result is unambiguous.
std::string FileSystemZip::makeCanonical(const std::string& path) const {
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::optional<std::string> canonical = canonicalName(name);
    return canonical && impl->entries.contains(*canonical) ? *canonical : std::string();
}

} // namespace Lantern
