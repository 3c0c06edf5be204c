// The pages as the builder fills them from the state alone.
#include "screens_fixture.hpp"

#include "job_runner.hpp"
#include "page_builder.hpp"
#include "screens_state.hpp"

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
using quarn::savesync::FolderPlan;
using quarn::savesync::Verdict;

class PageBuilder : public Screens {};

// The verdict and the choice are set separately, since a folder that is the same and one in
// conflict can both have `take` false yet read differently. The saved times stay unset unless a
// test fills them in.
FolderPlan folder(const char* label, Verdict verdict, bool take) {
    FolderPlan plan;
    plan.label = label;
    plan.verdict = verdict;
    plan.take = take;
    plan.theirs = "their pak";
    plan.mine = "my pak";
    return plan;
}

TEST_F(PageBuilder, TheReviewSaysWhereEachFolderComesFrom) {
    struct Case {
        const char* name;
        const char* device;
        const char* made;
        bool settings;
        int mode;
        const char* start;
        // True only for settings that come from a file. The last row has settings too, but from
        // the cloud, and must not carry the closing sentence.
        bool may_close;
    };
    const std::vector<Case> cases{
        {"named, dated", "Windows K7QZ", "2026-01-31 14:05", false, screens::from_file,
         "From Windows K7QZ, 2026-01-31 14:05:", false},
        {"no name, no date", "", "", false, screens::from_file, "From The other device:", false},
        {"with settings", "", "", true, screens::from_file, "From The other device:", true},
        {"settings from the cloud", "", "", true, screens::from_cloud, "From The other device:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop adds to plan.settings but never removes from it, so clearing what an earlier
        // row staged is left to reset().
        screens::reset();
        screens::st.page = screens::review;
        screens::st.mode = c.mode;
        screens::st.plan.device = c.device;
        screens::st.plan.made = c.made;
        // One folder for each wording: taken shows "their pak", a conflict not taken shows
        // "keeping yours", and an equal one shows "already the same" although its `take` is false
        // as well.
        screens::st.plan.folders = {folder("Original 1999", Verdict::newer, true),
                                    folder("Advanced", Verdict::conflict, false),
                                    folder("Standard (nfl)", Verdict::same, false)};
        if (c.settings)
            screens::st.plan.settings["rules.json"] = "staged";
        const auto built = screen();
        const std::string expected = std::string(c.start) +
                                     "\nOriginal 1999: their pak\nAdvanced: keeping yours\nStandard (nfl): already "
                                     "the same\n\nWhat it replaces goes to Controller Pak Backups first." +
                                     (c.may_close ? " Velmor may close to finish; open it again after." : "");
        EXPECT_EQ(built.body, expected);
        // The settings check depends on the plan alone: the cloud row has it too, even though its
        // body lacks the closing sentence.
        EXPECT_EQ(built.checks.size(), c.settings ? 1u : 0u);
    }
}

TEST_F(PageBuilder, QuestionsNameTheOtherDeviceAndWhenEachSaved) {
    screens::st.page = screens::question;
    FolderPlan older = folder("Original 1999", Verdict::older, false);
    older.mine_saved = "today";
    screens::st.plan.folders = {older, folder("Advanced", Verdict::conflict, false)};
    // st.folder is the index of the folder being asked about. The first has only mine_saved, so
    // "saved today" stands beside this device and the other side gets no date.
    screens::st.folder = 0;
    auto built = screen();
    EXPECT_EQ(built.title, "These saves are older");
    EXPECT_EQ(built.body, "Original 1999\n\nThis device, saved today: my pak\nThe other device (older): their pak\n\n"
                          "This device has saved since. Keep yours, or use the older ones anyway (yours go to "
                          "Controller Pak Backups first).");
    // An older pak is offered as "Use Theirs Anyway"; the conflict in the saves file tests says
    // just "Use Theirs".
    EXPECT_EQ(labels(), (std::vector<std::string>{"Keep Mine", "Use Theirs Anyway", "Cancel"}));
    screens::st.folder = 1;
    // The name now replaces "The other device", and the date moves to the other side: this folder
    // has theirs_saved but no mine_saved, so "This device" is followed directly by its pak.
    screens::st.plan.device = "Mac 2B7D";
    screens::st.plan.folders[1].theirs_saved = "yesterday";
    built = screen();
    EXPECT_EQ(built.title, "Both devices changed these saves");
    EXPECT_EQ(built.body, "Advanced\n\nThis device: my pak\nMac 2B7D, saved yesterday: their pak\n\nPick which to "
                          "keep. If you use theirs, yours go to Controller Pak Backups first.");
    press_back();
    EXPECT_EQ(page(), screens::none) << "back on a question cancels the import";
}

TEST_F(PageBuilder, PagesThatShowNothingHideTheScreens) {
    // st.page takes a plain number, so one without a screen can reach the builder. It must answer
    // with nothing, for a negative number too.
    for (int value : {0, 21, -1}) {
        screens::st.page = value;
        EXPECT_FALSE(screens::build_screen().has_value()) << value;
    }
}

TEST_F(PageBuilder, TheWorkingPageOffersCancelUntilTheJobCommits) {
    screens::st.page = screens::wifi_working;
    screens::st.note = "Getting the saves…";
    // No job runs here. The flag is set by hand, as the builder reads the job's phase from it.
    screens::job_cancel.store(screens::cancellable);
    auto built = screen();
    EXPECT_EQ(built.title, "Sync over Wi-Fi");
    EXPECT_EQ(built.body, "Getting the saves…");
    EXPECT_EQ(built.note, "Cancel stops it. Nothing on this device changes.");
    EXPECT_EQ(labels(), std::vector<std::string>{"Cancel"});
    // Page and note stay as they were; the flag alone turns the note's text into "Finishing…" and
    // Cancel into Close.
    screens::job_cancel.store(screens::committed);
    built = screen();
    EXPECT_EQ(built.body, "Finishing…");
    EXPECT_EQ(labels(), std::vector<std::string>{"Close"});
    built.on_back();
    // Going back only posts a code. exchange(0) reads it and clears it in one step, so no later
    // tick acts on it.
    EXPECT_EQ(screens::pressed.exchange(0), screens::close_finishing);
    // The flag belongs to the whole process, so it is put back for tests that run after this one.
    screens::job_cancel.store(screens::cancellable);
}

} // namespace
} // namespace screens_test
