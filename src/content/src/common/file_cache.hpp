// What a small file says, read again only when the file changed: helpers
// that answer per call (headshot workers ask once per player) would
// otherwise read and parse it every time.
#pragma once

#include "pak_files.hpp"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace quarn {

template <typename Value>
class FileCache {
public:
    // `reader` turns the file's text into the value; a missing file reads as
    // empty text.
    using Reader = Value (*)(std::string_view text);
    explicit FileCache(Reader reader) : reader_(reader) {}

    Value get(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        std::error_code error;
        const auto now = std::filesystem::file_time_type::clock::now();
        const uintmax_t size = std::filesystem::file_size(path, error);
        const auto written = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
        if (error) {
            known_ = false;
            return reader_(std::string());
        }
        // File times advance in coarse steps, so a file rewritten within one
        // step with the same size would look unchanged: one that was still
        // young when it was read is read again.
        if (known_ && path == path_ && size == size_ && written == written_ && written + settle_time < read_at_)
            return value_;
        value_ = reader_(read_file(path));
        known_ = true;
        path_ = path;
        size_ = size;
        written_ = written;
        read_at_ = now;
        return value_;
    }

private:
    static constexpr auto settle_time = std::chrono::seconds(2);

    Reader reader_;
    std::mutex mutex_;
    bool known_ = false;
    std::filesystem::path path_;
    uintmax_t size_ = 0;
    std::filesystem::file_time_type written_;
    std::filesystem::file_time_type read_at_;
    Value value_{};
};

} // namespace quarn
