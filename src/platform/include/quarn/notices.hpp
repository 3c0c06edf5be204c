// Two mailboxes any thread may post to; the UI tick empties them: the
// notice (a message the user must read) and the status line (a toast).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace quarn {

void post_notice(const std::string& text);
std::string take_notice();

void post_status(const std::string& text);
void post_status_held(const std::string& text);
void release_status();
// The held text is no longer so: its toast leaves the screen at once.
void withdraw_status();
// 0 nothing asked, 1 hold the toast, 2 release it, 3 withdraw it; reset by
// taking.
int take_status_hold();
uint32_t latest_status(std::string& text);
// The oldest status not yet taken, empty when none waits.
std::string take_status();

// Whether the text ends in a file's name: a dot after a word and up to five
// letters and digits, one of them a letter.
bool ends_in_file_name(const std::string& text);
// Whether a status is a result that names a file or a folder, which the
// player may want to find again: such a status waits its turn, where any
// other gives way to the next.
bool names_a_file(const std::string& text);

extern std::atomic<int> hold_pending;

} // namespace quarn
