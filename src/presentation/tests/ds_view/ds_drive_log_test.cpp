// The drive log fed with play reports as the play log sends them: rows,
// drive totals and the drive results, and the log wound back when the game
// clock goes back.
#include <presentation/ds_drive_log.hpp>

#include <lantern/frames/lantern_second_screen.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarn::ds;

// These are the row colours compared as plain strings: green for yards gained, red for yards lost,
// muted for no gain or no yardage shown, and yellow for the touchdown row.
constexpr const char* muted = "#b8c4da";
constexpr const char* green = "#45e04a";
constexpr const char* red = "#ff6a3d";
constexpr const char* yellow = "#f6d400";

// The fields stand in the order of the calls' arguments: end goes to quarn_ds_drive_end and the
// rest to quarn_ds_play, so the braced lists below depend on this order.
struct Report {
    const char* end;
    const char* result;
    const char* next;
    int side;
    const char* team;
    int ball;
    int kind;
    int clock;
    int turnover;
    int counts;
    int gain;
};

// The end code goes in ahead of its play, because it is the play report that closes the drive and
// the closed drive must carry that code. The quarter is passed between kind and clock, although
// here it comes last with a default.
void send(const Report& r, int quarter = 0) {
    quarn_ds_drive_end(r.end);
    quarn_ds_play(r.result, r.next, r.side, r.team, r.ball, r.kind, quarter, r.clock, r.turnover, r.counts, r.gain);
}

class DriveLogTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The log, the scroll and the restart count are globals that outlive a test. They are cleared
    // on both sides of each test, since the expectations use exact counts such as one restart or
    // no rows.
    static void reset() {
        std::lock_guard lock(drive_mutex);
        drive_log = {};
        drive_scroll = 0;
        quarn_ds_clip_restart = 0;
    }
    // Copies the whole log under the lock, so a test can compare many fields from one moment. The
    // tests call it only after letting go of drive_mutex.
    static DriveLog snapshot() {
        std::lock_guard lock(drive_mutex);
        return drive_log;
    }
};

// One report each of a kickoff return, gains, a loss, an incomplete pass,
// an interception, a touchdown and its try, a fumble, a punt and a safety,
// with the rows and drives the log holds after it. All in the first
// quarter with its clock running down from 118 seconds.
struct Step {
    Report report;
    std::vector<PlayRow> rows;
    // A Drive holds team, result words, end code, plays, yards and seconds, in that order. After
    // the first gain it is 1 play, 6 yards and 118 - 110 = 8 seconds.
    Drive drive;
    Drive last_drive;
};

// Each step builds on the ones before it, so the list must be sent from the start and in order. A
// row takes its down from the previous report's next text: the 6 yd run shows "1st & 10", while
// its own "2nd & 4" belongs to the row after it.
const std::vector<Step>& game() {
    // Plays that do not count for yardage still count as plays: the interception closes ARI's
    // drive at 5 plays, 16 yards and 118 - 90 = 28 seconds. The yards of a play that loses the
    // ball are left out, so the fumble after a 3 yd run leaves a drive of 0 yards.
    static const std::vector<Step> steps = {
        {{"", "25 yd kickoff return", "1st & 10 at own 25", 0, "ARI", 25, 0, 118, 0, 0, 0},
         {},
         {"ARI", "", "", 0, 0, 0},
         {}},
        {{"", "6 yd run", "2nd & 4 at own 31", 0, "ARI", 31, 0, 110, 0, 1, 6},
         {{"1st & 10", "Run", "+6", green}},
         {"ARI", "", "", 1, 6, 8},
         {}},
        {{"", "12 yd pass", "1st & 10 at own 43", 0, "ARI", 43, 0, 100, 0, 1, 12},
         {{"1st & 10", "Run", "+6", green}, {"2nd & 4", "Pass", "+12", green}},
         {"ARI", "", "", 2, 18, 18},
         {}},
        {{"", "2 yd run for a loss", "2nd & 12 at own 41", 0, "ARI", 41, 0, 95, 0, 1, -2},
         {{"1st & 10", "Run", "+6", green}, {"2nd & 4", "Pass", "+12", green}, {"1st & 10", "Run", "-2", red}},
         {"ARI", "", "", 3, 16, 23},
         {}},
        {{"", "incomplete", "3rd & 12 at own 41", 0, "ARI", 41, 0, 93, 0, 0, 0},
         {{"1st & 10", "Run", "+6", green},
          {"2nd & 4", "Pass", "+12", green},
          {"1st & 10", "Run", "-2", red},
          {"2nd & 12", "incomplete", "", muted}},
         {"ARI", "", "", 4, 16, 25},
         {}},
        {{"INT", "interception", "1st & 10 at own 40", 1, "DAL", 40, 0, 90, 1, 0, 0},
         {},
         {"DAL", "", "", 0, 0, 0},
         {"ARI", "Interception", "INT", 5, 16, 28}},
        {{"TD", "60 yd pass", "extra point", 1, "DAL", 100, 4, 80, 0, 1, 60},
         {},
         {"DAL", "", "", 0, 0, 0},
         {"DAL", "Touchdown", "TD", 1, 60, 10}},
        {{"", "extra point good", "kickoff", 1, "DAL", 97, 1, 80, 0, 0, 0},
         {},
         {"DAL", "", "", 0, 0, 0},
         {"DAL", "Touchdown", "TD", 1, 60, 10}},
        {{"", "20 yd kickoff return", "1st & 10 at own 30", 0, "ARI", 30, 0, 75, 1, 0, 0},
         {},
         {"ARI", "", "", 0, 0, 0},
         {"DAL", "Touchdown", "TD", 1, 60, 10}},
        {{"FUMBLE", "3 yd run, fumble", "1st & 10 at own 67", 1, "DAL", 67, 0, 70, 1, 1, 3},
         {},
         {"DAL", "", "", 0, 0, 0},
         {"ARI", "Fumble", "FUMBLE", 1, 0, 5}},
        {{"PUNT", "punt", "1st & 10 at own 20", 0, "ARI", 20, 0, 60, 1, 0, 0},
         {},
         {"ARI", "", "", 0, 0, 0},
         {"DAL", "Punt", "PUNT", 1, 0, 10}},
        {{"SAFETY", "3 yd run for a loss", "kickoff", 0, "ARI", 0, 1, 55, 0, 1, -3},
         {},
         {"ARI", "", "", 0, 0, 0},
         {"ARI", "Safety", "SAFETY", 1, 0, 5}},
    };
    return steps;
}

TEST_F(DriveLogTest, PlayReportsMakeRowsAndDrives) {
    // The log is not reset between steps, so a failure in one step can carry into the steps after
    // it; the trace names the first one to look at.
    for (size_t i = 0; i < game().size(); ++i) {
        const Step& step = game()[i];
        SCOPED_TRACE(std::to_string(i) + ": " + step.report.result);
        // Scrolled away on purpose, so that the zero expected below can only come from the report.
        drive_scroll = 3;
        send(step.report);
        const DriveLog log = snapshot();
        EXPECT_EQ(log.rows, step.rows);
        EXPECT_EQ(log.drive, step.drive);
        EXPECT_EQ(log.last_drive, step.last_drive);
        // The situation is kept whole, field position included; it is shortened only when the next
        // play makes a row of it.
        EXPECT_EQ(log.snap_situation, step.report.next);
        EXPECT_EQ(drive_scroll.load(), 0) << "a report shows the newest rows";
    }
    // After a score the next play opens no drive; the first snap does.
    EXPECT_EQ(snapshot().drive_side, -1);
}

TEST_F(DriveLogTest, ATouchdownRowAndTheDriveEndsWithoutEndCodes) {
    // Without an end code the drive's words come from the play: the try
    // after it means a touchdown, a kickoff after it some other score.
    send({"", "8 yd run", "1st & 10 at own 30", 0, "ARI", 30, 0, 100, 0, 0, 0});
    // Kind 4 with no end code gives "Touchdown" and leaves the code empty. The drive opened at 30
    // with the clock at 100, so it has 100 - 30 = 70 yards and 100 - 90 = 10 seconds.
    send({"", "70 yd run", "extra point", 0, "ARI", 100, 4, 90, 0, 1, 70});
    EXPECT_EQ(snapshot().last_drive, (Drive{"ARI", "Touchdown", "", 1, 70, 10}));
    send({"", "kickoff", "1st & 10 at own 25", 1, "DAL", 25, 0, 88, 0, 0, 0});
    // Kind 1 after a snap gives the vaguer "Score". The ball has not moved from 25, so the drive
    // is 1 play, 0 yards and 88 - 80 = 8 seconds.
    send({"", "score or special (12)", "kickoff", 1, "DAL", 25, 1, 80, 0, 0, 0});
    const DriveLog log = snapshot();
    EXPECT_EQ(log.last_drive, (Drive{"DAL", "Score", "", 1, 0, 8}));
    send({"", "kickoff", "1st & 10 at own 25", 0, "ARI", 25, 0, 78, 0, 0, 0});
    // The side changes with neither an end code nor a score, which leaves only "Change of
    // possession". The 4 yards are not credited to ARI, whose drive lasted 78 - 70 = 8 seconds.
    send({"", "4 yd pass", "1st & 10 at own 25", 1, "DAL", 25, 0, 70, 1, 1, 4});
    EXPECT_EQ(snapshot().last_drive, (Drive{"ARI", "Change of possession", "", 1, 0, 8}));
}

TEST_F(DriveLogTest, AClockGoingBackRestoresTheRowsOfThatTime) {
    const std::vector<Step>& steps = game();
    for (size_t i = 0; i <= 4; ++i) {
        send(steps[i].report);
    }
    // Taken when the newest report is the incomplete pass at 93, the very moment that is loaded
    // again later.
    const DriveLog before = snapshot();
    for (size_t i = 5; i < steps.size(); ++i) {
        send(steps[i].report);
    }
    // A state saved at 1:33 of the first quarter is loaded.
    {
        std::lock_guard lock(drive_mutex);
        // The clock counts down, so 93 after the safety at 55 is a step back. The record made at
        // exactly 93 must survive the wind-back, and check_clock is called with the lock already
        // held.
        check_clock(0, 93);
    }
    const DriveLog after = snapshot();
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.drive, before.drive);
    EXPECT_EQ(after.last_drive, before.last_drive);
    EXPECT_EQ(after.drive_side, before.drive_side);
    EXPECT_EQ(after.drive_start, before.drive_start);
    EXPECT_EQ(after.snap_situation, before.snap_situation);
    // One load raises the restart count once, however many plays it takes back.
    EXPECT_EQ(quarn_ds_clip_restart.load(), 1);

    // A report from earlier than the last one winds back before it counts:
    // 1:37 lies between the plays at 1:40 and 1:35, so it follows the
    // second play.
    send({"", "5 yd run", "2nd & 5 at own 48", 0, "ARI", 48, 0, 97, 0, 1, 5});
    // Going from 93 to 97 drops the records at 95 and 93 and restores the one at 100. The new play
    // then adds to 2 plays and 18 yards: 3 plays, 18 + 5 = 23 yards, and 118 - 97 = 21 seconds.
    const DriveLog replayed = snapshot();
    // An assertion that stops the test here, because rows[2] is read next and must exist.
    ASSERT_EQ(replayed.rows.size(), 3u);
    EXPECT_EQ(replayed.rows[2], (PlayRow{"1st & 10", "Run", "+5", green}));
    EXPECT_EQ(replayed.drive, (Drive{"ARI", "", "", 3, 23, 21}));
}

// The last report is at 110, and the moments run on from it: the same second again, later seconds,
// the end of the quarter, and a new quarter whose clock is higher but which is still later. None
// of them may remove the one row.
TEST_F(DriveLogTest, ClocksThatDoNotGoBack) {
    send(game()[0].report);
    send(game()[1].report);
    const struct {
        int quarter;
        int clock;
    } later[] = {{0, 110}, {0, 30}, {0, 0}, {1, 120}, {1, 119}};
    for (const auto& moment : later) {
        std::lock_guard lock(drive_mutex);
        check_clock(moment.quarter, moment.clock);
        // Reads the log directly instead of through snapshot(), as this loop is already holding
        // the lock.
        EXPECT_EQ(drive_log.rows.size(), 1u) << moment.quarter << " " << moment.clock;
    }
    EXPECT_EQ(quarn_ds_clip_restart.load(), 0);
}

TEST_F(DriveLogTest, ALoadFromBeforeEveryRecordStartsOver) {
    for (size_t i = 0; i <= 3; ++i) {
        // Everything is played in quarter 1, so a load in quarter 0 is earlier although its clock
        // of 50 is lower than any of these. The quarter decides before the clock does.
        send(game()[i].report, 1);
    }
    {
        std::lock_guard lock(drive_mutex);
        check_clock(0, 50);
    }
    const DriveLog log = snapshot();
    EXPECT_TRUE(log.rows.empty());
    EXPECT_EQ(log.drive, Drive{});
    EXPECT_EQ(log.last_drive, Drive{});
    EXPECT_EQ(log.drive_side, -1);
    EXPECT_TRUE(log.board_steps.empty());
    EXPECT_EQ(log.snap_situation, "");
    // The moment loaded is the last one seen from now on.
    EXPECT_EQ(log.last_quarter, 0);
    // Without this, the next clock would be compared with the discarded play at 95 in quarter 1,
    // and going on from the loaded moment would not be judged correctly.
    EXPECT_EQ(log.last_clock, 50);
    EXPECT_EQ(quarn_ds_clip_restart.load(), 1);
}

TEST_F(DriveLogTest, RowsAndUndoRecordsAreBounded) {
    send({"", "kickoff return", "1st & 10 at own 20", 0, "ARI", 20, 0, 120, 0, 0, 0});
    // Seventy one-yard plays a second apart, all one drive.
    for (int i = 1; i <= 70; ++i) {
        const std::string next = "1st & 10 at own " + std::to_string(20 + i);
        // Play i ends at clock 120 - i and reports a gain of i, not 1, so that the gain text tells
        // which play a row came from. The text passed in dies with each turn of the loop, so the
        // log has to keep its own copy.
        send({"", "1 yd run", next.c_str(), 0, "ARI", 20 + i, 0, 120 - i, 0, 1, i});
    }
    DriveLog log = snapshot();
    // Rows +31 to +70 remain, which makes 40. The drive still counts 70 plays, since its totals do
    // not come from the rows that are left.
    ASSERT_EQ(log.rows.size(), most_rows);
    EXPECT_EQ(log.rows.front().gain, "+31") << "the oldest rows are dropped";
    EXPECT_EQ(log.rows.back().gain, "+70");
    EXPECT_EQ(log.drive.plays, 70);
    // Plays 7 to 70 keep their records, 64 of them. Play 7 is the one at clock 113, the furthest
    // back that can still be restored.
    ASSERT_EQ(log.board_steps.size(), most_board_steps);
    EXPECT_EQ(log.board_steps.front().at, 7) << "the oldest records are dropped";
    // The oldest kept record is the first play at or before its time ...
    {
        std::lock_guard lock(drive_mutex);
        check_clock(0, 113);
    }
    log = snapshot();
    // Row "+7" had long been dropped from the list, so it can only return because a record holds
    // the rows as they were at its time.
    EXPECT_EQ(log.drive.plays, 7);
    EXPECT_EQ(log.rows.back().gain, "+7");
    // ... and a time before it, dropped from the records, starts over.
    {
        std::lock_guard lock(drive_mutex);
        // 114 is a second before the oldest record and empties the log. 112 then goes forward and
        // 116 back again, with no records left, and neither may bring rows back.
        check_clock(0, 114);
        check_clock(0, 112);
        check_clock(0, 116);
    }
    EXPECT_TRUE(snapshot().rows.empty());
}

TEST_F(DriveLogTest, RowsByResult) {
    // The situation is cut before " at ", or kept whole when it has none, as for "kickoff". The
    // gain is blank when show_gain is false, which differs from the "0" of a play that gained
    // nothing.
    const struct {
        const char* situation;
        const char* result;
        bool show_gain;
        int gain;
        // Kind 4 overrides the words and the number: a 4 yd pass with it becomes "Touchdown" and
        // "TD" in yellow.
        int kind;
        PlayRow row;
    } cases[] = {
        {"2nd & 18 at own 37", "2 yd run for a loss", true, -2, 0, {"2nd & 18", "Run", "-2", red}},
        {"1st & 30 at opp 42", "incomplete", false, 0, 0, {"1st & 30", "incomplete", "", muted}},
        {"2nd & 30 at opp 42", "no gain", true, 0, 0, {"2nd & 30", "No gain", "0", muted}},
        {"3rd & goal at opp 4", "4 yd pass", true, 4, 4, {"3rd & goal", "Touchdown", "TD", yellow}},
        {"kickoff", "score or special (9)", false, 0, 0, {"kickoff", "Score", "", muted}},
        {"1st & 10 at own 20", "sack", true, -7, 0, {"1st & 10", "sack", "-7", red}},
        {"1st & 10 at own 20", "pass interference", true, 15, 0, {"1st & 10", "Pass", "+15", green}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(make_row(c.situation, c.result, c.show_gain, c.gain, c.kind), c.row) << c.result;
    }
}

TEST_F(DriveLogTest, TheDemoDriveReplacesTheLog) {
    LiveState state{};
    state.valid = 1;
    {
        std::lock_guard lock(drive_mutex);
        // Fills both the state passed in and the shared log, hence the lock around it.
        apply_demo_drive(state);
    }
    // The demo's numbers must agree with each other: 58 is "opp 42" as 100 - 58, the line to gain
    // is 58 + 10 = 68, and the seven rows add up to 33 yards, which is 58 less the start at 25.
    EXPECT_EQ(state.ball, 58);
    EXPECT_EQ(state.first_down, 68);
    EXPECT_EQ(state.score_a, 14);
    EXPECT_EQ(state.score_b, 7);
    EXPECT_STREQ(state.situation, "2nd & 10 at opp 42");
    const DriveLog log = snapshot();
    const std::vector<PlayRow> rows = {
        {"1st & 30", "Pass", "+12", green},    {"2nd & 18", "Run", "-2", red},      {"3rd & 20", "Pass", "+23", green},
        {"1st & 30", "incomplete", "", muted}, {"2nd & 30", "No gain", "0", muted}, {"3rd & 30", "Run", "+6", green},
        {"4th & 24", "Run", "-6", red},
    };
    EXPECT_EQ(log.rows, rows);
    EXPECT_EQ(log.drive, (Drive{"ARI", "", "", 7, 33, 38}));
    EXPECT_EQ(log.drive_start, 25);
}

} // namespace
