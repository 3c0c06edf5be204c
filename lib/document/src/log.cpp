/*
 * Passes warnings to an installed handler, or to stderr when there is none.
 */
#include "document/log.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace doc {

namespace {

std::mutex log_mutex;
LogHandler log_handler;

} // namespace

void set_log_handler(LogHandler handler) {
    std::lock_guard lock(log_mutex);
    log_handler = std::move(handler);
}

void log_warning(std::string_view message) {
    std::lock_guard lock(log_mutex);
    if (log_handler) {
        // Runs with the mutex held, so the handler must not log or replace itself.
        log_handler(message);
        return;
    }
    std::string line = "[document] " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace doc
