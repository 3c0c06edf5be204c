/*
 * Walks the reset and restore flows from opening to the marker file they leave, then plays the
 * next program start by calling quarn::reset_data_pending() on the same folder.
 * quarn::reset_data_open(false) opens the reset flow and reset_data_open(true) the restore flow,
 * and a tick must follow before the screen can be read. Pressing Reset or Restore writes
 * reset_pending in the app folder, and its exact text is compared because the next start acts on
 * it. Changed or deleted files are looked for once that pending step has run.
 */
#include "screen_fixture.hpp"

#include <saves/reset.hpp>
#include <saves/reset_screens.hpp>

#include <fstream>
#include <iterator>

namespace screens_test {
namespace {

// Binary mode keeps line ends as written, so a marker compares byte for byte. A missing file reads
// as an empty string, which matches none of the expected texts.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is replaced. The stream is a temporary, so the text is flushed and the file
// closed before put() returns, and the program can read it straight away.
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The list is taken by value because the labels are changed in place. Buttons show their text in
// upper case, so expected lists have to be converted before they are compared.
std::vector<std::string> upper(std::vector<std::string> labels) {
    for (std::string& label : labels)
        label = dideveui::upper_text(label);
    return labels;
}

using ResetScreens = ScreenTest;

// A reset without a backup and with the ROM given up: the row switched to OFF becomes keep_rom=0
// in the marker, and that makes the next start delete game.z64 along with the rest.
TEST_F(ResetScreens, ResetAsksWritesTheMarkerAndTheNextStartCarriesItOut) {
    put(app() / "game.z64", "rom");
    put(app() / "settings.json", "{}");
    put(app() / "saves" / "slot1", "save");
    quarn::reset_data_open(false);
    tick();
    ASSERT_TRUE(up());
    EXPECT_FALSE(launcher_up) << "the screen takes the launcher's place";
    EXPECT_EQ(title(), "Reset Data?");
    EXPECT_EQ(body(), "This clears Velmor's settings, saves and setup, then starts over from the first run.");
    EXPECT_EQ(buttons(), upper({"Back Up and Reset", "Reset", "Cancel"}));
    EXPECT_FALSE(has_back_button());
    EXPECT_NE(hints().find("BACK"), std::string::npos) << "the back input is offered all the same: " << hints();
    EXPECT_EQ(check_state(0), "ON");

    press_check(0);
    EXPECT_EQ(check_state(0), "OFF");
    press("Reset");
    EXPECT_EQ(read_text(app() / "reset_pending"), "reset keep_rom=0\n");
    EXPECT_EQ(title(), "Ready to start over");
    EXPECT_EQ(body(), "Velmor restarts into the first run.");
    EXPECT_EQ(buttons(), upper({"Restart"}));
    EXPECT_EQ(hints().find("BACK"), std::string::npos) << hints();
    // back() sends the action up from the first button, here Restart, so the input does reach the
    // screen and has to be ignored there.
    back();
    EXPECT_TRUE(up()) << "the ready screen has no way back";

    press("Restart");
    EXPECT_FALSE(up());
    EXPECT_EQ(app_closes, 1);
    // The launcher was hidden when the screen opened, and leaving by Restart must not bring it
    // back.
    EXPECT_EQ(launcher_shows, 0);

    // Stands for the next start. The marker has to go with the other files, or each later start
    // would reset again.
    quarn::reset_data_pending(app(), "start");
    for (const char* gone : {"game.z64", "settings.json", "saves", "reset_pending"})
        EXPECT_FALSE(fs::exists(app() / gone)) << gone;
}

TEST_F(ResetScreens, BackUpAndResetKeepsTheRomAndTellsWhereTheBackupLies) {
    put(app() / "game.z64", "rom");
    put(app() / "settings.json", "{\"old\":1}");
    quarn::reset_data_open(false);
    tick();
    press("Back Up and Reset");
    const std::vector<fs::path> made = quarn::reset_backups();
    // Stops the test before made[0] is read from an empty list. The name of the backup is taken
    // from here because the test can't know it beforehand.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].parent_path(), backups());
    // The row was not touched, so its starting state ON arrives as keep_rom=1, and game.z64
    // outlasts the reset below.
    EXPECT_EQ(read_text(app() / "reset_pending"), "reset keep_rom=1\n");
    EXPECT_EQ(title(), "Backed up");
    EXPECT_EQ(body(), "Your backup is in Documents \u2192 Velmor Backups: " + made[0].filename().string() +
                          ". Settings \u2192 Saves \u2192 Restore a Backup brings it back.||Velmor restarts into the "
                          "first run.");
    EXPECT_EQ(buttons(), upper({"Restart", "Show Backup"}));
    press("Show Backup");
    EXPECT_EQ(revealed, std::vector<fs::path>{made[0]});
    // Showing the backup is no way out of the flow: the screen stays so that Restart can still be
    // pressed.
    EXPECT_TRUE(up());

    press("Restart");
    quarn::reset_data_pending(app(), "start");
    EXPECT_TRUE(fs::exists(app() / "game.z64"));
    EXPECT_FALSE(fs::exists(app() / "settings.json"));
    EXPECT_TRUE(fs::exists(made[0])) << "the backup outlives the reset";
}

TEST_F(ResetScreens, AFailedBackupSaysWhyAndResetsNothing) {
    // With a plain file at the Documents path, no folder can be made below it, so the backup fails
    // before an archive exists.
    put(documents(), "a file where the folder would go");
    quarn::reset_data_open(false);
    tick();
    press("Back Up and Reset");
    EXPECT_EQ(title(), "Couldn't make the backup");
    // Just the beginning and the end are compared, which leaves the wording between them open.
    const std::string text = body();
    EXPECT_TRUE(text.starts_with("Couldn't make the folder ")) << text;
    EXPECT_TRUE(text.ends_with("||Nothing was reset.")) << text;
    EXPECT_EQ(buttons(), upper({"Reset without a Backup", "Cancel"}));
    // Focus starts on Cancel, so a confirm pressed out of habit does not reset without a backup.
    EXPECT_EQ(focused(), button("Cancel"));
    // A failed backup alone must leave the next start nothing to carry out; the marker appears
    // after the explicit choice below.
    EXPECT_FALSE(fs::exists(app() / "reset_pending"));

    press("Reset without a Backup");
    EXPECT_EQ(title(), "Ready to start over");
    EXPECT_EQ(body(), "Velmor restarts into the first run.");
    EXPECT_EQ(read_text(app() / "reset_pending"), "reset keep_rom=1\n");
}

TEST_F(ResetScreens, AMarkerThatCannotBeWrittenKeepsTheScreen) {
    // The folder has to go before a file can take its name. app_folder, which the service hands to
    // the program, then points below that file, where no marker can be created.
    fs::remove_all(app());
    put(app(), "a file where the app folder would go");
    app_folder = app() / "inside";
    quarn::reset_data_open(false);
    tick();
    press("Reset");
    EXPECT_EQ(statuses, std::vector<std::string>{"Couldn't write in Velmor's folder: nothing was changed"});
    // The flow stays on its first screen. Moving on to "Ready to start over" would promise a reset
    // that has no marker behind it.
    EXPECT_EQ(title(), "Reset Data?");
}

TEST_F(ResetScreens, KeepMyRomIsOnAtEveryOpening) {
    quarn::reset_data_open(false);
    tick();
    // Switched off and then cancelled: were the state kept, a choice from an abandoned flow would
    // cost the ROM in a later reset.
    press_check(0);
    press("Cancel");
    quarn::reset_data_open(false);
    tick();
    EXPECT_EQ(check_state(0), "ON");
}

TEST_F(ResetScreens, RestoreWithoutBackupsShowsNothing) {
    quarn::reset_data_open(true);
    tick();
    EXPECT_FALSE(up());
    EXPECT_EQ(statuses, std::vector<std::string>{"No backups yet"});
}

// Six backups of one folder whose settings changed between them.
class RestoreScreens : public ScreenTest {
protected:
    // One real archive is made while the settings read "old", copied under six dated names and
    // then removed, so exactly six are listed. The copies are made at the same moment, so the
    // dates on the screen come from the names: 15.07.00 reads as 3:07 PM. Settings turn to "new"
    // and game.z64 is added only afterwards, so a restore shows by "old" coming back, and the ROM
    // is in none of the archives.
    void SetUp() override {
        ScreenTest::SetUp();
        put(app() / "settings.json", "old");
        std::string error;
        const fs::path made = quarn::reset_make_backup(error);
        ASSERT_FALSE(made.empty()) << error;
        for (int day = 1; day <= 6; ++day)
            fs::copy_file(made, backups() / ("Velmor Backup 2025-03-0" + std::to_string(day) + " 15.07.00.zip"));
        fs::remove(made);
        put(app() / "settings.json", "new");
        put(app() / "game.z64", "rom");
    }
};

TEST_F(RestoreScreens, TheListShowsTheFourNewestAndARestoreBringsBackTheOlderVersion) {
    quarn::reset_data_open(true);
    tick();
    ASSERT_TRUE(up());
    EXPECT_EQ(title(), "Restore a Backup");
    EXPECT_EQ(body(), "Pick one, newest first. Restoring replaces your current settings and saves.");
    // Of the six backups, days 6 to 3 are offered; days 2 and 1 are left out and no button leads
    // to them.
    EXPECT_EQ(buttons(), upper({"Mar 6, 2025, 3:07 PM", "Mar 5, 2025, 3:07 PM", "Mar 4, 2025, 3:07 PM",
                                "Mar 3, 2025, 3:07 PM", "Cancel"}));

    press("Mar 4, 2025, 3:07 PM");
    EXPECT_EQ(title(), "Restore this backup?");
    EXPECT_EQ(body(), "This replaces your current settings and saves with the backup from Mar 4, 2025, 3:07 PM. "
                      "Your ROM stays.");
    press("Restore");
    // The marker's second line is the full path of the archive, so the next start knows which
    // backup was picked without asking again.
    const fs::path chosen = backups() / "Velmor Backup 2025-03-04 15.07.00.zip";
    EXPECT_EQ(read_text(app() / "reset_pending"), "restore\n" + chosen.string() + "\n");
    EXPECT_EQ(title(), "Ready to restore");
    EXPECT_EQ(body(), "Velmor restarts with your backup.");
    EXPECT_EQ(buttons(), upper({"Restart"}));
    press("Restart");
    EXPECT_EQ(app_closes, 1);

    quarn::reset_data_pending(app(), "start");
    // "old" comes from the archive and replaces "new", while the ROM, which the archive never
    // held, is left as it was.
    EXPECT_EQ(read_text(app() / "settings.json"), "old");
    EXPECT_EQ(read_text(app() / "game.z64"), "rom");
    EXPECT_FALSE(fs::exists(app() / "reset_pending"));
}

// Cancel and the back input close the whole flow from every step that has
// them, and the launcher comes back.
TEST_F(RestoreScreens, CancelAndBackCloseTheWholeFlow) {
    // `restore` picks the flow, `path` lists the buttons pressed before leaving, and `by_back`
    // chooses the back input over Cancel. The six cases are three places, each left both ways: the
    // reset question, the list of backups and the confirmation of one.
    struct Case {
        bool restore;
        std::vector<std::string> path;
        bool by_back;
    };
    const std::vector<Case> cases = {
        {false, {}, false},
        {false, {}, true},
        {true, {}, false},
        {true, {}, true},
        {true, {"Mar 6, 2025, 3:07 PM"}, false},
        {true, {"Mar 6, 2025, 3:07 PM"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "restore " << c.restore << ", steps " << c.path.size() << ", back "
                                        << c.by_back);
        quarn::reset_data_open(c.restore);
        tick();
        for (const std::string& step : c.path)
            press(step);
        // The cases share one fixture and the count adds up over them, so each is measured against
        // its own start.
        const int shows = launcher_shows;
        if (c.by_back)
            back();
        else
            press("Cancel");
        EXPECT_FALSE(up());
        EXPECT_EQ(launcher_shows, shows + 1);
        EXPECT_FALSE(fs::exists(app() / "reset_pending"));
    }
}

TEST_F(ResetScreens, CancelOnTheFailedBackupClosesTheFlow) {
    put(documents(), "a file");
    quarn::reset_data_open(false);
    tick();
    press("Back Up and Reset");
    back();
    EXPECT_FALSE(up());
    // The count starts at 0 in SetUp(), so 1 means that the launcher came back once for the whole
    // flow, not once for each screen passed.
    EXPECT_EQ(launcher_shows, 1);
}

} // namespace
} // namespace screens_test
