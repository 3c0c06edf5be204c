#include "export_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace quarn::cart {
namespace {

std::string failure(const std::filesystem::path& path, int error) {
    return "couldn't write " + path.string() + " (" + std::strerror(error) + ")";
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string write_image_file(const std::filesystem::path& path, std::span<const uint8_t> image) {
    std::filesystem::path part = path;
    part += ".part";
    // A part file left by an export that was killed is ours to replace; it is
    // then created anew, so that no other link to it is written through.
    ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(path, errno);
    int error = 0;
    errno = 0;
    if (!write_all(fd, image))
        error = errno != 0 ? errno : EIO;
    else if (::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(part.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(part.c_str());
        return failure(path, error);
    }
    // The new name lasts once the folder's entry is on the disk too.
    if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace quarn::cart
