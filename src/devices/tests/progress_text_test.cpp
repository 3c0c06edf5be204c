// The progress record of a PS5 send and the texts the sending screen
// shows, on a clock the test moves.
#include <quarn/ps5_progress.hpp>

#include <gtest/gtest.h>

#include <cstdint>

using quarn::ps5::Progress;

namespace {

// The clock passed to Progress counts nanoseconds.
constexpr int64_t second = 1000000000;

TEST(ProgressText, EachPhaseHasItsText) {
    Progress progress([] { return int64_t{0}; });
    // 7 is no known phase and gives an empty text, as idle does.
    const std::pair<int32_t, const char*> phases[] = {
        {Progress::idle, ""},
        {Progress::connecting, "Connecting to the PS5…"},
        {Progress::checking, "Checking what's on the PS5…"},
        {Progress::starting, "Starting Velmor on the PS5…"},
        {7, ""},
    };
    for (const auto& [phase, text] : phases) {
        progress.set_phase(phase);
        EXPECT_EQ(progress.text(), text) << phase;
    }
}

TEST(ProgressText, TheCountsAndMegabytes) {
    struct CountCase {
        Progress::Snapshot snapshot;
        const char* text;
    };
    // The file shown is the one under way, files done plus one but no more than the total: 1 of 4
    // done reads "2 of 4", 3 of 3 stays "3 of 3" and 0 of 0 stays 0. A megabyte is 1,000,000
    // bytes, and a rate of -1 means not known.
    const CountCase cases[] = {
        {{0, 1, 0, 2500000, 0.0, -1.0}, "Sending 1 of 1 file · 0.0 of 2.5 MB"},
        {{3, 3, 10000000, 10000000, 0.0, -1.0}, "Sending 3 of 3 files · 10.0 of 10.0 MB"},
        {{1, 4, 2500000, 10000000, 0.0, -1.0}, "Sending 2 of 4 files · 2.5 of 10.0 MB"},
        {{0, 0, 0, 0, 0.0, -1.0}, "Sending 0 of 0 files · 0.0 of 0.0 MB"},
    };
    for (const CountCase& test : cases) {
        EXPECT_EQ(quarn::ps5::sending_text(test.snapshot), test.text);
    }
}

TEST(ProgressText, TimeLeftWords) {
    // Minutes are rounded to the nearest: 89 s gives 1 and 90 s gives 2. The wording changes at
    // 3600 s, and -1, no estimate, gives no words.
    const std::pair<int32_t, const char*> cases[] = {
        {-1, ""},
        {0, "less than a minute left"},
        {59, "less than a minute left"},
        {60, "about 1 minute left"},
        {89, "about 1 minute left"},
        {90, "about 2 minutes left"},
        {3599, "about 60 minutes left"},
        {3600, "over an hour left"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(quarn::ps5::time_left_text(seconds), text) << seconds;
    }
}

// Half the bytes in 20 s at a steady pace leave 20 s; the recent and the
// overall speed must agree within half, and ten seconds must have passed.
TEST(ProgressText, SecondsLeftNeedATimeAndAgreeingSpeeds) {
    struct LeftCase {
        Progress::Snapshot snapshot;
        int32_t seconds;
    };
    // 1,000,000 bytes in 20 s is 50,000 a second overall, so recent rates from 25,000 to 75,000
    // agree; 24,000 and 76,000 give -1. At 75,000 the answer of 16 fits the mean of both speeds,
    // 62,500 a second for the 1,000,000 bytes left.
    const LeftCase cases[] = {
        {{0, 2, 1000000, 2000000, 20.0, 50000.0}, 20}, {{0, 2, 1000000, 2000000, 9.9, 50000.0}, -1},
        {{0, 2, 0, 2000000, 20.0, 50000.0}, -1},       {{0, 2, 1000000, 0, 20.0, 50000.0}, -1},
        {{0, 2, 1000000, 2000000, 20.0, -1.0}, -1},    {{0, 2, 1000000, 2000000, 20.0, 76000.0}, -1},
        {{0, 2, 1000000, 2000000, 20.0, 24000.0}, -1}, {{0, 2, 1000000, 2000000, 20.0, 75000.0}, 16},
        {{2, 2, 2000000, 2000000, 20.0, 100000.0}, 0},
    };
    for (const LeftCase& test : cases) {
        EXPECT_EQ(quarn::ps5::seconds_left(test.snapshot), test.seconds)
            << test.snapshot.elapsed_s << " " << test.snapshot.rate;
    }
}

// The rate is taken over the last 15 s of samples; reading the record in a
// pause adds a sample, so the rate falls while nothing arrives.
TEST(ProgressText, TheRateFollowsTheRecentWindow) {
    int64_t now = 0;
    Progress progress([&now] { return now; });
    progress.start_sending(2, 100000000);
    now = 2 * second;
    progress.add_bytes(2000000);
    EXPECT_EQ(progress.snapshot().rate, -1.0) << "less than 3 s of samples";
    // Together with the first 2,000,000 bytes, these 18 steps make 20,000,000 by second 20. The
    // window then reaches back to second 5: 15,000,000 bytes in 15 s.
    for (int tick = 3; tick <= 20; tick++) {
        now = tick * second;
        progress.add_bytes(1000000);
    }
    const Progress::Snapshot steady = progress.snapshot();
    EXPECT_DOUBLE_EQ(steady.elapsed_s, 20.0);
    EXPECT_DOUBLE_EQ(steady.rate, 1000000.0);
    EXPECT_EQ(steady.bytes_done, 20000000u);
    // The window now starts at second 20, when the last bytes came, so it holds none.
    now = 35 * second;
    const Progress::Snapshot paused = progress.snapshot();
    EXPECT_DOUBLE_EQ(paused.rate, 0.0);
    progress.file_done();
    progress.file_done();
    now = 36 * second;
    // Both files are done, yet the number stays at 2. No time is added, because a recent rate of 0
    // does not agree with the overall speed.
    EXPECT_EQ(progress.text(), "Sending 2 of 2 files · 20.0 of 100.0 MB");
}

TEST(ProgressText, AllBytesSentStillInTheSendingPhase) {
    int64_t now = 0;
    Progress progress([&now] { return now; });
    progress.start_sending(1, 3000000);
    // 12 steps of 250,000 bytes make up the whole 3,000,000 at a steady pace and pass the ten
    // seconds an estimate needs. With nothing left the estimate is 0 s, which still gets words.
    for (int tick = 1; tick <= 12; tick++) {
        now = tick * second;
        progress.add_bytes(250000);
    }
    EXPECT_EQ(progress.text(), "Sending 1 of 1 file · 3.0 of 3.0 MB · less than a minute left");
}

} // namespace
