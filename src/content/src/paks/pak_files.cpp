#include "pak_files.hpp"

#include <content/season_pak.hpp>

#include <dideve/file_read.hpp>
#include <dideve/files.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace quarn {

// One byte past the limit tells a file that is too long. A FIFO placed
// under a pack's name must not hold the thread that looks at it.
std::string read_file(const fs::path& path) {
    std::string bytes = dideve::read_regular_file_start(path, whole_file_limit + 1);
    if (bytes.size() > whole_file_limit)
        bytes.clear();
    return bytes;
}

std::string read_file_capped(const fs::path& path, size_t limit) {
    return dideve::read_regular_file_start(path, limit + 1);
}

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
