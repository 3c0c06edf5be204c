// A whole file mapped read-only into memory for the object's life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Lantern {

class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Prints the failing step and returns false when the file cannot be
    // opened, sized or mapped (an empty file cannot be mapped).
    bool open(const std::filesystem::path& path);
    bool isOpen() const;
    size_t size() const { return fileSize; }

#if defined(_WIN32)
    const uint8_t* data() const { return static_cast<const uint8_t*>(fileView); }

private:
    void* fileHandle = nullptr;
    void* mappingHandle = nullptr;
    const void* fileView = nullptr;
    uint64_t fileSize = 0;
#else
    const uint8_t* data() const { return static_cast<const uint8_t*>(mapping); }

private:
    int descriptor = -1;
    void* mapping = nullptr;
    size_t fileSize = 0;
#endif
};

} // namespace Lantern
