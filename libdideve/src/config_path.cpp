/*
 * Holds one process-wide folder path behind a mutex; the getter returns a copy, which stays usable
 * after the lock is released.
 */
#include <dideve/config_path.hpp>

#include <mutex>

namespace {

std::mutex config_path_mutex;
std::filesystem::path config_path;

} // namespace

void dideve::register_config_path(std::filesystem::path path) {
    std::lock_guard lock(config_path_mutex);
    config_path = std::move(path);
}

std::filesystem::path dideve::get_config_path() {
    std::lock_guard lock(config_path_mutex);
    return config_path;
}
