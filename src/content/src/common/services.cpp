#include <content/services.hpp>

#include <mutex>

namespace quarn {
namespace {

void no_text(const std::string&) {}
dideve::config::Config* no_config() { return nullptr; }

constexpr ContentServices inert{no_text, no_text, no_config};

template <typename Function>
void fill(Function& entry, Function fallback) {
    if (entry == nullptr)
        entry = fallback;
}

// Plain values with trivial destructors: detached workers may read the table
// while the process ends.
std::mutex table_mutex;
ContentServices table = inert;

} // namespace

void set_content_services(const ContentServices& services) {
    ContentServices complete = services;
    fill(complete.post_notice, inert.post_notice);
    fill(complete.post_status, inert.post_status);
    fill(complete.season_config, inert.season_config);
    std::lock_guard lock(table_mutex);
    table = complete;
}

ContentServices content_services() {
    std::lock_guard lock(table_mutex);
    return table;
}

} // namespace quarn
