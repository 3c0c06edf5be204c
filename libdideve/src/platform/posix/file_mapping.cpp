/*
 * Maps a file privately at the start of a larger anonymous reservation, so that the memory behind
 * the file's pages can be written too. The reservation is made first and the file is then placed
 * over its beginning. Each failure path releases what was acquired before it and returns an empty
 * FileMapping.
 */
#include "platform/file_mapping.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dideve::platform {

namespace {

// Cuts the text at 159 characters. A format with one %s may leave `second` null, because printf
// ignores surplus arguments.
std::string format_reason(const char* format, const char* first, const char* second = nullptr) {
    // Reasons end up in one log line, so they are kept short.
    char text[160];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}

} // namespace

std::size_t page_size() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

FileMapping map_file_copy_on_write(const std::filesystem::path& path, std::size_t minimum_reservation,
                                   std::string& failure_reason) {
    // Non-blocking, so that a FIFO under the ROM's name does not wait for a
    // writer; only a regular file can be mapped.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failure_reason = format_reason("can't open %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    struct stat status {};
    // An empty file is turned away here, as mmap refuses a length of zero.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        failure_reason = format_reason("can't open %s: %s", path.c_str(), "empty or unreadable");
        ::close(fd);
        return {};
    }
    const std::size_t file_size = static_cast<std::size_t>(status.st_size);
    const std::size_t page = page_size();
    // With 4096-byte pages, a 5000-byte file rounds to 8192 and reserves 16384, unless the minimum
    // is larger.
    const std::size_t rounded = (file_size + page - 1) / page * page;
    const std::size_t reserved = rounded * 2 > minimum_reservation ? rounded * 2 : minimum_reservation;

    void* reservation =
        ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reservation == MAP_FAILED) {
        failure_reason = format_reason("mmap failed: %s", std::strerror(errno));
        ::close(fd);
        return {};
    }
    // MAP_FIXED replaces the reservation's first pages in place, so the address stays the same and
    // the pages after them remain anonymous memory. The mapping outlives the descriptor, which can
    // be closed afterwards.
    void* mapped = ::mmap(reservation, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
    if (mapped == MAP_FAILED) {
        failure_reason = format_reason("mmap failed: %s", std::strerror(errno));
        ::munmap(reservation, reserved);
        ::close(fd);
        return {};
    }
    ::close(fd);
    return {static_cast<uint8_t*>(mapped), file_size, reserved};
}

// One munmap over the whole reservation covers both the file's pages and the anonymous rest.
void release_mapping(const FileMapping& mapping) {
    if (mapping.base != nullptr) {
        ::munmap(mapping.base, mapping.reserved_size);
    }
}

} // namespace dideve::platform
