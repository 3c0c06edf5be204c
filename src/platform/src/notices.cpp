#include <quarn/notices.hpp>

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex notice_mutex;
std::string pending_notice;
std::string pending_status;
std::string last_status;
uint32_t status_serial = 0;

} // namespace

std::atomic<int> quarn::hold_pending{0};

// The same message posted twice before the user saw it shows once.
void quarn::post_notice(const std::string& text) {
    std::fprintf(stderr, "[notice] %s\n", text.c_str());
    std::lock_guard lock(notice_mutex);
    if (text.empty() || pending_notice.find(text) != std::string::npos) {
        return;
    }
    pending_notice = pending_notice.empty() ? text : pending_notice + "\n\n" + text;
}

std::string quarn::take_notice() {
    std::lock_guard lock(notice_mutex);
    return std::exchange(pending_notice, {});
}

void quarn::post_status(const std::string& text) {
    std::fprintf(stderr, "[status] %s\n", text.c_str());
    std::lock_guard lock(notice_mutex);
    pending_status = text;
    last_status = text;
    ++status_serial;
}

void quarn::post_status_held(const std::string& text) {
    post_status(text);
    hold_pending = 1;
}

void quarn::release_status() { hold_pending = 2; }

void quarn::withdraw_status() { hold_pending = 3; }

int quarn::take_status_hold() { return hold_pending.exchange(0); }

uint32_t quarn::latest_status(std::string& text) {
    std::lock_guard lock(notice_mutex);
    text = last_status;
    return status_serial;
}

std::string quarn::take_status() {
    std::lock_guard lock(notice_mutex);
    return std::exchange(pending_status, {});
}
