#include "export_file.hpp"

#include <dideve/files.hpp>
#include <dideve/host_io.hpp>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quarn::cart {
namespace {

namespace host_io = dideve::host_io;

std::string failure(const std::filesystem::path& path, int error) {
    return "couldn't write " + path.string() + " (" + std::strerror(error) + ")";
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const long long written = host_io::write(fd, bytes.data(), bytes.size());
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
    std::error_code removed;
    std::filesystem::remove(part, removed);
    const int fd = host_io::open(part, host_io::write_only | host_io::create | host_io::exclusive);
    if (fd < 0)
        return failure(path, errno);
    int error = 0;
    errno = 0;
    if (!write_all(fd, image))
        error = errno != 0 ? errno : EIO;
    else if (!host_io::sync(fd))
        error = errno;
    if (host_io::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        std::error_code renamed;
        std::filesystem::rename(part, path, renamed);
        error = renamed.value();
    }
    if (error != 0) {
        std::filesystem::remove(part, removed);
        return failure(path, error);
    }
    // The new name lasts once the folder's entry is on the disk too.
    dideve::sync_directory_of(path);
    return {};
}

} // namespace quarn::cart
