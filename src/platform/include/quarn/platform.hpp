// The platform services: every operating-system service the shared code
// uses, declared once. Each platform build compiles its own bodies; a body
// with nothing to do on its platform does nothing and answers a neutral value
// (false, an empty path or string, 0), so the shared code builds unchanged.
// No function here throws or ends the process: failures come back as those
// neutral values, and the bodies log their own with a bracketed tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct sockaddr_in;

namespace quarn {

// Network. The calls block until the exchange ends, so they belong on worker
// threads; any number may run at once. Nothing is answered from a cache,
// TLS checks are the system's and never relaxed, and redirects are not
// followed.

// One GET with the "Tessaly" user agent, "Accept" when `accept` is not empty
// and "Authorization: Bearer <token>" when `token` is not empty; a token only
// travels over HTTPS or to this machine, and the call is refused otherwise.
// `status` receives the answer's status, 0 when none came. True only for
// status 200, with the whole body in `body`; after false `body` holds
// nothing useful. A body larger than 64 MiB is refused.
inline constexpr size_t http_body_limit = 64u * 1024u * 1024u;
bool http_get(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
              int& status);
// The same for callers that expect small answers: a body larger than
// `body_limit` is refused before more than that is kept.
bool http_get_limited(const std::string& url, const std::string& token, const std::string& accept, std::string& body,
                      int& status, size_t body_limit);
// One POST of `body` with that "Content-Type" and the same user agent. True
// for statuses 200 to 299; the answer's body is dropped.
bool http_post(const std::string& url, const std::string& content_type, const std::string& body, int& status);

// Every exchange has a deadline counted from its start: 15 s for a GET and
// 20 s for a POST, and one second more for each 256 KiB of answer that has
// arrived, so that a large download that keeps flowing can finish while a
// server that trickles its answer holds no caller longer. An exchange past
// its deadline ends as one that got no answer (false, status 0). Tests
// shorten the deadlines; any number of threads may read them.
struct HttpDeadlines {
    int get_ms = 15000;
    int post_ms = 20000;
};
void set_http_deadlines(const HttpDeadlines& deadlines);
HttpDeadlines http_deadlines();
// While stopped (the program is quitting), every exchange under way ends
// within a second and every new one fails at once.
void http_set_stopped(bool stopped);

namespace net {
// This device's IPv4 address on the local network in dotted form, empty when
// it has none. A link-local address (169.254.x.x) never qualifies; a wired
// or Wi-Fi interface is preferred over others.
std::string local_address();
// Connects the TCP socket to the address, waiting at most `limit_ms`: 0 when
// connected, ETIMEDOUT when nothing answered in time, ECONNREFUSED when
// refused, else the socket layer's error. The socket is left as blocking as
// it was.
int connect_within(int socket, const sockaddr_in& address, int limit_ms);
} // namespace net

// Secret store: small secrets of the user on this device. Keys are plain
// identifiers (lower-case letters, digits and "_"), refused otherwise; values
// are never logged. Any number of calls may run at once.

// True when the store holds `value` under `key`, replacing an earlier one.
bool secure_put(const std::string& key, const std::string& value);
// Clears `value`, then reads the value under `key`. True when a non-empty
// value was read; a missing key answers false and is not logged.
bool secure_get(const std::string& key, std::string& value);
// A missing key is fine.
void secure_erase(const std::string& key);
// The store's name as the user reads it in a sentence, or "none" when there
// is no store to use: callers then keep secrets in files of their own.
const char* secure_kind();

// Folders and the file browser. The folders are computed on every call;
// an empty path means that the platform has no such folder.

// Where exports and saved apps go; may not exist yet.
std::filesystem::path downloads_folder();
// Where Reset Data backups and saves exports go. QUARN_DOCUMENTS_DIR, when
// set and not empty, is the answer on every platform.
std::filesystem::path documents_folder();
// A folder the user fills from outside the app.
std::filesystem::path rom_drop_folder();
// The user's pictures, where screenshots go; may not exist yet.
std::filesystem::path pictures_folder();
// Shows a folder or opens a file in the system's file browser, and returns
// at once; callable from any thread.
void open_in_file_browser(const std::filesystem::path& path);
// Shows the folder that holds `file`.
void reveal_in_file_browser(const std::filesystem::path& file);
// Called, on any thread, with the path the file browser could not show: the
// system has no opener, or the opener ended in failure. The shell tells the
// user; until it is set such a failure goes unseen.
void set_file_browser_failed(void (*failed)(const std::filesystem::path& path));

// Start-up, window and shut-down hooks, on the UI thread, in the order the
// program's start calls them.
void early_init();
void disable_press_and_hold();
// Unless QUARN_NO_LOG is set: creates `folder`, keeps the previous run's
// "quarn.log" as "quarn.prev.log", sends everything the process prints into
// a new "quarn.log" and installs the crash capture, which appends a crash's
// description to it.
void log_init(const std::filesystem::path& folder, const std::string& version);
void window_created(SDL_Window* window);
void install_app_menu(const std::string& title);
long window_number(void* window);
void log_shutdown();

// The log's further services on this desktop.
bool log_is_up();
// Hands the standard streams back to the terminal and waits (briefly) until
// everything written so far has reached the log: fatal paths call it right
// before the process ends so that their last line is not lost.
void log_drain();
// What a crash report adds after its call stack. The writer runs inside the
// crash handler and may only write to the descriptor with plain writes.
using CrashDetailsWriter = void (*)(int fd);
void log_crash_details(CrashDetailsWriter writer);

// Screen capture, asked for by the capture keys.
void capture_screenshot();
void capture_clip_toggle();
bool clip_recording();
void capture_shutdown();

// The system the game was ported to, as the launcher names it.
const char* platform_word();

// Tablet and phone services.
bool is_ipad();
// Keeps every window scene in landscape.
void ios_keep_landscape();
void relayout_scenes();
// Moves out, in arrival order, the local copies of files that other apps
// opened in this one.
std::vector<std::filesystem::path> ios_take_opened_files();
// The end of the app's own signing profile in seconds since 1970 (UTC), when
// there is one.
std::optional<int64_t> bundle_provision_expiry();

} // namespace quarn
