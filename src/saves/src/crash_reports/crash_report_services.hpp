#pragma once

#include <saves/crash_reports.hpp>

namespace quarn {

// The installed table, every entry set.
const CrashReportServices& crash_report_services();

} // namespace quarn
