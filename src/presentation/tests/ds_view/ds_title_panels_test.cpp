// The second screen's fixed panels: the title page at several widths, the
// Settings button, the receiver badges' layer and the touch ring's time
// limit, and the title page read back by the document engine.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_view/ds_internal.hpp"

#include "document/context.hpp"
#include "document_test_support.hpp"

#include <lantern/frames/lantern_second_screen.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quarn::ds;

// Compares the fixed panels with whole strings, using the fixture to point the module's clock at a
// plain variable that a test can move. Neighbours, tap state and the panel's side are reset before
// and after each test, because they are globals the builders read. The clock variable is not
// reset, so a time limit must be set relative to its present value. Expected strings share one
// helper for the button, which the title page and the settings panel both contain.
int64_t clock_now = 5'000;

class TitlePanels : public testing::Test {
protected:
    void SetUp() override {
        // Only the clock is wired; the other neighbours keep their default values.
        Neighbours wired;
        wired.now_ms = [] { return clock_now; };
        set_neighbours(wired);
        reset_taps_for_test();
        quarn_ds_panel_first = 0;
    }
    void TearDown() override {
        set_neighbours({});
        reset_taps_for_test();
        quarn_ds_panel_first = 0;
    }
};

// The label is centred in the box by hand: a 34-dp line in a height of 56 leaves 11 above it, so
// it starts at 1010 + 11 = 1021.
std::string settings_button(int left) {
    const std::string x = std::to_string(left);
    return "<div style=\"position:absolute;left:" + x +
           "dp;top:1010dp;width:212dp;height:56dp;background-color:#0d1a3a;border-width:2dp;"
           "border-color:#8feff561;border-radius:4dp;\"></div>"
           "<div style=\"position:absolute;left:" +
           x +
           "dp;top:1021dp;width:212dp;text-align:center;font-size:34dp;line-height:34dp;color:#b8c4da;"
           "font-family:Barlow Condensed;font-style:italic;font-weight:800;\">SETTINGS</div>";
}

TEST_F(TitlePanels, TheLockupAndTitleFollowThePanelWidth) {
    // The lockup takes 85 % of the width but at most 1100: 1080 gives 918, while 1440 would give
    // 1224 and is held. It is centred, rounding down, so 700 gives (700 - 595) / 2 = 52. Its
    // height is 13 % of its width, and its bottom stays at 473, as in 330 + 143 and 396 + 77, so
    // the title below never has to move. The title's size is a fifth of the width, at most 190.
    const struct {
        int width;
        int left, top, w, h;
        int title_size;
    } cases[] = {
        {1440, 170, 330, 1100, 143, 190},
        {1080, 81, 354, 918, 119, 190},
        {800, 60, 385, 680, 88, 160},
        {700, 52, 396, 595, 77, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string lockup =
            "<img src=\"?/quarn/ui/logo27_lockup\" style=\"position:absolute;left:" + std::to_string(c.left) +
            "dp;top:" + std::to_string(c.top) + "dp;width:" + std::to_string(c.w) + "dp;height:" + std::to_string(c.h) +
            "dp;\"/>";
        const std::string title = "<div style=\"position:absolute;left:0;right:0;top:530dp;text-align:center;"
                                  "font-size:" +
                                  std::to_string(c.title_size) +
                                  "dp;color:#f6d400;font-family:Barlow Condensed;font-style:italic;"
                                  "font-weight:800;\">QUARN DS</div>";
        // The button is 212 wide and starts 236 from the right edge, which leaves a gap of 24.
        EXPECT_EQ(panel_title(c.width),
                  "<div style=\"position:absolute;left:0;right:0;top:0;bottom:0;background-color:#020712;\">" + grid() +
                      lockup + title + settings_button(c.width - 236) + "</div>");
    }
}

TEST_F(TitlePanels, TheTitlePageIsOneGroundHoldingItsParts) {
    doc::test::WarningLog log;
    doc::test::RecordingRenderInterface recorder;
    doc::Context context{"panel", {1440, 1080}, &recorder, nullptr};
    const doc::Document* document = context.load_document_from_memory(panel_title(1440), "title.rml");
    ASSERT_NE(document, nullptr);
    // One child means that the ground div is closed last and nothing falls outside it.
    ASSERT_EQ(document->child_count(), 1u);
    // The grid, the lockup, the title and the button's box and label.
    EXPECT_EQ(document->child(0)->child_count(), 5u);
}

TEST_F(TitlePanels, TheSettingsButtonKeepsToTheRightEdge) {
    EXPECT_EQ(panel_settings(236), settings_button(0));
    // The position is not held at 0: a panel narrower than 236 pushes the button past the left
    // edge, here to 200 - 236 = -36.
    EXPECT_EQ(panel_settings(200), settings_button(-36));
    EXPECT_EQ(panel_settings(1440), settings_button(1204));
}

TEST_F(TitlePanels, TheTouchRingShowsUntilItsTimeLimit) {
    second_mark_x = 0.5f;
    second_mark_y = 0.25f;
    second_mark_until = clock_now + 350;
    // The mark is the ring's centre as fractions of the panel, and the ring is 120 across: 0.5 *
    // 1440 - 60 = 660 and 0.25 * 1080 - 60 = 210.
    const std::string ring = "<div style=\"position:absolute;left:660dp;top:210dp;width:120dp;height:120dp;"
                             "border-width:8dp;border-color:#ffffffdc;border-radius:60dp;\"></div>";
    EXPECT_EQ(second_mark(1440), ring);
    // In single precision 0.3 of 1000 is 300 and 0.7 of 1080 rounds to 756.
    second_mark_x = 0.3f;
    second_mark_y = 0.7f;
    EXPECT_EQ(second_mark(1000), "<div style=\"position:absolute;left:240dp;top:696dp;width:120dp;height:120dp;"
                                 "border-width:8dp;border-color:#ffffffdc;border-radius:60dp;\"></div>");
    quarn_ds_panel_first = 1;
    EXPECT_EQ(second_mark(1440), "") << "the panel is on the first screen";
    quarn_ds_panel_first = 0;
    // The limit itself is excluded: the ring still shows 1 ms before it and is gone when the clock
    // reaches it.
    clock_now = second_mark_until - 1;
    EXPECT_NE(second_mark(1440), "");
    clock_now = second_mark_until;
    EXPECT_EQ(second_mark(1440), "") << "exactly at the limit";
}

TEST_F(TitlePanels, BadgesAreThreeHiddenCirclesWithTheirLabels) {
    quarn_ds_badge(0, 1, 1, "\xee\x80\x80", 0.5f, 0.5f);
    // Badge 1 is never set, yet its empty circle must still be in the markup. The label is escaped
    // but keeps its small letters, unlike the texts of text_at.
    quarn_ds_badge(2, 1, 1, "<b>", 0.1f, 0.1f);
    // The margins move the circle left by half its width and up by its whole height, so the point
    // it is placed at lies at the middle of its bottom edge. The line height is the 94 less the
    // two 3-dp borders, which centres the label. No left or top is written, although the badges
    // were given positions.
    const std::string style =
        "display:none;position:absolute;width:94dp;height:94dp;border-width:3dp;border-color:#ffffffdc;"
        "border-radius:47dp;background-color:#080c1cc8;text-align:center;line-height:88dp;font-family:promptfont;"
        "font-size:58dp;color:#ffffff;margin-left:-47dp;margin-top:-94dp;";
    EXPECT_EQ(panel_badges(), "<div id=\"b0\" style=\"" + style + "\">\xee\x80\x80</div><div id=\"b1\" style=\"" +
                                  style + "\"></div><div id=\"b2\" style=\"" + style + "\">&lt;b&gt;</div>");
}

} // namespace
