/*
 * Replaces a file in one step and reads small files back. The new bytes go to a temporary file
 * beside the target, which is renamed over it only after the write, sync and close have all
 * succeeded, so a failure before then leaves the old file as it was.
 */
#include "replace_file.hpp"

#include <dideve/file_read.hpp>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quarn {

bool write_all(int descriptor, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(descriptor, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since trying again without progress could loop for ever.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool replace_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    // Without the sync a crash soon after the rename can leave the new name
    // on an empty file.
    const bool written = write_all(descriptor, bytes.data(), bytes.size()) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A failed read and an empty file both come back as an empty vector, so callers cannot tell them
// apart.
std::vector<uint8_t> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, limit, bytes) != dideve::FileReadResult::Read)
        bytes.clear();
    return bytes;
}

} // namespace quarn
