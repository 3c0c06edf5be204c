/*
 * Decides at program start whether the last run's log calls for a crash report, and supplies the
 * text for the preview. A new report is written to the pending file before send_pending is called,
 * since the sender reads it from there.
 */
#include <saves/crash_reports.hpp>
#include <saves/services.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn {

void crash_report_at_start() {
    using namespace crash_report;
    if (!crash_reports_on())
        return;
    const std::string log = read_file(savestate_services().app_folder() / "quarn.prev.log");
    const size_t crash = log.find("[crash]");
    // npos is the largest size_t, so min gives the earlier marker, or npos when neither is there.
    // A marker at 700 before a crash at 900 means the program was already closing.
    const size_t closing =
        std::min(log.find("Unable to shutdown debugger plugin"), log.find("[firstrun] main menu: leaving"));
    std::error_code error;
    if (crash != std::string::npos && closing < crash) {
        std::fprintf(stderr, "[crash-report] the last run crashed while closing: not reported\n");
    } else if (crash != std::string::npos) {
        const std::string report = build_report(log);
        fs::create_directories(folder(), error);
        std::ofstream(pending_file(), std::ios::binary | std::ios::trunc) << report;
        // The new report replaces a waiting one, so its tries start from zero.
        fs::remove(tries_file(), error);
        std::fprintf(stderr, "[crash-report] the last run crashed: a report waits to be sent (%zu bytes)\n",
                     report.size());
    }
    // This also picks up a report left by an earlier run, even when the last run ended well.
    if (fs::is_regular_file(pending_file(), error))
        send_pending();
}

std::vector<std::string> crash_report_preview(bool& sent) {
    using namespace crash_report;
    std::error_code error;
    sent = fs::is_regular_file(sent_file(), error);
    if (sent)
        return blocks_of(read_file(sent_file()));
    return blocks_of(build_report(read_file(savestate_services().app_folder() / "quarn.log")));
}

} // namespace quarn
