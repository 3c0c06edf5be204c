// The drive panel built from a live state and a drive log made in the test:
// the metrics and frame of each clip placement, the scoreboard with and
// without logos, the down and distance, the field chart, the statistics
// and play list with paging, the tip card and the footer. Expected pieces
// are written with the markup builders from the panel's own numbers.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_view/ds_drive_sections.hpp"
#include "ds_view/ds_internal.hpp"

#include <lantern/frames/lantern_second_screen.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace quarn::ds;

// Built from constant text, so it is ready before nowrap_heading is put together from it at
// start-up.
constexpr const char* heading = "font-family:Barlow Condensed;font-style:italic;font-weight:800;";
const std::string nowrap_heading = std::string(heading) + "white-space:nowrap;";

// What the upper_hint hook answers with. A test sets it before drawing, and each SetUp clears it.
struct Hint {
    bool shown = false;
    std::string title;
    std::string body;
};
Hint hint;
// Points at the current fixture's memory. The hooks capture nothing, so whatever they hand out has
// to live at this level; TearDown removes the hooks before that memory goes away.
velmor_test::ConsoleRam* console = nullptr;
std::vector<uint8_t> logo_file;

// A 2 x 2 direct-colour logo drawn at the given size.
std::vector<uint8_t> logo_drawn_at(uint32_t width, uint32_t height) {
    // A 32-byte header and then four pixels of two bytes each, all left at zero.
    std::vector<uint8_t> file(32 + 8, 0);
    // The size to draw at is separate from the 2 x 2 pixel size, which lets a test choose an
    // aspect without making larger pixel data.
    const uint32_t words[] = {0, 8, 2, 2, width, height};
    for (size_t i = 0; i < std::size(words); ++i) {
        for (int b = 0; b < 4; ++b) {
            // The words are stored with the high byte first: a width of 64 in the fifth word
            // becomes the bytes 0, 0, 0, 64 at offset 16.
            file[i * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(words[i] >> (24 - 8 * b));
        }
    }
    return file;
}

// Each test starts from the same picture: NE has the ball on 2nd & 18 at its own 37, leads 14 to
// 7, and there are no logos, rows or hint. Tests change only the fields they are about.
class DrivePanel : public testing::Test {
protected:
    void SetUp() override {
        console = &ram_;
        hint = {};
        Neighbours wired;
        wired.rdram = [] { return console->rdram(); };
        // Answers every file number with the same bytes, and with an empty file unless a test
        // fills logo_file.
        wired.rom_file = [](int) { return std::optional<std::vector<uint8_t>>(logo_file); };
        // The texts are written only while the hint is shown; the returned flag is what says
        // whether there is a tip.
        wired.upper_hint = [](std::string& title, std::string& body) {
            if (hint.shown) {
                title = hint.title;
                body = hint.body;
            }
            return hint.shown;
        };
        set_neighbours(wired);
        // Decoded logos are kept between panels, so they are cleared here and again in TearDown;
        // otherwise one test's logo could appear in another.
        reset_logos_for_test();
        reset_log();
        logo_file.clear();
        // Zeroing first also gives side 0 the ball and a play kind of 0, which the later tests
        // rely on without setting them.
        state_ = {};
        std::strcpy(state_.team_a, "NE");
        std::strcpy(state_.team_b, "MIA");
        std::strcpy(state_.clock_text, "Q2 7:05");
        std::strcpy(state_.situation, "2nd & 18 at own 37");
        state_.score_a = 14;
        state_.score_b = 7;
        state_.ball = 37;
        state_.first_down = 55;
        state_.valid = 1;
        quarn_ds_clip_right = 0;
    }
    void TearDown() override {
        set_neighbours({});
        reset_logos_for_test();
        reset_log();
        quarn_ds_clip_right = 0;
    }
    // Clears the scroll together with the log, since an offset left over from a longer list would
    // choose other rows.
    static void reset_log() {
        std::lock_guard lock(drive_mutex);
        drive_log = {};
        drive_scroll = 0;
    }
    // Rows are numbered from 1, oldest first, so the text of a row tells its place in the list.
    static void set_rows(int count) {
        std::lock_guard lock(drive_mutex);
        drive_log.rows.clear();
        for (int i = 1; i <= count; ++i) {
            drive_log.rows.push_back({"down " + std::to_string(i), "play " + std::to_string(i), "+1", "#45e04a"});
        }
    }
    // The clip's side is a global, while its presence is an argument, so both are set here just
    // before drawing.
    std::string panel(bool clip, bool right, int width) {
        quarn_ds_clip_right = right ? 1 : 0;
        return panel_drive(clip, width, state_);
    }

    velmor_test::ConsoleRam ram_;
    LiveState state_{};
};

// Looks for the piece anywhere in the markup and prints it on failure. Since pieces hold exact
// positions, a shift of one unit is enough to fail.
void expect_holds(const std::string& markup, const std::string& piece) {
    EXPECT_NE(markup.find(piece), std::string::npos) << piece;
}

void expect_lacks(const std::string& markup, const std::string& piece) {
    EXPECT_EQ(markup.find(piece), std::string::npos) << piece;
}

TEST_F(DrivePanel, EachClipPlacementHasItsMetricsFrameAndTag) {
    // The content width differs from the inner width only with the clip on the right, where the
    // header ends at 24 + 799 = 823, short of the clip's frame at 855. The background there is two
    // boxes that leave the area right of 859 and above 436 uncovered for the clip. With the clip
    // on the left, the panel's background starts at 480 instead.
    const struct {
        bool clip, right;
        int left, inner, content;
        std::vector<std::string> pieces;
    } cases[] = {
        {true,
         true,
         24,
         1392,
         799,
         {box_at(855, 0, 4, 440, "background-color:#8feff5b2;"),
          box_at(855, 436, 585, 4, "background-color:#8feff5b2;"),
          box_at(1029, 386, 240, 46, "background-color:#b3101e;"),
          text_at(1029, 392, 240, "center", 34, "#ffe14a", heading, "Last play"),
          box_at(0, 436, 1440, 644, "background-color:#020712;"), box_at(0, 0, 859, 436, "background-color:#020712;")}},
        {true,
         false,
         504,
         912,
         912,
         {box_at(476, 0, 4, 1080, "background-color:#8feff5b2;"),
          box_at(90, 1020, 300, 60, "background-color:#b3101e;"),
          text_at(90, 1029, 300, "center", 42, "#ffe14a", heading, "Last play"),
          box_at(480, 0, 960, 1080, "background-color:#020712;")}},
        {false,
         false,
         44,
         1352,
         1352,
         {"<div style=\"position:absolute;left:0;right:0;top:0;bottom:0;background-color:#020712;\">" + grid() +
          "</div>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip ? (c.right ? "clip right" : "clip left") : "no clip"));
        // The layout is checked on its own first, so a wrong metric shows as a number and not just
        // as missing markup.
        const PanelLayout layout = panel_layout(c.clip, c.right, 1440);
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.inner, c.inner);
        EXPECT_EQ(layout.content, c.content);
        const std::string markup = panel(c.clip, c.right, 1440);
        for (const std::string& piece : c.pieces) {
            expect_holds(markup, piece);
        }
        // The header is as wide as the content, not the inner width, which keeps it from running
        // under a clip on the right.
        expect_holds(markup, frame_at("header_bevel", c.left, 0, c.content, 152, 44, 37));
        if (!c.clip) {
            // Both spellings are looked for because text_at writes its words in capitals.
            expect_lacks(markup, "Last play");
            expect_lacks(markup, "LAST PLAY");
        }
        // The Settings button is the last thing drawn, whatever the rest.
        const std::string settings = panel_settings(1440);
        // Stops before the subtraction below, which is unsigned and would wrap to a huge position
        // if the markup were shorter than the button.
        ASSERT_GE(markup.size(), settings.size());
        EXPECT_EQ(markup.substr(markup.size() - settings.size()), settings);
    }
}

TEST_F(DrivePanel, LogosAreSizedByTheirAspectInTheirBox) {
    // A logo is 100 high and as wide as its aspect makes it, centred in a box of 330 that starts
    // at 52: an aspect of 2 gives 200 wide at 52 + (330 - 200) / 2 = 117. A wide one is held to
    // 330 and loses height instead, 330 / 4 = 82 after rounding down, and moves to 18 + (100 - 82)
    // / 2 = 27.
    const struct {
        uint32_t drawn_w, drawn_h;
        int left, top, width, height;
    } cases[] = {
        {64, 32, 52 + 65, 18, 200, 100},  // 2.0 in a 330 box
        {128, 32, 52, 27, 330, 82},       // 4.0: capped at the box, 82.5 high
        {192, 32, 52 + 65, 18, 200, 100}, // exactly 6.0 counts as 2.0
        {32, 160, 52 + 65, 18, 200, 100}, // exactly 0.2 too
        {30, 100, 52 + 150, 18, 30, 100}, // 0.3
    };
    // The low digits of the word in memory become the image's name: 0x0A000101 gives dslogo000101.
    uint32_t number = 0x101;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawn_w) + "x" + std::to_string(c.drawn_h));
        // A logo of its own each time: each is decoded once per run.
        ram_.write_word(0x802E9464, 0x0A000000 | number);
        logo_file = logo_drawn_at(c.drawn_w, c.drawn_h);
        char name[32];
        // The number moves on only here, after the word written above has used it, so the name and
        // the word agree within one turn.
        std::snprintf(name, sizeof(name), "?/dslogo%06X.png", number++);
        const std::string markup = panel(false, false, 1440);
        expect_holds(markup, "<img src=\"" + std::string(name) +
                                 "\" style=\"position:absolute;left:" + std::to_string(c.left) +
                                 "dp;top:" + std::to_string(c.top) + "dp;width:" + std::to_string(c.width) +
                                 "dp;height:" + std::to_string(c.height) + "dp;\"/>");
        // Side 0 has the ball: the yellow bar under its logo.
        expect_holds(markup, box_at(52 + 82, 122, 165, 6, "background-color:#ffe14a;"));
        // Side 1 has no logo: its short name, white, in its box at R - 338.
        expect_holds(markup, text_at(1058, 34, 330, "right", 88, "#ffffff", heading, "MIA"));
    }
}

TEST_F(DrivePanel, ASideWithoutALogoShowsItsNameYellowWithTheBall) {
    // Giving side 1 the ball swaps the two name colours but not their places.
    state_.offense = 1;
    const std::string wide = panel(false, false, 1440);
    expect_holds(wide, text_at(52, 34, 330, "left", 88, "#ffffff", heading, "NE"));
    expect_holds(wide, text_at(1058, 34, 330, "right", 88, "#ffe14a", heading, "MIA"));
    // The yellow bar belongs under a logo, so with names alone there must be none. The prefix
    // matters, since the same yellow is still used as a text colour.
    expect_lacks(wide, "background-color:#ffe14a;");
    // Compact beside a clip on the right: R = 823.
    const std::string compact = panel(true, true, 1440);
    expect_holds(compact, text_at(32, 50, 110, "left", 56, "#ffffff", heading, "NE"));
    expect_holds(compact, text_at(705, 50, 110, "right", 56, "#ffe14a", heading, "MIA"));
    expect_holds(compact, text_at(134, 43, 72, "center", 70, "#ffffff", heading, "14"));
    expect_holds(compact, text_at(641, 43, 72, "center", 70, "#ffffff", heading, "7"));
    // The clock fills the gap between the scores: it starts at 134 + 72 = 206 and is 641 - 206 =
    // 435 wide.
    expect_holds(compact, text_at(206, 61, 435, "center", 34, "#8feff5", nowrap_heading.c_str(), "Q2 7:05"));
    // Not compact: scores 170 wide in 104, the clock 352 wide.
    expect_holds(wide, text_at(374, 26, 170, "center", 104, "#ffffff", heading, "14"));
    // The right score ends where the clock's room began on the other side: scores cover 374 to 544
    // and 896 to 1066, which leaves 896 - 544 = 352 for the clock.
    expect_holds(wide, text_at(896, 26, 170, "center", 104, "#ffffff", heading, "7"));
    expect_holds(wide, text_at(544, 50, 352, "center", 56, "#8feff5", nowrap_heading.c_str(), "Q2 7:05"));
}

TEST_F(DrivePanel, TheDownAndDistanceFitsTheContentWidth) {
    // The text before " at " is the down and the rest goes to the ball line; without " at " the
    // ball line names only the team. The size is the room divided by the length, at most 136:
    // eight bytes would allow 342 and are capped.
    const struct {
        std::string situation;
        std::string down;
        int size;
        std::string ball_line;
    } cases[] = {
        {"2nd & 18 at own 37", "2nd & 18", 136, "NE ball, own 37"},
        // 30 bytes: (1352 - 90) / (30 x 0.46) is 91.4.
        {std::string(30, 'x') + " at opp 3", std::string(30, 'x'), 91, "NE ball, opp 3"},
        {"kickoff", "kickoff", 136, "NE ball"},
        {"", "", 136, "NE ball"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // Cuts the text to the buffer, end mark included, so a longer case added here would be
        // shortened without notice.
        std::snprintf(state_.situation, sizeof(state_.situation), "%s", c.situation.c_str());
        const std::string markup = panel(false, false, 1440);
        expect_holds(markup,
                     text_at(44, 226 - c.size / 2, 1352, "center", c.size, "#f6d400", nowrap_heading.c_str(), c.down));
        // The ball line keeps its place and size whatever the size of the down above it, which is
        // centred on 226.
        expect_holds(markup, text_at(44, 283, 1352, "center", 42, "#ffffff", heading, c.ball_line));
    }
    // A situation filling its 48 bytes without an end: 1262 / 22.08.
    LiveState full = state_;
    // With no end mark in the field, a reader that trusts one would run on into the next member.
    // Exactly 48 letters must come out, and the band is called directly with this copy, so state_
    // stays usable below.
    std::memset(full.situation, 'y', sizeof(full.situation));
    expect_holds(
        situation_band(panel_layout(false, false, 1440), full),
        text_at(44, 226 - 57 / 2, 1352, "center", 57, "#f6d400", nowrap_heading.c_str(), std::string(48, 'y')));
    // The right cap ends at 1360 + 36 = 1396, the content's right edge.
    expect_holds(panel(false, false, 1440), image_at("selector_cap_r.c", 1360, 214, 36, 76));
}

TEST_F(DrivePanel, TheFieldChartPlacesTheBallTheDriveAndTheFirstDownLine) {
    // C = 1352: end zones 108 wide, the field from 152, 1136 wide.
    struct Case {
        const char* what;
        int ball, first_down, kind, drive_start, plays;
        std::vector<std::string> holds;
        std::vector<std::string> lacks;
    };
    // A yard is placed at 152 + 1136 x yard / 100, rounded down: 35 gives 549 and 20 gives 379, so
    // the drive's bar is 170 wide. A loss covers the same stretch in the other colour, with its
    // left end at the ball. Before the first play there is no bar. A ball at -5 is held to the
    // goal line, 152, and marks 6 wide start 3 to the left.
    const Case cases[] = {
        {"a gain",
         35,
         45,
         0,
         20,
         3,
         {box_at(549 - 3, 348, 6, 82, "background-color:#ffffff;"),
          box_at(379, 378, 170, 22, "background-color:#8feff5d0;"),
          box_at(660, 348, 6, 82, "background-color:#ffa21f;")},
         {}},
        {"a loss", 20, 30, 0, 35, 2, {box_at(379, 378, 170, 22, "background-color:#ff6a3dd0;")}, {}},
        {"the first snap", 35, 45, 0, 20, 0, {}, {"background-color:#8feff5d0;"}},
        {"goal to go",
         100,
         100,
         0,
         100,
         1,
         {box_at(1285, 348, 6, 82, "background-color:#ffffff;")},
         {"background-color:#ffa21f;"}},
        {"a kickoff",
         -5,
         45,
         1,
         0,
         0,
         {box_at(149, 348, 6, 82, "background-color:#ffffff;")},
         {"background-color:#ffa21f;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five values are set for every case, so nothing is left over from the case before.
        state_.ball = c.ball;
        state_.first_down = c.first_down;
        state_.play_kind = c.kind;
        {
            std::lock_guard lock(drive_mutex);
            drive_log.drive_start = c.drive_start;
            // The plays decide whether a bar is drawn at all: in the first snap case the start and
            // the ball differ, yet no bar may appear.
            drive_log.drive.plays = c.plays;
        }
        const std::string markup = panel(false, false, 1440);
        for (const std::string& piece : c.holds) {
            expect_holds(markup, piece);
        }
        for (const std::string& piece : c.lacks) {
            expect_lacks(markup, piece);
        }
        // The outline reaches 3 units beyond the field on each side: 44 - 3 = 41 and 1352 + 6 =
        // 1358. These four pieces must hold in every case, whatever the play.
        expect_holds(markup, box_at(41, 353, 1358, 72, "background-color:#8feff5b2;"));
        expect_holds(markup, box_at(152, 356, 1136, 66, "background-color:#14682c;"));
        expect_holds(markup, box_at(719, 356, 4, 66, "background-color:#ffffff8c;"));
        expect_holds(markup, box_at(264, 356, 2, 66, "background-color:#ffffff8c;"));
    }
}

TEST_F(DrivePanel, EndZonesTakeTheTeamsColoursOrTheirOwn) {
    // The two sides' words lie 100 bytes apart. Naming a logo is not enough for a team colour:
    // until primaries has an entry for that word, the end zones keep their own two colours.
    ram_.write_word(0x802E9464, 0x0A000201);
    ram_.write_word(0x802E9464 + 100, 0x0A000202);
    std::string markup = panel(false, false, 1440);
    expect_holds(markup, box_at(44, 356, 108, 66, "background-color:#3f0a5f;"));
    expect_holds(markup, box_at(1288, 356, 108, 66, "background-color:#b3101e;"));
    {
        // The colours are shared under a lock of their own, which is released before the panel is
        // drawn.
        std::lock_guard lock(primary_mutex);
        primaries[0x0A000201] = "#102030";
        primaries[0x0A000202] = "#405060";
    }
    // The offense's own end zone is on the left.
    state_.offense = 1;
    // The same two colours, now with side 1 on the left: the zones follow who has the ball, not
    // the side number.
    markup = panel(false, false, 1440);
    expect_holds(markup, box_at(44, 356, 108, 66, "background-color:#405060;"));
    expect_holds(markup, box_at(1288, 356, 108, 66, "background-color:#102030;"));
}

TEST_F(DrivePanel, TheListPagesThroughTheDrivesPlays) {
    // Wide: the list box at 396, 446, 1000 wide; six rows shown.
    const struct {
        int rows, scroll;
        const char* paging; // "" none
        int first_shown;    // counted from 1
        int scroll_after;
    } cases[] = {
        {9, 0, "\u25b2 4-9 of 9", 4, 0},  {9, 3, "1-6 of 9 \u25bc", 1, 3},  {9, 2, "\u25b2 2-7 of 9 \u25bc", 2, 2},
        {9, 50, "1-6 of 9 \u25bc", 1, 3}, {9, -4, "\u25b2 4-9 of 9", 4, 0}, {5, 2, "", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows scrolled " + std::to_string(c.scroll));
        set_rows(c.rows);
        drive_scroll = c.scroll;
        const std::string markup = panel(false, false, 1440);
        // Drawing writes the corrected scroll back, so a later step starts from what is visible
        // and not from an offset far out of range.
        EXPECT_EQ(drive_scroll.load(), c.scroll_after);
        if (*c.paging != 0) {
            expect_holds(markup, text_at(896, 467, 472, "right", 30, "#ffe14a", "font-weight:700;", c.paging));
        } else {
            // With six rows or fewer there is no paging text; this colour and weight side by side
            // are what would give it away.
            expect_lacks(markup, "#ffe14a;font-weight:700;");
        }
        // The first row shown sits at 446 + 105 with its chip 260 wide.
        const std::string first = "down " + std::to_string(c.first_shown);
        // The same fit as in the panel: 248 units of text room in a chip of 260, at 0.56 of the
        // size per byte, at most 34. "down 4" would allow 73 and gets 34.
        const int size = std::min(static_cast<int>(248 / (first.size() * 0.56f)), 34);
        expect_holds(markup, text_at(420, 551 - size / 2, 260, "center", size, "#b8c4da",
                                     "font-weight:700;white-space:nowrap;", first));
        // The row just before the first one shown must be absent. The closing bracket ties the
        // match to the end of the text, so that "DOWN 1" would not match inside "DOWN 10".
        expect_lacks(markup, "DOWN " + std::to_string(c.first_shown - 1) + "<");
    }
}

// The two widths lie one unit either side of the change in arrangement, as the inner width is the
// panel's less 88.
TEST_F(DrivePanel, NarrowAndWideLowerHalves) {
    {
        std::lock_guard lock(drive_mutex);
        drive_log.drive.plays = 3;
        drive_log.drive.yards = 21;
        drive_log.drive.seconds = 75;
    }
    // I = 1000 is narrow: tiles of 325 in a row, the list below them.
    const std::string narrow = panel(false, false, 1088);
    // Three tiles and two gaps of 12 fill the row: (1000 - 24) / 3 is 325, so each tile starts 337
    // after the one before.
    for (const int x : {44, 44 + 337, 44 + 674}) {
        expect_holds(narrow, glass_at(x, 446, 325, 136));
    }
    expect_holds(narrow, text_at(44 + 674, 446 + 68 - 21, 325, "center", 74, "#ffffff", heading, "1:15"));
    // The list starts 14 below the tiles, at 446 + 136 + 14, and ends at 992, the same bottom edge
    // as in the wide arrangement.
    expect_holds(narrow, glass_at(44, 596, 1000, 396));
    // I = 1001 is wide: tiles of 340 in a column, the list beside them.
    const std::string wide = panel(false, false, 1089);
    // Three tiles of 174 with gaps of 12 make 546, exactly the height of the list beside them. The
    // list takes what is left over: 1001 - 340 - 12 = 649.
    for (const int y : {446, 446 + 186, 446 + 372}) {
        expect_holds(wide, glass_at(44, y, 340, 174));
    }
    expect_holds(wide, text_at(44, 446 + 13, 340, "center", 26, "#8feff5", "font-weight:700;", "Plays"));
    expect_holds(wide, glass_at(396, 446, 649, 546));
    // No rows: the words of a new drive in the middle of the list.
    expect_holds(wide, text_at(424, 446 + (926 - 446) / 2 + 38, 593, "center", 56, "#b8c4da", heading,
                               "First play of the drive"));
    {
        std::lock_guard lock(drive_mutex);
        // Zero seconds still gives a full time with two digits after the colon, not an empty tile.
        drive_log.drive.seconds = 0;
    }
    expect_holds(panel(false, false, 1089),
                 text_at(44, 446 + 372 + 87 - 21, 340, "center", 74, "#ffffff", heading, "0:00"));
}

TEST_F(DrivePanel, ARowsTextsFitTheirWidths) {
    {
        std::lock_guard lock(drive_mutex);
        // Long enough to need shrinking, so the result's size comes from its length and not from
        // the upper limit.
        drive_log.rows = {{"2nd & 18", std::string(40, 'r'), "-2", "#ff6a3d"}};
    }
    // A list 1000 wide, not compact: the result has 538 units, so 40 bytes
    // get (int)(538 / 19.2) = 28.
    const std::string markup = panel(false, false, 1440);
    expect_holds(markup,
                 text_at(700, 551 - 14, 538, "left", 28, "#ffffff", nowrap_heading.c_str(), std::string(40, 'r')));
    // The gain has a column of its own, starting after the result's end at 700 + 538 = 1238, so a
    // long result cannot push it or run into it.
    expect_holds(markup, text_at(1242, 521, 130, "right", 60, "#ff6a3d", heading, "-2"));
}

// The card takes the list's exact box, so it hides the rows without changing the layout. Nine rows
// are set so that paging exists to be covered; if the paging text were missing, find would give
// npos and the order check would fail.
TEST_F(DrivePanel, TheTipCardCoversTheListWhileAHintIsShown) {
    set_rows(9);
    // The body goes into the markup as it is, so its bold tags keep working.
    hint = {true, "Audibles", "Tap <b>Z</b> to change the play"};
    const std::string markup = panel(false, false, 1440);
    const std::string card = box_at(396, 446, 1000, 546, "background-color:#0b1530;border-radius:6dp;");
    expect_holds(markup, card);
    expect_holds(markup, box_at(400, 450, 8, 538, "background-color:#f6d400;"));
    expect_holds(markup, text_at(432, 468, 928, "left", 30, "#8feff5", "font-weight:700;letter-spacing:2dp;", "TIP"));
    expect_holds(markup, text_at(432, 506, 928, "left", 56, "#f6d400", heading, "Audibles"));
    expect_holds(markup, "<div style=\"position:absolute;left:432dp;top:584dp;width:928dp;font-size:40dp;"
                         "line-height:1.3;color:#f2f2f2;\">Tap <b>Z</b> to change the play</div>");
    // Drawn after the list, paging included, so it lies over it.
    EXPECT_GT(markup.find(card), markup.find("4-9 OF 9"));
    // The hint is asked for again on each drawing, so hiding it is enough to bring the list back.
    hint.shown = false;
    expect_lacks(panel(false, false, 1440), "background-color:#0b1530;");
}

TEST_F(DrivePanel, TheLastDriveLineShowsAtTheStartOfADrive) {
    {
        std::lock_guard lock(drive_mutex);
        // The line needs both a finished drive and an empty play list; the later steps take these
        // away one at a time.
        drive_log.last_drive = {"NE", "Touchdown", "TD", 7, 60, 200};
    }
    const std::string style = "font-weight:700;white-space:nowrap;";
    // "Last drive: NE, 7 plays, 60 yds, Touchdown": 674 / (42 x 0.56).
    expect_holds(panel(false, false, 1440), text_at(44, 1038 - 14, 674, "left", 28, "#b8c4da", style.c_str(),
                                                    "Last drive: NE, 7 plays, 60 yds, Touchdown"));
    // Compact: the end code in place of the result, at most 24.
    expect_holds(panel(true, true, 1440),
                 text_at(24, 1038 - 12, 714, "left", 24, "#b8c4da", style.c_str(), "Last: NE, 7 plays, 60 yds, TD"));
    // I = 977 has no room for it; I = 978 has 300 units.
    expect_lacks(panel(false, false, 977 + 88), "LAST DRIVE");
    {
        std::lock_guard lock(drive_mutex);
        drive_log.last_drive.result = std::string(67, 'w');
    }
    expect_holds(panel(false, false, 978 + 88), text_at(44, 1028, 300, "left", 20, "#b8c4da", style.c_str(),
                                                        "Last drive: NE, 7 plays, 60 yds, " + std::string(67, 'w')));
    // Rows alone are enough to hide the line, even though last_drive is still filled in.
    set_rows(3);
    expect_lacks(panel(false, false, 1440), "LAST DRIVE");
    reset_log();
    // With no finished drive at all there must be no line, not one with an empty team and zeros.
    expect_lacks(panel(false, false, 1440), "LAST");
}

TEST_F(DrivePanel, TheScreensAndReplayButtonsSitBesideSettings) {
    const std::string markup = panel(false, false, 1440);
    // The box and its words are looked for as one piece, so the words must follow their box
    // directly and be drawn on top of it.
    expect_holds(markup, box_at(756, 1010, 212, 56,
                                "background-color:#0d1a3a;border-width:2dp;border-color:#8feff561;border-radius:4dp;") +
                             text_at(756, 1021, 212, "center", 34, "#b8c4da", heading, "Screens"));
    // The second button starts 12 after the first ends, at 756 + 212 + 12 = 980. Only the border
    // and text colours set it apart.
    expect_holds(markup, box_at(980, 1010, 212, 56,
                                "background-color:#0d1a3a;border-width:2dp;border-color:#f6d40080;border-radius:4dp;") +
                             text_at(980, 1021, 212, "center", 34, "#f6d400", heading, "Replay"));
}

} // namespace
