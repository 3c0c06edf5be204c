#include "pak_store.hpp"

#include <dideve/host_io.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

namespace quarn::pak {

bool read_image(const fs::path& path, std::vector<uint8_t>& out) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size != pakimg::image_size)
        return false;
    std::FILE* file = dideve::host_io::open_stream(path, "rb");
    if (file == nullptr)
        return false;
    out.assign(pakimg::image_size, 0);
    const size_t read = std::fread(out.data(), 1, out.size(), file);
    std::fclose(file);
    return read == pakimg::image_size;
}

// The bytes reach the disk through the handle that wrote them before the
// temporary file takes the target's name, so a reader (or a crash) sees the
// old file or the whole new one.
bool write_image(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    std::FILE* file = dideve::host_io::open_stream(temporary, "wb");
    if (file == nullptr)
        return false;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const bool flushed = std::fflush(file) == 0 && dideve::host_io::sync(dideve::host_io::descriptor_of(file));
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!closed || !flushed || written != bytes.size()) {
        fs::remove(temporary, error);
        return false;
    }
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
