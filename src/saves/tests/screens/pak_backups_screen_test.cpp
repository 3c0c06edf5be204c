/*
 * Drives the pak backups screen from opening to restore. Copies are written to disk under dated
 * names, quarn::pak_backups_open() and a tick bring the screen up, and the tests then read its
 * text and press its buttons through the fixture. The pak images differ in one numbered byte, so
 * comparing whole files tells which copy ended up in use. Without a running game a restore takes
 * effect at once; with one it waits for a restart, which the last test plays with new_run() and a
 * read.
 */
#include "screen_fixture.hpp"

#include <saves/paks.hpp>
#include <saves/reset_screens.hpp>

#include <divederirid/game_status.hpp>

namespace screens_test {
namespace {

using paks_test::Image;

// The number is all that is set on top of the blank image, so it identifies a copy when whole
// files are compared. The screen still lists such an image as "Empty pak".
Image numbered_image(uint8_t number) {
    Image image = paks_test::blank_image();
    image[0x500] = number;
    return image;
}

std::string upper(const std::string& label) { return dideveui::upper_text(label); }

class PakBackupsScreen : public ScreenTest {
protected:
    void TearDown() override {
        // The status outlives the test object: left at Running, it would make a later test's
        // restore wait for a restart.
        divederirid::set_game_status(divederirid::GameStatus::None);
        ScreenTest::TearDown();
    }
    // Copies on March 1 to `count`, at 13:07 (the 1st at 00:05); the pak in
    // use differs from all of them.
    void make_copies(int count) {
        // 200 lies outside the day numbers the copies carry (at most 12 here), so the pak in use
        // can't be mistaken for one of them.
        paks_test::write_file(plain_pak(), numbered_image(200));
        for (int day = 1; day <= count; ++day) {
            char name[64];
            // Day 1 gets 000500 so that the labels cover midnight as 12:05 AM, while 130700 covers
            // the afternoon as 1:07 PM. For day 2 the name is quarn2000_pak1-20250302-130700.mpk.
            std::snprintf(name, sizeof name, "quarn2000_pak1-202503%02d-%s.mpk", day, day == 1 ? "000500" : "130700");
            paks_test::write_file(plain_folder() / "pak_history" / name, numbered_image(static_cast<uint8_t>(day)));
        }
    }
    // Must follow the times in make_copies(): day 2 gives "Mar 2, 1:07 PM · Empty pak" in upper
    // case. press() puts its argument in upper case again, which changes nothing.
    static std::string label(int day) {
        return upper((day == 1 ? "Mar 1, 12:05 AM" : "Mar " + std::to_string(day) + ", 1:07 PM") + " \u00b7 Empty pak");
    }
    static std::vector<std::string> labels(std::vector<int> days, std::vector<std::string> after) {
        std::vector<std::string> all;
        for (int day : days)
            all.push_back(label(day));
        for (const std::string& text : after)
            all.push_back(upper(text));
        return all;
    }
};

TEST_F(PakBackupsScreen, TwelveCopiesArePagedByFiveNewestFirst) {
    make_copies(12);
    quarn::pak_backups_open();
    tick();
    ASSERT_TRUE(up());
    EXPECT_EQ(title(), "Controller Pak Backups");
    EXPECT_EQ(body(),
              "Copies of your Controller Pak from each time it changed, newest first. Pick one to put it back.");
    // Twelve copies at five a page make pages of 5, 5 and 2, and Older is offered only where older
    // copies remain.
    EXPECT_EQ(buttons(), labels({12, 11, 10, 9, 8}, {"Older", "Cancel"}));
    EXPECT_FALSE(has_back_button());
    press("Older");
    EXPECT_EQ(buttons(), labels({7, 6, 5, 4, 3}, {"Older", "Cancel"}));
    press("Older");
    EXPECT_EQ(buttons(), labels({2, 1}, {"Cancel"}));

    // The confirmation's Cancel and the back input return to the same page.
    press(label(1));
    EXPECT_EQ(title(), "Restore this pak?");
    press("Cancel");
    EXPECT_EQ(buttons(), labels({2, 1}, {"Cancel"}));
    press(label(2));
    back();
    EXPECT_EQ(buttons(), labels({2, 1}, {"Cancel"}));

    // Counted this late so that the check sees just the one showing caused by leaving the list.
    // Back on the last page closes the screen; it does not go to the page before.
    const int shows = launcher_shows;
    back();
    EXPECT_FALSE(up());
    EXPECT_EQ(launcher_shows, shows + 1);
}

TEST_F(PakBackupsScreen, FiveCopiesNeedNoOlderPage) {
    // Five copies fill exactly one page, the boundary at which a wrongly rounded page count would
    // offer an empty second page.
    make_copies(5);
    quarn::pak_backups_open();
    tick();
    EXPECT_EQ(buttons(), labels({5, 4, 3, 2, 1}, {"Cancel"}));
}

TEST_F(PakBackupsScreen, NoCopiesShowNothing) {
    quarn::pak_backups_open();
    tick();
    EXPECT_FALSE(up());
    EXPECT_EQ(statuses, std::vector<std::string>{"No other Controller Pak copies yet"});
}

TEST_F(PakBackupsScreen, CopiesOfTwoFoldersNameTheirMode) {
    make_copies(1);
    const fs::path league = plain_folder() / "packs" / "league";
    // Each folder holds a pak in use and one copy. With copies from two folders the labels gain a
    // mode in brackets, and the copies are merged by date: March 2 of the league folder stands
    // before March 1 of the plain one.
    paks_test::write_file(league / "quarn2000_pak1.mpk", numbered_image(200));
    paks_test::write_file(league / "pak_history" / "quarn2000_pak1-20250302-130700.mpk", numbered_image(9));
    quarn::pak_backups_open();
    tick();
    EXPECT_EQ(buttons(),
              (std::vector<std::string>{upper("Mar 2, 1:07 PM \u00b7 Empty pak (Standard)"),
                                        upper("Mar 1, 12:05 AM \u00b7 Empty pak (Original 1999)"), upper("Cancel")}));
}

TEST_F(PakBackupsScreen, BeforeAGameTheCopyGoesBackAtOnce) {
    make_copies(3);
    quarn::pak_backups_open();
    tick();
    press(label(2));
    // The "||" is one empty body line between two paragraphs, since body() joins lines with a
    // single "|".
    EXPECT_EQ(body(), "Your Controller Pak goes back to Mar 2, 1:07 PM: Empty pak.||The pak you have now is kept as a "
                      "backup too.");
    EXPECT_EQ(buttons(), (std::vector<std::string>{upper("Restore"), upper("Cancel")}));
    const int shows = launcher_shows;
    press("Restore");
    EXPECT_FALSE(up());
    EXPECT_EQ(statuses, std::vector<std::string>{"Controller Pak restored"});
    EXPECT_EQ(launcher_shows, shows + 1);
    EXPECT_EQ(paks_test::read_file(plain_pak()), numbered_image(2));
    // The new copy is looked for by content, not by name: image 200 is what make_copies() put in
    // use before the restore.
    bool kept = false;
    for (const std::string& name : history(plain_pak()))
        kept = kept || paks_test::read_file(plain_folder() / "pak_history" / name) == numbered_image(200);
    EXPECT_TRUE(kept) << "the pak that was in use stays as a copy";
}

TEST_F(PakBackupsScreen, ThePakInUseDuringAGameGoesBackAtTheNextStart) {
    make_copies(3);
    ASSERT_EQ(status(0), 0u);
    divederirid::set_game_status(divederirid::GameStatus::Running);
    quarn::pak_backups_open();
    tick();
    press(label(3));
    EXPECT_TRUE(body().ends_with("kept as a backup too. Velmor restarts to do it.")) << body();
    press("Restore");
    EXPECT_EQ(title(), "Ready to restore");
    EXPECT_EQ(body(), "Velmor restarts with that pak.");
    EXPECT_EQ(buttons(), std::vector<std::string>{upper("Restart")});
    EXPECT_EQ(paks_test::read_file(plain_pak()), numbered_image(200)) << "not while the game has it open";
    press("Restart");
    EXPECT_EQ(app_closes, 1);
    EXPECT_FALSE(up());

    // The waiting restore is done by the time the new run has read a block, so the file is
    // compared after read_block() and not before.
    new_run();
    std::vector<uint8_t> block;
    EXPECT_EQ(read_block(0, 40, block), 0u);
    EXPECT_EQ(paks_test::read_file(plain_pak()), numbered_image(3));
}

} // namespace
} // namespace screens_test
