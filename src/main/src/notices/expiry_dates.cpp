/*
 * Turns the install's end time into day counts and the sentences shown to the player.
 * read_install_end picks the end from a test value or from the profile callback; days_between
 * measures what is left in local calendar days, and the line and toast texts are built from that
 * count through expiry_when. Times are seconds since the epoch, read in the local time zone.
 */
#include <dideve/host_io.hpp>
#include <quarn/install_expiry.hpp>

#include <quarn/product.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int64_t day_seconds = 86400;
constexpr const char* keep_it_running = "Keep your computer on for Sideloadly's refresh, or re-sign it: ";

std::tm local_time(int64_t time) {
    const auto value = static_cast<std::time_t>(time);
    std::tm local = dideve::host_io::local_time(value);
    return local;
}

// Noon stands for the whole calendar day, so two times on one date give the same value.
std::time_t local_noon(int64_t time) {
    std::tm day = local_time(time);
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    // Negative makes mktime work out whether daylight saving applies on that day.
    day.tm_isdst = -1;
    return std::mktime(&day);
}

} // namespace

std::string quarn::expiry_when(int days) {
    // Negative counts read as "today" too, so callers drop a past end first if they don't want
    // that.
    if (days <= 0) {
        return "today";
    }
    if (days == 1) {
        return "tomorrow";
    }
    return "in " + std::to_string(days) + " days";
}

std::string quarn::short_date(int64_t time) {
    const std::tm local = local_time(time);
    char month[16];
    std::strftime(month, sizeof(month), "%b", &local);
    // tm_year counts from 1900; time 0 in UTC gives "Jan 1, 1970".
    return std::string(month) + " " + std::to_string(local.tm_mday) + ", " + std::to_string(local.tm_year + 1900);
}

std::string quarn::local_day(int64_t time) {
    const std::tm local = local_time(time);
    char day[32];
    std::strftime(day, sizeof(day), "%Y-%m-%d", &local);
    return day;
}

// Counts date changes, not full 24-hour spans: 23:50 to 00:10 the next day is 1. Rounding absorbs
// clock changes: noons 23 hours apart are 82800 / 86400 = 0.96, which still gives 1.
int quarn::days_between(int64_t now, int64_t end) {
    const double seconds = std::difftime(local_noon(end), local_noon(now));
    return static_cast<int>(std::lround(seconds / day_seconds));
}

std::string quarn::expiry_line(int days) {
    // An empty string means there is nothing to show; days 0 to 3 get a line.
    if (days < 0 || days > 3) {
        return {};
    }
    return "This install expires " + expiry_when(days) + " (your saves stay). " + keep_it_running + start_page_address;
}

// Has no range check of its own; the caller decides which days deserve a toast.
std::string quarn::expiry_toast(int days) {
    return "This install expires " + expiry_when(days) + ": Your saves stay. " + keep_it_running + start_page_address;
}

std::optional<int64_t> quarn::read_install_end(const char* test_days, int64_t now,
                                               std::optional<int64_t> (*profile_end)()) {
    std::optional<int64_t> end;
    if (test_days != nullptr && *test_days != '\0') {
        // Kept within a range whose seconds the calendar functions can take.
        double days = std::atof(test_days);
        // Clamping alone would let NaN through to the integer cast, so non-finite values become 0.
        // Fractions work: 0.5 puts the end 43200 seconds after now.
        days = std::isfinite(days) ? std::clamp(days, -1e6, 1e6) : 0;
        end = now + static_cast<int64_t>(days * day_seconds);
        std::fprintf(stderr, "[install] QUARN_TEST_EXPIRES_IN_DAYS=%s\n", test_days);
    } else {
        end = profile_end();
        if (!end) {
            std::fprintf(stderr, "[install] no signing profile in the app (no expiry)\n");
        }
    }
    if (end) {
        std::fprintf(stderr, "[install] signed until %s (%d days)\n", short_date(*end).c_str(),
                     days_between(now, *end));
    }
    return end;
}
