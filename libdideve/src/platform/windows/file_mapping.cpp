// The ROM's copy-on-write image on Windows: a private read-write copy in
// memory reserved for twice the file (as on other systems), read from the
// file once; writes never reach the file.
#include "platform/file_mapping.hpp"

#include <windows.h>

#include <cstdio>

namespace dideve::platform {

namespace {

// Cuts the text at 159 characters; `code` is an unsigned long to match both GetLastError and %lu.
std::string format_reason(const char* format, const char* first, unsigned long code) {
    // Reasons end up in one log line, so they are kept short.
    char text[160];
    std::snprintf(text, sizeof(text), format, first, code);
    return text;
}

} // namespace

std::size_t page_size() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

// Reads the whole file into committed memory before returning. Each failure path closes the file,
// frees the memory if it was allocated, and returns an empty FileMapping.
FileMapping map_file_copy_on_write(const std::filesystem::path& path, std::size_t minimum_reservation,
                                   std::string& failure_reason) {
    const std::string name = path.string();
    // Sharing for reading only keeps others from opening the file for writing while it is being
    // copied.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure_reason = format_reason("can't open %s: error %lu", name.c_str(), GetLastError());
        return {};
    }
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart <= 0) {
        // Built without an error code, since a wrong file type or a zero size is not a failed
        // system call.
        failure_reason = "can't open " + name + ": empty or unreadable";
        CloseHandle(file);
        return {};
    }
    const std::size_t file_size = static_cast<std::size_t>(size.QuadPart);
    const std::size_t page = page_size();
    // With 4096-byte pages, a 5000-byte file rounds to 8192 and reserves 16384, unless the minimum
    // is larger.
    const std::size_t rounded = (file_size + page - 1) / page * page;
    const std::size_t reserved = rounded * 2 > minimum_reservation ? rounded * 2 : minimum_reservation;

    // Committed pages start out as zeros, so everything past the file's last byte reads as zero.
    auto* base = static_cast<uint8_t*>(VirtualAlloc(nullptr, reserved, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (base == nullptr) {
        failure_reason = format_reason("VirtualAlloc failed for %s: error %lu", name.c_str(), GetLastError());
        CloseHandle(file);
        return {};
    }
    std::size_t done = 0;
    while (done < file_size) {
        // ReadFile takes a 32-bit count, so a 3 GiB file needs at least three reads of up to 1
        // GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(file_size - done, 1u << 30));
        DWORD read = 0;
        // A read of 0 bytes means the file ended early; without this check the loop would never
        // finish.
        if (!ReadFile(file, base + done, chunk, &read, nullptr) || read == 0) {
            failure_reason = format_reason("can't read %s: error %lu", name.c_str(), GetLastError());
            VirtualFree(base, 0, MEM_RELEASE);
            CloseHandle(file);
            return {};
        }
        done += read;
    }
    CloseHandle(file);
    return {base, file_size, reserved};
}

// MEM_RELEASE requires a size of 0 and frees the whole reservation, so reserved_size is not
// needed.
void release_mapping(const FileMapping& mapping) {
    if (mapping.base != nullptr) {
        VirtualFree(mapping.base, 0, MEM_RELEASE);
    }
}

} // namespace dideve::platform
