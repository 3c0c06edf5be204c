/*
 * Maps a whole file read-only through three resources built on each other: file handle, mapping
 * object and view. The object owns all three until it is destroyed. When a step of open fails, the
 * earlier ones are closed and their members set back to null, so the destructor does not release
 * them twice. The constructor drops open's result, which leaves isOpen as the check.
 */
#include "lantern/filesystem/lantern_mapped_file.hpp"

#include <windows.h>

#include <cstdio>

namespace Lantern {

MappedFile::MappedFile(const std::filesystem::path& path) { open(path); }

MappedFile::~MappedFile() {
    // Released in the reverse order of their creation, each only if it was obtained.
    if (fileView != nullptr) {
        UnmapViewOfFile(fileView);
    }
    if (mappingHandle != nullptr) {
        CloseHandle(mappingHandle);
    }
    if (fileHandle != nullptr) {
        CloseHandle(fileHandle);
    }
}

// Windows refuses to map a file of size 0, so an empty file fails at the
// mapping step and the object stays closed.
bool MappedFile::open(const std::filesystem::path& path) {
    // FILE_SHARE_READ lets others read the file meanwhile, but attempts to open it for writing
    // fail while the handle is held.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "CreateFileW for %s failed with error %lu.\n",
                     reinterpret_cast<const char*>(path.u8string().c_str()), GetLastError());
        return false;
    }
    fileHandle = file;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        std::fprintf(stderr, "GetFileSizeEx failed with error %lu.\n", GetLastError());
        CloseHandle(file);
        fileHandle = nullptr;
        return false;
    }
    fileSize = static_cast<uint64_t>(size.QuadPart);
    // A maximum size of 0 in both halves means the file's current size.
    mappingHandle = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mappingHandle == nullptr) {
        std::fprintf(stderr, "CreateFileMappingW failed with error %lu.\n", GetLastError());
        CloseHandle(file);
        fileHandle = nullptr;
        fileSize = 0;
        return false;
    }
    fileView = MapViewOfFile(mappingHandle, FILE_MAP_READ, 0, 0, 0);
    if (fileView == nullptr) {
        std::fprintf(stderr, "MapViewOfFile failed with error %lu.\n", GetLastError());
        CloseHandle(mappingHandle);
        CloseHandle(file);
        mappingHandle = nullptr;
        fileHandle = nullptr;
        fileSize = 0;
        return false;
    }
    return true;
}

bool MappedFile::isOpen() const { return fileView != nullptr; }

} // namespace Lantern
