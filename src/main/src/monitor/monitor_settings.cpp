/*
 * Turns three environment variables into the monitor's settings. from_environment only fetches the
 * texts, and from_values makes the decisions, taking a null pointer as a variable that is not set.
 */
#include <quarn/dev_monitor.hpp>

#include <quarn/input_event_text.hpp>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// With only dumps asked for, the status block is in effect never printed.
constexpr double interval_without_status = 1e9;
constexpr double default_interval = 2;

std::vector<double> parse_dump_times(std::string_view list) {
    std::vector<double> times;
    size_t number = 0;
    for (const std::string_view entry : quarn::split_at(list, ',')) {
        // Counts bad entries too, so the message names the position in the list: "5,x,20" reports
        // entry 2 and keeps 5 and 20.
        number++;
        if (const std::optional<double> seconds = quarn::parse_decimal(entry)) {
            times.push_back(*seconds);
            continue;
        }
        std::fprintf(stderr, "[mon] QUARN_DUMP_RDRAM_AT entry %zu ('%.*s') is not a number of seconds\n", number,
                     static_cast<int>(entry.size()), entry.data());
    }
    return times;
}

} // namespace

quarn::MonitorSettings quarn::MonitorSettings::from_values(const char* monitor, const char* dump_at,
                                                           const char* threads) {
    MonitorSettings settings;
    // Dump times alone must switch monitoring on, because set_rdram starts no thread without it.
    settings.monitoring = monitor != nullptr || dump_at != nullptr;
    settings.describe_threads = monitor != nullptr && threads != nullptr;
    if (monitor != nullptr) {
        // Beyond the longest interval a sleep could not be counted in the
        // clock's nanoseconds.
        const double interval = std::atof(monitor);
        // atof gives 0 for text that is no number, so "abc", "0" and "-3" all mean 2 seconds,
        // while 2e9 is cut to 1e9.
        settings.interval_seconds = interval > 0 ? std::min(interval, interval_without_status) : default_interval;
    } else {
        settings.interval_seconds = interval_without_status;
    }
    if (dump_at != nullptr) {
        settings.dump_times = parse_dump_times(dump_at);
    }
    return settings;
}

quarn::MonitorSettings quarn::MonitorSettings::from_environment() {
    return from_values(std::getenv("QUARN_MONITOR"), std::getenv("QUARN_DUMP_RDRAM_AT"),
                       std::getenv("QUARN_MONITOR_THREADS"));
}
