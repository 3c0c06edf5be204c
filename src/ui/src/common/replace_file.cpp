/*
 * Output goes through a synced sibling file and a rename, and input is all or nothing.
 * replace_file builds on write_all, and its promise rests on the order write, sync, close, rename.
 */
#include "replace_file.hpp"

#include <dideve/file_read.hpp>
#include <dideve/host_io.hpp>

#include <cerrno>
#include <system_error>

namespace quarn {

bool write_all(int descriptor, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const long long written = dideve::host_io::write(descriptor, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, since retrying without progress could loop forever.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool replace_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    namespace host_io = dideve::host_io;
    const int descriptor = host_io::open(temporary, host_io::write_only | host_io::create | host_io::truncate);
    if (descriptor < 0)
        return false;
    // Without the sync a crash soon after the rename can leave the new name
    // on an empty file.
    const bool written = write_all(descriptor, bytes.data(), bytes.size()) && host_io::sync(descriptor);
    // The close runs even after a failed write, so the descriptor is not leaked.
    const bool closed = host_io::close(descriptor) == 0;
    std::error_code error;
    if (written && closed)
        std::filesystem::rename(temporary, path, error);
    // Here error still holds the rename's result; the removal below reuses the variable only after
    // this test.
    if (!written || !closed || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::vector<uint8_t> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, limit, bytes) != dideve::FileReadResult::Read)
        bytes.clear();
    return bytes;
}

} // namespace quarn
