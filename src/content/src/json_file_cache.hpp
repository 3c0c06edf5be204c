// A JSON file read again only when it changed: helpers that answer per call
// (headshot workers ask once per player) would otherwise parse it every time.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <mutex>

namespace quarn {

class JsonFileCache {
public:
    // The file parsed, or null when it is missing or not JSON.
    nlohmann::json get(const std::filesystem::path& path);

private:
    std::mutex mutex_;
    bool known_ = false;
    std::filesystem::path path_;
    uintmax_t size_ = 0;
    std::filesystem::file_time_type written_;
    std::filesystem::file_time_type read_at_;
    nlohmann::json value_;
};

} // namespace quarn
