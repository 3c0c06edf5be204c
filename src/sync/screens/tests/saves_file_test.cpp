// Saves carried from device A to device B through a saves file, as the user
// walks the Saves screens: export on A, import on B from the list, the
// questions, the review and the staging.
#include "screens_fixture.hpp"

#include "screens_state.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include <velmor_test/chooser_keys.hpp>
#include <velmor_test/waits.hpp>

#include <sync/at_start.hpp>
#include <sync/settings_files.hpp>

#include <filesystem>

namespace screens_test {
namespace {

namespace fs = std::filesystem;
using quarn::savesync::Bytes;
using sync_test::pak_with;
namespace screens = quarn::sync_screens;

class SavesFile : public Screens {
protected:
    // Export Save File on the device's hub; the path written.
    fs::path export_from(char device) {
        // The device's exports folder must be empty beforehand, because exactly one file is
        // expected after the export. A test that exports twice from one device has to clear the
        // folder in between.
        use_device(device);
        quarn::save_sync_open();
        tick();
        EXPECT_EQ(page(), screens::hub);
        press("Export Save File");
        EXPECT_EQ(screens::st.title, "Saves exported");
        std::vector<fs::path> written;
        for (const auto& entry : fs::directory_iterator(config(device) / "exports"))
            written.push_back(entry.path());
        EXPECT_EQ(written.size(), 1u);
        // The size check above doesn't stop the test, so an empty list is caught here before
        // front() is called on it.
        return written.empty() ? fs::path() : written.front();
    }

    // The user copies A's saves file into B's exports folder.
    void copy_to_b(const fs::path& file) {
        fs::create_directories(config('b') / "exports");
        // Keeps the file's name, and replaces a copy of that name left from an earlier round.
        fs::copy_file(file, config('b') / "exports" / file.filename(), fs::copy_options::overwrite_existing);
    }

    void open_import_list(char device) {
        use_device(device);
        quarn::save_sync_open();
        tick();
        press("Import Save File");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(page(), screens::import_list);
    }

    // Both devices start from the same pak and then save different ones, 2 on A and 3 on B.
    // Neither is just a later version of the other, which is what makes the import ask.
    void both_saved_since() {
        game_saves('a', pak_with({}, 1));
        game_saves('b', pak_with({}, 1));
        game_saves('a', pak_with({}, 2));
        game_saves('b', pak_with({}, 3));
        end_run();
    }
};

TEST_F(SavesFile, ExportTellsWhatWentInAndWhere) {
    game_saves('a', pak_with({}, 1));
    end_run();
    const fs::path written = export_from('a');
    EXPECT_EQ(written.extension(), ".qzsave");
    const std::string body = screens::st.body;
    // The count and the file's name must open the text; where the file lies is looked for
    // separately, without fixing the words around it.
    const std::string start = "1 Controller Pak in " + written.filename().string() + ".\n\n";
    EXPECT_EQ(body.substr(0, start.size()), start) << body;
    EXPECT_NE(body.find("It's in Velmor's folder, in exports"), std::string::npos);
    press("OK");
    EXPECT_EQ(page(), screens::none);
}

TEST_F(SavesFile, ConflictingSavesAreAskedThenStagedAndGoInAtTheNextStart) {
    both_saved_since();
    // The rules differ, {"a":1} on A and {} on B, so the import has settings to offer besides the
    // pak.
    sync_test::write_file(config('a') / "rules.json", {'{', '"', 'a', '"', ':', '1', '}'});
    sync_test::write_file(config('b') / "rules.json", {'{', '}'});
    copy_to_b(export_from('a'));
    // Kept from A's own file, to compare with what B holds at the very end.
    const Bytes theirs = sync_test::read_file(pak_file('a'));

    open_import_list('b');
    ASSERT_EQ(screens::st.bundles.size(), 1u);
    EXPECT_EQ(labels().size(), 3u) << "Choose a File, the file, Cancel";
    // The game on B holds its pak, so the folder waits for the next start.
    game_opens_pak('b');
    // Index 0 is Choose a File and index 2 is Cancel, so 1 is the only file listed.
    press(labels()[1]);
    ASSERT_EQ(page(), screens::question);
    EXPECT_EQ(screen().title, "Both devices changed these saves");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Keep Mine", "Use Theirs", "Cancel"}));
    press("Use Theirs");
    ASSERT_EQ(page(), screens::review);
    const auto review = screen();
    EXPECT_EQ(review.title, "Use these saves?");
    ASSERT_EQ(review.checks.size(), 1u) << "the rules travel with the saves";
    // Taking the settings is on by default; the user has to switch it off.
    EXPECT_TRUE(review.checks[0].get());
    EXPECT_NE(review.body.find(" Velmor may close to finish; open it again after."), std::string::npos);
    press("Use These Saves");
    EXPECT_EQ(page(), screens::restart);
    EXPECT_FALSE(screen().on_back) << "nothing to go back to once staged";
    press("Close Velmor");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(page(), screens::none);

    // The next start: the settings first, the pak when the game opens it.
    end_run();
    quarn::save_sync_at_start(config('b'));
    // The settings are already in place before the game on B opens its pak, which is when the
    // saves follow.
    EXPECT_EQ(sync_test::read_file(config('b') / "rules.json"), sync_test::read_file(config('a') / "rules.json"));
    game_opens_pak('b');
    EXPECT_EQ(sync_test::read_file(pak_file('b')), theirs);
}

TEST_F(SavesFile, TheSettingsCheckIsAppliedByTheDriver) {
    game_saves('a', pak_with({}, 1));
    game_saves('b', pak_with({}, 1));
    // Only A has this file while the paks are equal, so there is no question to answer and the
    // import goes straight to the review.
    sync_test::write_file(config('a') / "season.json", {'{', '"', 's', '"', ':', '2', '}'});
    end_run();
    copy_to_b(export_from('a'));
    open_import_list('b');
    press(labels()[1]);
    ASSERT_EQ(page(), screens::review) << "the same pak: only the settings differ";
    const auto review = screen();
    ASSERT_EQ(review.checks.size(), 1u);
    review.checks[0].set(false);
    EXPECT_TRUE(screens::st.take_settings) << "the press only posts its code";
    tick();
    EXPECT_FALSE(screens::st.take_settings);
    // With the settings declined, nothing calls for a restart any more, so the warning leaves the
    // rebuilt page.
    EXPECT_EQ(screen().body.find("may close"), std::string::npos);
    press("Use These Saves");
    // The paks match and the settings were declined, so pressing the button has nothing left to
    // import and ends with a status, not the restart page.
    EXPECT_EQ(statuses.back(), "Your saves already match");
    EXPECT_EQ(page(), screens::none);
    // Declined settings must not be staged, or the next start would put them in after all.
    EXPECT_FALSE(fs::exists(quarn::savesync::incoming_settings(config('b'))));
}

TEST_F(SavesFile, AnswersThatChangeNothingCloseWithTheirStatus) {
    struct Case {
        const char* name;
        bool differ;
        const char* status;
    };
    // Both cases run on the same two devices, one after the other, so the second starts with what
    // the first left behind.
    for (const Case& c : {Case{"same saves", false, "Your saves already match"},
                          Case{"kept mine", true, "Nothing imported: you kept your saves"}}) {
        SCOPED_TRACE(c.name);
        // Emptied on both sides: export_from() expects a single file on A, and labels()[1] below
        // must be this round's file on B.
        fs::remove_all(config('a') / "exports");
        fs::remove_all(config('b') / "exports");
        if (c.differ)
            both_saved_since();
        else {
            game_saves('a', pak_with({}, 1));
            game_saves('b', pak_with({}, 1));
            end_run();
        }
        // Taken after this round's saves and before the import, so it is B's own pak that must
        // survive.
        const Bytes mine = sync_test::read_file(pak_file('b'));
        copy_to_b(export_from('a'));
        open_import_list('b');
        press(labels()[1]);
        // Equal saves close the screens as soon as the file is picked; only differing ones ask
        // first.
        if (c.differ)
            press("Keep Mine");
        EXPECT_EQ(page(), screens::none);
        ASSERT_FALSE(statuses.empty());
        // The statuses of both rounds pile up in one list, so the last one is this round's.
        EXPECT_EQ(statuses.back(), c.status);
        EXPECT_EQ(sync_test::read_file(pak_file('b')), mine);
    }
}

TEST_F(SavesFile, TheListIsNewestFirstAndShowsThreeFiles) {
    const fs::path exports = config('b') / "exports";
    const auto now = fs::file_time_type::clock::now();
    const std::vector<std::string> names{"one.qzsave", "two.qzsave", "three.qzsave", "four.qzsave"};
    for (size_t i = 0; i < names.size(); ++i) {
        sync_test::write_file(exports / names[i], {'x'});
        // Ages run from 10 hours for one.qzsave to 7 for four.qzsave, so the newest is the last
        // one written and the order of creation can't pass for the right order.
        fs::last_write_time(exports / names[i], now - std::chrono::hours(10 - i));
    }
    // Written just now, so it would head the list if its capital extension counted. The folder
    // below has the right extension but isn't a file.
    sync_test::write_file(exports / "CAPS.QZSAVE", {'x'});
    fs::create_directories(exports / "folder.qzsave");
    open_import_list('b');
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Choose a File", "four.qzsave", "three.qzsave", "two.qzsave", "Cancel"}));
    // All four files are kept in the state; the page alone stops at three, which leaves out
    // one.qzsave, the oldest.
    EXPECT_EQ(screens::st.bundles.size(), 4u);

    // The list on the page was read before the files went. It is opened again so that the empty
    // folder is what gets read.
    fs::remove_all(exports);
    press("Cancel");
    open_import_list('b');
    EXPECT_EQ(labels(), (std::vector<std::string>{"Choose a File", "Cancel"}));
    // No button offers this index, so it is stored and the press posted by hand. The driver must
    // check it against the list before using it.
    screens::picked.store(-1);
    screens::post(screens::use_listed);
    tick();
    EXPECT_EQ(page(), screens::import_list) << "no file at that index: nothing happens";
}

// Choose a File goes through the system's file dialog, answered here by
// keys on the test's display; the file it gives is read only while the
// import page is still up.
TEST_F(SavesFile, AFileChosenInTheDialogIsReadOnlyOnTheImportPage) {
    game_saves('a', pak_with({}, 1));
    end_run();
    const fs::path file = export_from('a');
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    for (const bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "stayed on the import page" : "went back to the hub");
        open_import_list('b');
        press("Choose a File");
        // Leaves while the dialog is still open, so its answer arrives when another page is up.
        if (!stay) {
            press("Cancel");
            quarn::save_sync_open();
            tick();
        }
        ASSERT_TRUE(velmor_test::answer_chooser("Choose a file", file.string())) << "the dialog opened";
        // Waits until the answer is really there. A tick before that would find nothing to read,
        // and the hub case would pass without testing anything.
        ASSERT_TRUE(velmor_test::wait_until([] { return screens::file_waiting.load(); })) << "the dialog answered";
        tick();
        EXPECT_EQ(page(), stay ? screens::review : screens::hub);
        // Cancel leaves the review or the hub without importing, so the second round begins with B
        // unchanged.
        press("Cancel");
    }
}

} // namespace
} // namespace screens_test
