/*
 * Sends the waiting crash report to the server and holds the switch that allows reports. The state
 * lives in files in one folder, so a report and its count of failed tries outlast the run.
 * send_pending claims the sending flag and starts try_once on a detached thread, which renames the
 * pending file once it is sent, counts a failure, or drops the report after the last try.
 */
#include "crash_report_services.hpp"

#include <detached_thread/start_detached.hpp>
#include <saves/crash_reports.hpp>
#include <saves/services.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn {
namespace crash_report {
namespace {

constexpr int tries_max = 3;
constexpr char option_name[] = "crash_reports";

std::atomic<bool> sending{false};

// A report leaves the machine encrypted; plain HTTP only to this machine.
bool address_allowed(const std::string& url) {
    if (url.starts_with("https://"))
        return true;
    for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!url.starts_with(host))
            continue;
        const size_t after = std::string(host).size();
        // The host must end where the prefix ends: a longer name that merely begins with
        // "localhost" is refused.
        if (url.size() == after || url[after] == ':' || url[after] == '/')
            return true;
    }
    return false;
}

void try_once() {
    const std::string body = read_file(pending_file());
    const std::string url = endpoint();
    // A missing count file reads as empty text, which atoi turns into 0 tries.
    const int tries = std::atoi(read_file(tries_file()).c_str());
    // This return and the next leave the report and its count as they are, so a missing or refused
    // address uses up no try.
    if (url.empty()) {
        std::fprintf(stderr, "[crash-report] this build has no server to send to; kept\n");
        return;
    }
    if (!address_allowed(url)) {
        std::fprintf(stderr, "[crash-report] the report server's address isn't HTTPS: kept\n");
        return;
    }
    int status = 0;
    // An empty body isn't posted but still counts as a failed try, with status left at 0.
    const bool sent =
        !body.empty() && crash_report_services().http_post(url, "text/plain; charset=utf-8", body, status);
    std::error_code ignored;
    if (sent) {
        fs::rename(pending_file(), sent_file(), ignored);
        fs::remove(tries_file(), ignored);
        std::fprintf(stderr, "[crash-report] sent (%zu bytes)\n", body.size());
        return;
    }
    // The count on file goes from none to 1 to 2; a failure that finds 2 there is the third and
    // drops the report.
    if (tries < tries_max - 1) {
        std::ofstream(tries_file(), std::ios::binary | std::ios::trunc) << tries + 1;
        std::fprintf(stderr, "[crash-report] not sent (HTTP %d): again at the next start (%d of %d)\n", status,
                     tries + 1, tries_max);
        return;
    }
    fs::remove(pending_file(), ignored);
    fs::remove(tries_file(), ignored);
    std::fprintf(stderr, "[crash-report] not sent (HTTP %d), the last of %d tries: dropped\n", status, tries_max);
}

} // namespace

fs::path folder() { return savestate_services().app_folder() / "crash_reports"; }
fs::path pending_file() { return folder() / "pending.txt"; }
fs::path tries_file() { return folder() / "pending.tries"; }
fs::path sent_file() { return folder() / "last_sent.txt"; }

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string endpoint() {
    // The environment variable wins whenever it is set, even to an empty value, which then means
    // no server.
    if (const char* url = std::getenv("QUARN_CRASH_REPORT_URL"))
        return url;
    std::string base = crash_report_services().pak_server();
    if (base.empty())
        return {};
    // Only the last five characters go, so a base ending in "/paks/" becomes one ending in
    // "/reports/crash".
    if (base.ends_with("paks/"))
        base.erase(base.size() - 5);
    return base + "reports/crash";
}

void send_pending() {
    // exchange sets the flag and returns its old value in one step, so of two callers at once only
    // one goes on.
    if (sending.exchange(true))
        return;
    try {
        detached_thread::start_detached([] {
            try_once();
            sending = false;
        });
    } catch (const std::system_error&) {
        // The lambda that would clear the flag didn't start. Left set, it would block each later
        // send in this run.
        sending = false;
    }
}

bool sending_now() { return sending; }

} // namespace crash_report

bool crash_reports_on() { return crash_report_services().general_option(crash_report::option_name); }

void set_crash_reports(bool on) {
    const CrashReportServices& services = crash_report_services();
    services.set_general_option(crash_report::option_name, on);
    services.save_general_config();
    std::fprintf(stderr, "[crash-report] Send Crash Reports %s\n", on ? "on" : "off");
}

} // namespace quarn
