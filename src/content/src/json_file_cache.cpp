#include "json_file_cache.hpp"

#include "json_fields.hpp"
#include "pak_files.hpp"

namespace fs = std::filesystem;

namespace quarn {
namespace {

// File times advance in coarse steps: a file rewritten within one step keeps
// its time, and with the same size would look unchanged. A file that was
// younger than this when it was read is therefore read again.
constexpr auto settle_time = std::chrono::seconds(2);

} // namespace

nlohmann::json JsonFileCache::get(const fs::path& path) {
    std::lock_guard lock(mutex_);
    std::error_code error;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    const uintmax_t size = fs::file_size(path, error);
    const fs::file_time_type written = error ? fs::file_time_type() : fs::last_write_time(path, error);
    if (error) {
        known_ = false;
        return nullptr;
    }
    if (known_ && path == path_ && size == size_ && written == written_ && written_ + settle_time < read_at_)
        return value_;
    value_ = json_fields::parse_or_null(read_file(path));
    known_ = true;
    path_ = path;
    size_ = size;
    written_ = written;
    read_at_ = now;
    return value_;
}

} // namespace quarn
