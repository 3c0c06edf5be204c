/*
 * Holds one failure hook in an atomic; each report loads it once, so the pointer tested is the one
 * called.
 */
#include "file_browser_failed.hpp"

#include <atomic>

namespace quarn {
namespace {

std::atomic<void (*)(const std::filesystem::path&)> failure_hook{nullptr};

} // namespace

void set_file_browser_failed(void (*failed)(const std::filesystem::path& path)) { failure_hook = failed; }

void report_file_browser_failed(const std::filesystem::path& path) {
    if (const auto failed = failure_hook.load())
        failed(path);
}

} // namespace quarn
