#include "pak_files.hpp"

#include <content/season_pak.hpp>

#include <dideve/file_read.hpp>
#include <dideve/files.hpp>
#include <dideve/host_io.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace quarn {

namespace {

// What the file's first `limit` + 1 bytes hold, or nothing for a file that
// is not a regular one: a FIFO placed under a pack's name must not hold the
// thread that looks at it.
std::string read_regular_prefix(const fs::path& path, size_t limit) {
    const int descriptor = dideve::open_regular_file(path);
    if (descriptor < 0)
        return {};
    std::string bytes;
    char block[65536];
    while (bytes.size() <= limit) {
        const long long count = dideve::host_io::read(descriptor, block, std::min(sizeof block, limit + 1 - bytes.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        bytes.append(block, static_cast<size_t>(count));
    }
    dideve::host_io::close(descriptor);
    return bytes;
}

} // namespace

std::string read_file(const fs::path& path) {
    std::string bytes = read_regular_prefix(path, whole_file_limit);
    if (bytes.size() > whole_file_limit)
        bytes.clear();
    return bytes;
}

std::string read_file_capped(const fs::path& path, size_t limit) { return read_regular_prefix(path, limit); }

bool write_file(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::path part = path;
    part += ".part";
    if (!dideve::write_new_file(part, bytes, false))
        return false;
    fs::rename(part, path, error);
    return !error;
}

// Any source will do for a temporary name; the default one exists on every
// platform (Windows has no device file to name).
std::string random_tag() {
    std::random_device source;
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(source()));
    return tag;
}

std::string trimmed(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f'; });
    return kept;
}

bool file_exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool is_sha256_hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace quarn
