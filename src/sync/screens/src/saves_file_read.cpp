#include "saves_file_read.hpp"

#include <dideve/host_io.hpp>

namespace quarn::sync_screens {

namespace {

constexpr const char* unreadable = "That file couldn't be read.";
constexpr const char* too_large = "That file is too large to be a Velmor saves file.";

namespace host_io = dideve::host_io;

struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0)
            host_io::close(value);
    }
};

bool refuse(const char* sentence, savesync::Bytes& bytes, std::string& error) {
    bytes.clear();
    error = sentence;
    return false;
}

} // namespace

bool read_saves_file(const std::filesystem::path& path, savesync::Bytes& bytes, std::string& error) {
    // Opened without waiting, so that a pipe under the name can't hold the
    // screens; what was opened is then checked, not the name.
    const Descriptor file{host_io::open(path, host_io::read_only | host_io::no_wait)};
    host_io::Status info;
    if (file.value < 0 || !host_io::status(file.value, info) || !info.regular)
        return refuse(unreadable, bytes, error);
    if (info.size > saves_file_limit)
        return refuse(too_large, bytes, error);
    // A file that grows while it is read still stops past the limit.
    bytes.clear();
    bytes.reserve(static_cast<size_t>(info.size));
    uint8_t block[65536];
    while (bytes.size() <= saves_file_limit) {
        const long long got = host_io::read(file.value, block, sizeof(block));
        if (got < 0)
            return refuse(unreadable, bytes, error);
        if (got == 0)
            return true;
        bytes.insert(bytes.end(), block, block + got);
    }
    return refuse(too_large, bytes, error);
}

} // namespace quarn::sync_screens
