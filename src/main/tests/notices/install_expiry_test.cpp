// The install expiry's texts and its once-a-day toast, on local dates built
// in the test.
#include "../dev_tools.hpp"

#include <quarn/install_expiry.hpp>

#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;

namespace {

// A local time of day on a local date.
int64_t local(int year, int month, int day, int hour, int minute = 0) {
    // Value-initialising zeroes the fields not assigned below, such as the seconds, so equal
    // arguments give equal times.
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so March 2027 is stored as 127 and 2.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    // A negative flag makes mktime work out whether daylight saving applies on that date; a fixed
    // 0 or 1 could move the result by an hour.
    time.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&time));
}

const std::string keep_it_running = "Keep your computer on for Sideloadly's refresh, or re-sign it: velmor.example";

TEST(InstallExpiry, DaysAreCountedBetweenLocalDates) {
    // Half an hour before midnight, so counting elapsed time would fail: 00:30 on Mar 6 is one
    // hour away yet counts as 1 day, and 01:00 on Mar 5 has passed yet counts as 0.
    const int64_t now = local(2027, 3, 5, 23, 30);
    struct Case {
        int64_t end;
        int days;
        const char* when;
    };
    // The 30 days are 26 to the end of March plus 4 in April, across the spring clock change of
    // many time zones, where one day is not 86400 seconds long.
    const Case cases[] = {
        {local(2027, 3, 5, 1), 0, "today"},        {local(2027, 3, 5, 23, 59), 0, "today"},
        {local(2027, 3, 6, 0, 30), 1, "tomorrow"}, {local(2027, 3, 7, 23), 2, "in 2 days"},
        {local(2027, 4, 4, 12), 30, "in 30 days"}, {local(2027, 3, 4, 23, 59), -1, "today"},
        {local(2026, 3, 5, 12), -365, "today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(quarn::days_between(now, c.end), c.days);
        // A negative count also reads "today", so this wording alone can't tell an expired install
        // from one on its last day.
        EXPECT_EQ(quarn::expiry_when(c.days), c.when);
    }
    EXPECT_EQ(quarn::short_date(local(2027, 3, 5, 9)), "Mar 5, 2027");
    EXPECT_EQ(quarn::short_date(local(2031, 12, 25, 23, 59)), "Dec 25, 2031");
    // One minute past local midnight: a day taken in UTC would still be Mar 4 in zones east of
    // Greenwich.
    EXPECT_EQ(quarn::local_day(local(2027, 3, 5, 0, 1)), "2027-03-05");
}

// 0 and 3 are the edges of the range and -1 and 4 lie just outside it, so a limit moved by one day
// fails here.
TEST(InstallExpiry, LauncherNoteOnlyForZeroToThreeDays) {
    EXPECT_EQ(quarn::expiry_line(-1), "");
    EXPECT_EQ(quarn::expiry_line(0), "This install expires today (your saves stay). " + keep_it_running);
    EXPECT_EQ(quarn::expiry_line(1), "This install expires tomorrow (your saves stay). " + keep_it_running);
    EXPECT_EQ(quarn::expiry_line(3), "This install expires in 3 days (your saves stay). " + keep_it_running);
    EXPECT_EQ(quarn::expiry_line(4), "");
    EXPECT_EQ(quarn::expiry_toast(2), "This install expires in 2 days: Your saves stay. " + keep_it_running);
}

TEST(InstallExpiry, EndDateFromTheTestVariableOrTheSigningProfile) {
    const int64_t now = local(2027, 3, 5, 10);
    testing::internal::CaptureStderr();
    // The given text wins over the profile reader, whose 0 would otherwise be the result. One day
    // is 86400 seconds, which lands on Mar 6 at 10:00 where the clocks don't change.
    EXPECT_EQ(quarn::read_install_end("1", now, [] { return std::optional<int64_t>(0); }), now + 86400);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[install] QUARN_TEST_EXPIRES_IN_DAYS=1\n[install] signed until Mar 6, 2027 (1 days)\n");

    testing::internal::CaptureStderr();
    // Fractions of a day count: 0.5 * 86400 = 43200. The reader may be null here because the text
    // already settles the date.
    EXPECT_EQ(quarn::read_install_end("0.5", now, nullptr), now + 43200);
    EXPECT_EQ(quarn::read_install_end("", now, [] { return std::optional<int64_t>(); }), std::nullopt);
    EXPECT_EQ(quarn::read_install_end(nullptr, now, [] { return std::optional<int64_t>(local(2027, 3, 8, 9)); }),
              local(2027, 3, 8, 9));
    // One capture spans the three calls above, so the two expected lines are searched for instead
    // of comparing the whole log.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[install] no signing profile in the app (no expiry)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[install] signed until Mar 8, 2027 (3 days)\n"), std::string::npos) << log;

    // This build's own answer: no variable set, no signing profile.
    EXPECT_EQ(quarn::install_signed_until(), "");
    EXPECT_EQ(quarn::install_expiry_line(), "");
    EXPECT_EQ(quarn::install_days_left(), std::nullopt);
}

// The setting and the status line, as the notice uses them.
struct NoticeWorld {
    // Stands in for the stored setting. It outlives a single notice, which is how a later one
    // learns that the day's toast was shown.
    std::string shown_day;
    bool game_started = false;
    std::vector<std::string> calls;
};
// Global because the services below are lambdas without captures. Each test that uses it must
// reset it first, or days and calls from an earlier test leak in.
NoticeWorld world;

const quarn::ExpiryNotice::Services services{
    [] { return world.shown_day; },
    [](const std::string& day) {
        // Storing also changes what the first service returns next, as a real setting would.
        world.shown_day = day;
        world.calls.push_back("store " + day);
    },
    [](const std::string& text) { world.calls.push_back("held " + text); },
    [] { world.calls.push_back("release"); },
    [] { return world.game_started; },
};

TEST(InstallExpiry, ToastOnceADayShortlyAfterTheGameStarts) {
    world = {};
    // Time passes on this clock only through advance(). It times the hold, while the wall time
    // given to update() decides the date.
    quarn_test::ManualClock clock;
    const int64_t now = local(2027, 3, 5, 20);
    quarn::ExpiryNotice notice(local(2027, 3, 6, 8), services, clock);
    notice.update(now);
    EXPECT_TRUE(world.calls.empty()) << "the game has not started";
    world.game_started = true;
    notice.update(now);
    // The order matters too: the day is stored before the toast is posted.
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"store 2027-03-05",
                                        "held This install expires tomorrow: Your saves stay. " + keep_it_running}));
    world.calls.clear();
    // At exactly 10 seconds the toast is still up; the release needs the further 50 ms. Both
    // updates pass the same wall time, so only the clock can cause it.
    clock.advance(10s);
    notice.update(now + 10);
    EXPECT_TRUE(world.calls.empty()) << "held for 10 seconds";
    clock.advance(50ms);
    notice.update(now + 10);
    EXPECT_EQ(world.calls, std::vector<std::string>{"release"});
    notice.update(now + 11);
    EXPECT_EQ(world.calls, std::vector<std::string>{"release"}) << "once a run";

    // Another run the same day shows nothing; the next day it shows again.
    world.calls.clear();
    // A new notice has no memory of the first one; the stored 2027-03-05 alone keeps it quiet.
    quarn::ExpiryNotice same_day(local(2027, 3, 6, 8), services, clock);
    same_day.update(now + 60);
    EXPECT_TRUE(world.calls.empty());
    quarn::ExpiryNotice next_day(local(2027, 3, 6, 8), services, clock);
    // The stored day no longer matches Mar 6, and the end at 08:00 is now on the same date, so the
    // text changes from "tomorrow" to "today".
    next_day.update(local(2027, 3, 6, 7));
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"store 2027-03-06",
                                        "held This install expires today: Your saves stay. " + keep_it_running}));
}

TEST(InstallExpiry, ToastOnlyForZeroToTwoDaysLeft) {
    quarn_test::ManualClock clock;
    const int64_t now = local(2027, 3, 5, 20);
    struct Case {
        std::optional<int64_t> end;
        bool toast;
    };
    // Dates decide here, not hours: Mar 5 06:00 is 14 hours past but counts as 0 days and shows,
    // while Mar 8 06:00 is only 58 hours ahead but counts as 3 and doesn't.
    const Case cases[] = {
        {local(2027, 3, 5, 6), true},   {local(2027, 3, 7, 6), true}, {local(2027, 3, 8, 6), false},
        {local(2027, 3, 4, 22), false}, {std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Without this reset, the day stored by the first case would silence the second.
        world = {};
        world.game_started = true;
        quarn::ExpiryNotice notice(c.end, services, clock);
        notice.update(now);
        EXPECT_EQ(!world.calls.empty(), c.toast) << (c.end ? quarn::short_date(*c.end) : "no end date");
    }
}

} // namespace
