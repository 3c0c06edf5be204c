// Crash reports: at start, a crash in the previous run's log becomes a
// plain-text report, scrubbed of personal data, that waits in the app
// folder's "crash_reports" folder until it is sent, and only while the
// player allows it. The setting, the season server and the HTTP client
// belong to other layers, which the program hands in at start-up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

struct CrashReportServices {
    // The program's version; the report adds the build number and revision.
    std::string (*app_version)() = nullptr;
    // The General configuration's bool options, and saving it.
    bool (*general_option)(const std::string& option) = nullptr;
    void (*set_general_option)(const std::string& option, bool value) = nullptr;
    void (*save_general_config)() = nullptr;
    // The season server's base address with its trailing "/", or empty.
    std::string (*pak_server)() = nullptr;
    // A plain POST; true for a 2xx answer, `status` 0 when none came.
    bool (*http_post)(const std::string& url, const std::string& content_type, const std::string& body,
                      int& status) = nullptr;
};

// Null entries are replaced by inert ones (reports off, no server, no
// network).
void set_crash_report_services(const CrashReportServices& services);

bool crash_reports_on();
void set_crash_reports(bool on);

// Once at start, after the log is open and the settings are loaded.
void crash_report_at_start();

// The report the settings show, in blocks of 12 lines: the one last sent
// (`sent` true) or one built now from the current log.
std::vector<std::string> crash_report_preview(bool& sent);

namespace crash_report {

std::filesystem::path folder();
std::filesystem::path pending_file();
std::filesystem::path tries_file();
std::filesystem::path sent_file();
// The whole file, empty when it cannot be opened.
std::string read_file(const std::filesystem::path& path);

// Where reports go: QUARN_CRASH_REPORT_URL when set, else "reports/crash"
// beside the season server's "paks/"; empty for none.
std::string endpoint();
// Starts the sender thread unless one runs.
void send_pending();
// Whether a sender thread runs.
bool sending_now();

std::string build_report(const std::string& log);
std::string scrub(std::string line);
void replace_all(std::string& text, const std::string& from, const std::string& to);
std::vector<std::string> lines_of(const std::string& text);
std::vector<std::string> blocks_of(const std::string& text);

} // namespace crash_report
} // namespace quarn
