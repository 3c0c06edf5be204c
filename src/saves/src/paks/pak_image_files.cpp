#include "pak_store.hpp"

#include <dideve/file_read.hpp>
#include <dideve/files.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

namespace quarn::pak {

// A FIFO or device under the pak's name is refused without waiting on it.
bool read_image(const fs::path& path, std::vector<uint8_t>& out) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, pakimg::image_size, bytes) != dideve::FileReadResult::Read ||
        bytes.size() != pakimg::image_size)
        return false;
    out = std::move(bytes);
    return true;
}

// The bytes reach the disk through the handle that wrote them before the
// temporary file takes the target's name, so a reader (or a crash) sees the
// old file or the whole new one.
bool write_image(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    if (!dideve::write_new_file(temporary, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                true))
        return false;
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        fs::rename(temporary, path, error);
        if (!error)
            return true;
        if (attempt == 10)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fs::remove(temporary, error);
    return false;
}

} // namespace quarn::pak
