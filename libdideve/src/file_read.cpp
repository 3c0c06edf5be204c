/*
 * Reads whole files, or just their start, into memory through descriptors that must belong to
 * regular files. Both readers retry a read interrupted by a signal and close the descriptor on
 * every way out.
 */
#include <dideve/file_read.hpp>
#include <dideve/host_io.hpp>

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;

// On success the caller owns the descriptor and must close it. Directories, FIFOs and devices give
// -1, like a file that cannot be opened.
int dideve::open_regular_file(const fs::path& path) {
    // Without waiting, or opening a FIFO would wait for a writer that may
    // never come.
    const int fd = host_io::open(path, host_io::read_only | host_io::no_wait);
    if (fd < 0) {
        return -1;
    }
    host_io::Status status;
    if (!host_io::status(fd, status) || !status.regular) {
        host_io::close(fd);
        return -1;
    }
    return fd;
}

dideve::FileReadResult dideve::read_regular_file(const fs::path& path, std::size_t max_size,
                                                 std::vector<uint8_t>& bytes) {
    // Filled again only on success, so a failed read leaves it empty.
    bytes.clear();
    const int fd = open_regular_file(path);
    if (fd < 0) {
        return FileReadResult::Unreadable;
    }
    host_io::Status status;
    host_io::status(fd, status);
    const auto expected = status.size;
    if (expected > max_size) {
        host_io::close(fd);
        return FileReadResult::TooLarge;
    }
    // The size is only a hint: the file may change while it is read, and some
    // files report none. Reading stops one byte past the limit.
    std::vector<uint8_t> content(static_cast<std::size_t>(expected) + 1);
    std::size_t used = 0;
    for (;;) {
        // The spare byte lets a file of the reported size reach its end without growing the
        // buffer. With a reported size of 0 and a limit of 10, the buffer grows 1, 2, 4, 8, 11,
        // and an eleventh byte means TooLarge.
        if (used == content.size()) {
            if (used > max_size) {
                host_io::close(fd);
                return FileReadResult::TooLarge;
            }
            content.resize(std::min(max_size + 1, used * 2));
        }
        const long long count = host_io::read(fd, content.data() + used, content.size() - used);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            host_io::close(fd);
            return FileReadResult::Unreadable;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    host_io::close(fd);
    content.resize(used);
    bytes = std::move(content);
    return FileReadResult::Read;
}

// Returns at most count bytes. A read error ends it like the end of the file, keeping what was
// read; an empty result can also mean the file did not open.
std::string dideve::read_regular_file_start(const fs::path& path, std::size_t count) {
    const int fd = open_regular_file(path);
    if (fd < 0) {
        return {};
    }
    std::string bytes;
    char block[65536];
    while (bytes.size() < count) {
        // For a count of 100000, a full first block of 65536 leaves at most 34464 to ask for.
        const long long got = host_io::read(fd, block, std::min(sizeof block, count - bytes.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    host_io::close(fd);
    return bytes;
}
