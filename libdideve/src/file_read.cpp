#include <dideve/file_read.hpp>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

int dideve::open_regular_file(const fs::path& path) {
    // Non-blocking, or opening a FIFO would wait for a writer that may never
    // come; the flag is dropped again once the file is known to be regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

dideve::FileReadResult dideve::read_regular_file(const fs::path& path, std::size_t max_size,
                                                 std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = open_regular_file(path);
    if (fd < 0) {
        return FileReadResult::Unreadable;
    }
    struct stat status {};
    ::fstat(fd, &status);
    const auto expected = static_cast<uint64_t>(status.st_size);
    if (expected > max_size) {
        ::close(fd);
        return FileReadResult::TooLarge;
    }
    // The size is only a hint: the file may change while it is read, and some
    // files report none. Reading stops one byte past the limit.
    std::vector<uint8_t> content(static_cast<std::size_t>(expected) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            if (used > max_size) {
                ::close(fd);
                return FileReadResult::TooLarge;
            }
            content.resize(std::min(max_size + 1, used * 2));
        }
        const ssize_t count = ::read(fd, content.data() + used, content.size() - used);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            return FileReadResult::Unreadable;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    ::close(fd);
    content.resize(used);
    bytes = std::move(content);
    return FileReadResult::Read;
}
