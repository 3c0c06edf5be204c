// The install's end date: a phone app installed with a free signing profile
// stops launching when the profile runs out. The program only informs: short
// texts for the launcher and the settings, and once a day, shortly after the
// game has started, a held toast when the end is two days away or nearer.
#pragma once

#include <quarn/dev_clock.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

// Times are seconds since the epoch; dates are the local ones.

// "today" for 0 days or fewer, "tomorrow" for 1, else "in N days".
std::string expiry_when(int days);
// "Mar 5, 2027".
std::string short_date(int64_t time);
// "%Y-%m-%d".
std::string local_day(int64_t time);
// Whole days from the date of `now` to the date of `end`, each taken at
// noon so that a daylight-saving change in between counts no part day.
int days_between(int64_t now, int64_t end);
// The launcher's note; empty unless 0 to 3 days are left.
std::string expiry_line(int days);
// The held toast's text.
std::string expiry_toast(int days);

// The end date from QUARN_TEST_EXPIRES_IN_DAYS (a decimal number of days
// from `now`) when it is set and not empty, else from the app's signing
// profile (asked only then); logged.
std::optional<int64_t> read_install_end(const char* test_days, int64_t now, std::optional<int64_t> (*profile_end)());

// The toast's once-a-day logic, one step of the UI tick at a time.
class ExpiryNotice {
public:
    struct Services {
        // The general setting that holds the day the toast last showed.
        std::string (*shown_day)();
        void (*store_shown_day)(const std::string& day);
        void (*post_status_held)(const std::string& text);
        void (*release_status)();
        bool (*game_started)();
    };

    ExpiryNotice(std::optional<int64_t> end, const Services& services, DevClock& clock);

    // `now` is the wall-clock time.
    void update(int64_t now);

private:
    const std::optional<int64_t> end_;
    const Services services_;
    DevClock& clock_;
    bool done_ = false;
    std::optional<DevClock::time_point> held_at_;
};

// The program's end date, read the first time.
std::optional<int64_t> install_expires();
std::optional<int> install_days_left();
std::string install_expiry_line();
// "Signed until Mar 5, 2027."; empty without an end date.
std::string install_signed_until();
void install_expiry_update();

} // namespace quarn
