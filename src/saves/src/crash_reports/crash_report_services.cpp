/*
 * Keeps the table of functions through which the crash report code reaches the rest of the
 * program. Until set_crash_report_services is called, the inert entries answer: reports are off,
 * there is no server and a post fails.
 */
#include "crash_report_services.hpp"
#include "service_table.hpp"

namespace quarn {
namespace {

std::string no_version() { return "?"; }
bool off(const std::string&) { return false; }
void keep_nothing(const std::string&, bool) {}
void nothing() {}
std::string no_server() { return {}; }
bool no_network(const std::string&, const std::string&, const std::string&, int& status) {
    status = 0;
    return false;
}

constexpr CrashReportServices inert{no_version, off, keep_nothing, nothing, no_server, no_network};

CrashReportServices& installed() {
    // Built at the first call, so the table is ready even for a caller that runs during static
    // initialisation.
    static CrashReportServices services = inert;
    return services;
}

} // namespace

void set_crash_report_services(const CrashReportServices& services) {
    CrashReportServices complete = services;
    fill(complete.app_version, inert.app_version);
    fill(complete.general_option, inert.general_option);
    fill(complete.set_general_option, inert.set_general_option);
    fill(complete.save_general_config, inert.save_general_config);
    fill(complete.pak_server, inert.pak_server);
    fill(complete.http_post, inert.http_post);
    // The live table changes only here, after the gaps are filled. References handed out earlier
    // name the same object and see the new entries.
    installed() = complete;
}

const CrashReportServices& crash_report_services() { return installed(); }

} // namespace quarn
