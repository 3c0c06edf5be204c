/*
 * Carries messages from the code that posts them to the code that takes them. Notices merge into
 * one text that is taken whole, while statuses queue and leave one at a time, oldest first. One
 * mutex guards both; the hold request is a separate atomic, set only after its status is queued.
 */
#include <quarn/notices.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// A newer status replaces those not yet taken, but results that name a
// file wait in the order they came, each for its own toast. A burst keeps
// only the newest few.
constexpr size_t most_pending_statuses = 8;

std::mutex notice_mutex;
std::string pending_notice;
std::deque<std::string> pending_statuses;
std::string last_status;
uint32_t status_serial = 0;

} // namespace

// The latest hold request not yet taken: 1 holds, 2 releases, 3 withdraws, 0 is none. A later
// request overwrites an earlier one.
std::atomic<int> quarn::hold_pending{0};

// The same message posted twice before the user saw it shows once.
void quarn::post_notice(const std::string& text) {
    std::fprintf(stderr, "[notice] %s\n", text.c_str());
    std::lock_guard lock(notice_mutex);
    // The search is for a substring, so a text contained in a longer pending notice is dropped
    // too.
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
    // An equal text is spared here, so a repeated status keeps its place in the queue.
    std::erase_if(pending_statuses,
                  [&](const std::string& pending) { return pending != text && !names_a_file(pending); });
    if (std::find(pending_statuses.begin(), pending_statuses.end(), text) == pending_statuses.end())
        pending_statuses.push_back(text);
    if (pending_statuses.size() > most_pending_statuses)
        pending_statuses.pop_front();
    last_status = text;
    // Rises for a repeated text too, which lets a reader tell a new post from an old one.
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
    if (pending_statuses.empty())
        return {};
    std::string text = std::move(pending_statuses.front());
    pending_statuses.pop_front();
    return text;
}

bool quarn::ends_in_file_name(const std::string& text) {
    const size_t dot = text.rfind('.');
    // "Saved roster.json" passes with "json"; "Done." has nothing after the dot, and "version
    // 1.25" fails below for want of a letter.
    if (dot == std::string::npos || dot == 0 || text[dot - 1] == ' ' || text.size() - dot - 1 > 5)
        return false;
    const std::string extension = text.substr(dot + 1);
    const auto alphanumeric = [](unsigned char c) { return std::isalnum(c) != 0; };
    const auto letter = [](unsigned char c) { return std::isalpha(c) != 0; };
    return !extension.empty() && std::all_of(extension.begin(), extension.end(), alphanumeric) &&
           std::any_of(extension.begin(), extension.end(), letter);
}

bool quarn::names_a_file(const std::string& text) {
    return text.find_first_of("/\\") != std::string::npos || ends_in_file_name(text);
}
