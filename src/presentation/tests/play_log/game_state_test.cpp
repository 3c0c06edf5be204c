// The live state the two-screen panel reads, the image loaders' reports of
// files that will not open, and the game-state lines of a crash report,
// over console RAM made in the test.
#include <presentation/play_log.hpp>

#include "play_state.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using play_log_test::Snap;

// Plants a match in console RAM, reads it into a fresh LiveState and compares the raw numbers as
// well as the texts made from them.
TEST(LiveState, TheMatchAsThePanelShowsIt) {
    velmor_test::ConsoleRam ram;
    struct Case {
        const char* what;
        Snap snap;
        std::string clock_text;
        std::string situation;
    };
    // The yard line counts from 0 to 100 across the field, so 97 reads as opp 3. The first-down
    // line at 105 lies past the goal line, which turns the distance into "goal".
    Snap goal;
    goal.names[0] = "GREENBAY";
    goal.scores[0] = 14;
    goal.scores[1] = 7;
    goal.period = 2;
    goal.minutes = 7;
    goal.seconds = 5;
    goal.offense = 1;
    goal.line = 97;
    goal.first_down = 105;
    goal.down = 3;
    Snap try_kick = goal;
    try_kick.kind = 4;
    // Only the texts fall back, to Q1 and to "?"; the quarter member still carries the raw 7. The
    // distance is still worked out, 50 - 40 = 10.
    Snap strange = goal;
    strange.period = 7;
    strange.down = 9;
    strange.line = 40;
    strange.first_down = 50;
    const Case cases[] = {
        {"goal to go", goal, "Q3 7:05", "3rd & goal at opp 3"},
        {"an extra point", try_kick, "Q3 7:05", "extra point"},
        {"a period and down out of range", strange, "Q1 7:05", "? & 10 at own 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play_log_test::plant(ram, c.snap);
        quarn::ds::LiveState state{};
        quarn_ds_read_state(ram.rdram(), &state);
        EXPECT_EQ(state.valid, 1);
        EXPECT_STREQ(state.team_a, "GREE");
        EXPECT_STREQ(state.team_b, "MIA");
        EXPECT_EQ(state.score_a, 14);
        EXPECT_EQ(state.score_b, 7);
        EXPECT_EQ(state.quarter, c.snap.period);
        // 7 minutes and 5 seconds are 7 * 60 + 5 = 425 seconds.
        EXPECT_EQ(state.clock, 425);
        EXPECT_EQ(state.offense, 1);
        EXPECT_EQ(state.clock_text, c.clock_text);
        EXPECT_EQ(state.situation, c.situation);
        EXPECT_EQ(state.ball, c.snap.line);
        EXPECT_EQ(state.first_down, c.snap.first_down);
        EXPECT_EQ(state.play_kind, c.snap.kind);
    }
    Snap menus = goal;
    menus.phase = 1;
    play_log_test::plant(ram, menus);
    quarn::ds::LiveState state{};
    // Set to 1 beforehand, so that the check passes only if the reader clears it. A zeroed state
    // would pass even if nothing were written.
    state.valid = 1;
    quarn_ds_read_state(ram.rdram(), &state);
    EXPECT_EQ(state.valid, 0) << "no match";
    state.valid = 1;
    quarn_ds_read_state(nullptr, &state);
    EXPECT_EQ(state.valid, 0) << "no console RAM";
}

// Returns all that this one call prints to stderr. The file it reports is the one last named
// through quarn_loader_enter on the calling thread, so that call has to come first.
std::string loader_report(velmor_test::ConsoleRam& ram, uint32_t result) {
    testing::internal::CaptureStderr();
    quarn_loader_opened(ram.rdram(), result);
    return testing::internal::GetCapturedStderr();
}

TEST(LoaderWatch, AFileThatWillNotOpenIsReportedWithTheLoadersMemory) {
    velmor_test::ConsoleRam ram;
    // Ten different words in each of the two areas, so that a dump from a wrong address or in a
    // wrong order shows up in the text.
    for (uint32_t i = 0; i < 10; ++i) {
        ram.write_word(main_segment::home_uniforms + 4 * i, i + 1);
        ram.write_word(main_segment::second_uniforms + 4 * i, 0xA0 + i);
    }
    const std::string dump = "[loader] 80720E80: 00000001 00000002 00000003 00000004 00000005 00000006 00000007 "
                             "00000008 00000009 0000000A\n"
                             "[loader] 80721380: 000000A0 000000A1 000000A2 000000A3 000000A4 000000A5 000000A6 "
                             "000000A7 000000A8 000000A9\n";
    // The index is the file number's low part less 1: 0x58A is 1418, so index 1417. An index
    // beyond the count is still reported as it is.
    const struct {
        uint32_t table;
        uint32_t file;
        std::string head;
    } cases[] = {
        {0x80300000, 0x0A000001, "[loader] file 0A000001 won't open (index 0 of 5, called from 80014C00)\n"},
        {0x80300000, 0x0A00058A, "[loader] file 0A00058A won't open (index 1417 of 5, called from 80014C00)\n"},
        // A table word that is no console address, or whose count would lie
        // past console RAM, gives no count.
        {0x00000010, 0x0A000002, "[loader] file 0A000002 won't open (index 1 of 0, called from 80014C00)\n"},
        {0x807FFFF8, 0x0A000002, "[loader] file 0A000002 won't open (index 1 of 0, called from 80014C00)\n"},
    };
    // The count is the word 0xC bytes into the table, here at 0x80300000. For 0x807FFFF8 that word
    // would be at 0x80800004, past the end of the 8 MB of RAM.
    ram.write_word(0x8030000C, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        ram.write_word(boot::fs_header, c.table);
        quarn_loader_enter(c.file, 0x80014C00);
        EXPECT_EQ(loader_report(ram, 0), c.head + dump);
        // The file is still noted from the failing open above, so it is the result of 1 alone that
        // keeps this silent.
        EXPECT_EQ(loader_report(ram, 1), "") << "an open that worked";
    }
}

// A thread that has named no file, as one a save state resumed inside its
// load, or a game that asks for no file, has nothing to report.
TEST(LoaderWatch, NoFileNamedOnTheThreadIsNoFileThatWillNotOpen) {
    velmor_test::ConsoleRam ram;
    // The start value differs from the expected empty text, so the check also proves that the
    // thread ran.
    std::string report = "not run";
    // A new thread is needed because this one may still hold a file noted by an earlier test.
    std::thread resumed([&] { report = loader_report(ram, 0); });
    resumed.join();
    EXPECT_EQ(report, "");
    // File number 0 counts as no file, even though the thread did make the call.
    quarn_loader_enter(0, 0x80014C00);
    EXPECT_EQ(loader_report(ram, 0), "");
}

// The other thread finishes before this one reads its own note again, so a note shared between
// threads would read 0x0A000020 here.
TEST(LoaderWatch, EachThreadNotesItsOwnFile) {
    quarn_loader_enter(0x0A000010, 0);
    uint32_t seen_there = 0;
    std::thread other([&] {
        quarn_loader_enter(0x0A000020, 0);
        seen_there = quarn::play_log::loading_id();
    });
    other.join();
    EXPECT_EQ(seen_there, 0x0A000020u);
    EXPECT_EQ(quarn::play_log::loading_id(), 0x0A000010u);
}

// The report is written to a bare descriptor, so a temporary file stands behind it. The rewind is
// needed because the writing moved the file position that the stream shares.
std::string crash_lines(uint8_t* rdram) {
    std::FILE* file = std::tmpfile();
    quarn::play_log::write_crash_details(::fileno(file), rdram);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

TEST(CrashDetails, TheGameStateLinesOfACrashReport) {
    EXPECT_EQ(crash_lines(nullptr), "[crash] no game memory yet\n");
    velmor_test::ConsoleRam ram;
    Snap match;
    match.period = 1;
    play_log_test::plant(ram, match);
    ram.write_word(main_segment::team_records, 0x11111111);
    ram.write_word(main_segment::team_table, 0x22222222);
    ram.write_word(0x80720C74, 0x33333333);
    // A team's record starts at its slot times 100, so slots 3 and 12 lie at 300 and 1200.
    ram.write_word(main_segment::team_table + 300, 0x80401000);
    ram.write_word(main_segment::team_table + 1200, 0x80402000);
    EXPECT_EQ(crash_lines(ram.rdram()), "[crash] phase 2 quarter 1 teams 3 12\n"
                                        "[crash] team 3: roster pointer 80401000\n"
                                        "[crash] team 12: roster pointer 80402000\n"
                                        "[crash] team 0: 11111111 22222222, team 31: 33333333\n");
    // Slots past the table, negative ones among them, have no record.
    ram.write_word(main_segment::team_id, 64);
    ram.write_word(main_segment::team_b, 0xFFFFFFFF);
    EXPECT_EQ(crash_lines(ram.rdram()), "[crash] phase 2 quarter 1 teams 64 -1\n"
                                        "[crash] team 0: 11111111 22222222, team 31: 33333333\n");
}

} // namespace
