// Imports staged whole and put in place through the Controller Pak code:
// at once when the game does not hold the pak, else at its next opening;
// the replaced pak and season files kept, so that a restore brings them
// back.
#include "devices.hpp"

#include <sync/at_start.hpp>
#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>
#include <sync/settings_files.hpp>
#include <sync/staging.hpp>

#include <saves/paks.hpp>

#include "pak_store.hpp"

#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sync_test {
namespace {

using namespace quarn::savesync;

// Both seasons begin with 5 and 3, the numbers in season_name, so they compete for one file name;
// the two numbers after those differ, which makes the contents rivals.
const Bytes season_mine = season_file({5, 3, 0, 9, {"NYG", "BOS"}});
const Bytes season_theirs = season_file({5, 3, 1, 2, {"NYG", "BOS"}});
const char* const season_name = "season-0000000000000005-3.adv";

// With the error code a missing folder gives an empty list instead of an exception. The names are
// sorted because a directory is listed in no fixed order.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Without an error code, a folder that can't be walked throws and fails the test, so it is not
// mistaken for one with nothing staged.
bool any_incoming_below(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == "sync_incoming")
            return true;
    }
    return false;
}

class Staging : public Devices {
protected:
    // A's season and pak against B's rival season of the same generation:
    // the user takes theirs.
    Plan conflicting_import() {
        put_season('a', season_theirs);
        game_saves('a', pak_with({season_theirs}, 1));
        put_season('b', season_mine);
        game_saves('b', pak_with({season_mine}, 2));
        end_run();
        Plan plan = read_bundle(env('b'), make_bundle(env('a')).bytes);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so can't stand in a
        // function that returns a Plan. For the same reason at(0) is used below: it throws if the
        // plan has no folders.
        EXPECT_TRUE(plan.ok) << plan.message;
        EXPECT_STREQ(verdict_name(plan.folders.at(0).verdict), "conflict");
        plan.folders[0].take = true;
        return plan;
    }

    fs::path history_b() const { return pak_folder('b') / "pak_history"; }
};

TEST_F(Staging, APakTheGameDoesNotHoldGoesInAtOnceKeepingWhatItReplaced) {
    const Plan plan = conflicting_import();
    // Read before the import overwrites the file; the history and the backups are searched for
    // these bytes further down.
    const Bytes old_pak = sync_test::read_file(pak_file('b'));
    std::string error;
    ASSERT_TRUE(stage(env('b'), plan, false, error)) << error;
    // stage only sets the import aside in the pak's folder and marks it as ready; pak_sync_apply
    // does the replacing, and the mark must be gone after it.
    EXPECT_TRUE(has_staged(pak_folder('b')));
    EXPECT_EQ(folders_with_staging(env('b')), std::vector<fs::path>{pak_folder('b')});
    record_import(env('b'), plan);
    // Starts as the opposite of the expected answer, so the check below shows that the call really
    // set it.
    bool deferred = true;
    std::string message;
    ASSERT_TRUE(quarn::pak_sync_apply(pak_folder('b'), deferred, message)) << message;
    EXPECT_FALSE(deferred);
    EXPECT_FALSE(has_staged(pak_folder('b')));
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
    EXPECT_EQ(sync_test::read_file(pak_folder('b') / "season" / season_name), season_theirs);
    // The replaced season file and the replaced pak stay in the history.
    bool season_kept = false;
    bool pak_kept = false;
    // The kept files have a date in their names that the test can't know, so they are found by the
    // fixed parts of the name together with their exact bytes.
    for (const std::string& name : names_in(history_b())) {
        const Bytes bytes = sync_test::read_file(history_b() / name);
        season_kept = season_kept || (name.starts_with("season-0000000000000005-3-replaced-") &&
                                      name.ends_with(".adv") && bytes == season_mine);
        pak_kept = pak_kept || (name.ends_with(".mpk") && bytes == old_pak);
    }
    EXPECT_TRUE(season_kept);
    EXPECT_TRUE(pak_kept);
    // The next reading of the same bundle finds their pak in place.
    const Plan again = read_bundle(env('b'), make_bundle(env('a')).bytes);
    // Both devices now hold identical paks, so what was a conflict before the import needs no
    // decision any more.
    EXPECT_STREQ(verdict_name(again.folders.at(0).verdict), "same");

    // Restoring the replaced pak from the backups brings its season back.
    const std::vector<quarn::PakBackup> backups = quarn::pak_backups();
    // The backup is picked by its contents, since its position in the list and its dated name
    // aren't known here.
    const auto replaced = std::find_if(backups.begin(), backups.end(), [&](const quarn::PakBackup& backup) {
        return sync_test::read_file(backup.file) == old_pak;
    });
    ASSERT_NE(replaced, backups.end());
    // An empty string means success; otherwise the text says what went wrong.
    ASSERT_EQ(quarn::pak_restore(*replaced, deferred), "");
    EXPECT_EQ(sync_test::read_file(pak_file('b')), old_pak);
    EXPECT_EQ(sync_test::read_file(pak_folder('b') / "season" / season_name), season_mine);
}

TEST_F(Staging, APakTheGameHoldsGoesInWhenItIsNextOpened) {
    const Plan plan = conflicting_import();
    const Bytes old_pak = sync_test::read_file(pak_file('b'));
    // From this opening on the game holds the pak, and replacing the file under it has to wait.
    // The opening comes before stage, so there is nothing staged yet for it to apply.
    game_opens_pak('b');
    std::string error;
    ASSERT_TRUE(stage(env('b'), plan, false, error)) << error;
    bool deferred = false;
    std::string message;
    // Putting the import off counts as success: the call returns true, sets deferred, and leaves
    // both the old pak and the staged files where they are.
    ASSERT_TRUE(quarn::pak_sync_apply(pak_folder('b'), deferred, message));
    EXPECT_TRUE(deferred);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), old_pak);
    EXPECT_TRUE(has_staged(pak_folder('b')));
    // The second opening is what puts the staged pak and season in place, before the game reads
    // them.
    game_opens_pak('b');
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
    EXPECT_EQ(sync_test::read_file(pak_folder('b') / "season" / season_name), season_theirs);
    EXPECT_FALSE(has_staged(pak_folder('b')));
    EXPECT_TRUE(notices.empty());
}

// Root writes anywhere, so the staging runs as another user in a child
// process: the first folder is that user's, the second is not.
TEST_F(Staging, AReadOnlySavesFolderLeavesNoHalfStagedImport) {
    // The pack gives the plan a second folder. Staging can write in the first and then fails in
    // the second, so there is something half done to clear away.
    install_pack('a', "p1");
    install_pack('b', "p1");
    game_saves('a', pak_with({}, 1));
    game_saves('a', pak_with({}, 2), "p1");
    end_run();
    Plan plan = read_bundle(env('b'), make_bundle(env('a')).bytes);
    ASSERT_TRUE(plan.ok) << plan.message;
    ASSERT_EQ(plan.folders.size(), 2u);
    // The order matters: if the read-only folder came first, the failure would come before
    // anything was staged and the final check would prove nothing.
    ASSERT_EQ(plan.folders[1].folder, "original/packs/p1");
    fs::create_directories(pak_folder('b', "p1"));
    ::chmod(pak_folder('b', "p1").c_str(), 0555);
    // Giving up root can't be undone, so it happens in a child, and the result comes back as the
    // exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            // The group is changed before the user, because after setuid the process no longer has
            // the right to change its group. Status 3 tells a failed switch from a wrong answer,
            // which is 1.
            if (::chown(pak_folder('b').c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                std::_Exit(3);
        }
        std::string error;
        const bool staged = stage(env('b'), plan, false, error);
        // _Exit leaves at once, so the child runs none of the parent's exit handlers and doesn't
        // carry on with the remaining tests. It answers 0 only if staging failed with exactly this
        // message.
        std::_Exit(!staged && error == "Couldn't write in the saves folder." ? 0 : 1);
    }
    int status = 0;
    // The child must have ended before the folder is made writable again, or its write could
    // succeed after all.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(pak_folder('b', "p1").c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The whole configuration folder is searched, so a staged area left in the first, writable
    // folder is found as well.
    EXPECT_FALSE(any_incoming_below(config('b')));
}

TEST_F(Staging, ASeasonThatCannotBeKeptStopsTheImport) {
    const Plan plan = conflicting_import();
    const Bytes old_pak = sync_test::read_file(pak_file('b'));
    std::string error;
    ASSERT_TRUE(stage(env('b'), plan, false, error));
    // Every dated name the kept copy could take in the next minute.
    const std::time_t now = std::time(nullptr);
    // The range runs from one second back to sixty ahead, 62 seconds in all, so the name stays
    // taken even if the clock moves on between here and apply_staged.
    for (std::time_t when = now - 1; when <= now + 60; ++when) {
        const std::string base = quarn::pakimg::history_name("season-0000000000000005-3-replaced", when);
        // The last four characters are the extension; they are cut so that a number can go between
        // the date and ".adv".
        const std::string stem = base.substr(0, base.size() - 4);
        sync_test::write_file(history_b() / (stem + ".adv"), {});
        // A second copy in the same second gets "-2", and so on up to "-99". With the plain name
        // that makes 99 files for each second.
        for (int number = 2; number <= 99; ++number)
            sync_test::write_file(history_b() / (stem + "-" + std::to_string(number) + ".adv"), {});
    }
    // An empty name means that none is free. Checking it here shows that the apply below fails for
    // this reason and no other.
    EXPECT_EQ(history_copy_name(history_b(), "season-0000000000000005-3-replaced", now, ".adv"), "");
    std::string notes;
    // The old season must be kept before anything is overwritten, so the failure comes before the
    // first change: season and pak stay as they were, and the import stays staged.
    EXPECT_EQ(apply_staged(pak_folder('b'), quarn::pak::restore_through_mark, &notes), apply_failed);
    EXPECT_EQ(notes,
              std::string("couldn't keep ") + season_name + " before replacing it; stopped (nothing else changed)\n");
    EXPECT_EQ(sync_test::read_file(pak_folder('b') / "season" / season_name), season_mine);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), old_pak);
    EXPECT_TRUE(has_staged(pak_folder('b')));
}

TEST_F(Staging, StagedAreasThatCannotBeTrustedAreDropped) {
    const Plan plan = conflicting_import();
    const Bytes old_pak = sync_test::read_file(pak_file('b'));
    const fs::path area = pak_folder('b') / "sync_incoming";
    // Claims success without touching the pak. It shows that apply_staged reads the pak back and
    // compares it instead of believing the writer's answer.
    const auto writer = [](const fs::path&, const Bytes&) { return true; };
    struct Case {
        const char* name;
        // Runs after stage has filled the area, so each case spoils a fresh and complete import.
        std::function<void()> damage;
        int answer;
        std::string note;
        bool area_stays;
    };
    // The first three cases find fault with the staged files themselves, so the area is dropped.
    // In the last the files are good and only the writing failed, so the area stays for another
    // try.
    const std::vector<Case> cases{
        {"no ready mark", [&] { fs::remove(area / "ready"); }, nothing_staged,
         "an unfinished import was dropped (nothing had changed)\n", false},
        {"season under another generation's name",
         [&] { fs::rename(area / "season" / season_name, area / "season" / "season-0000000000000005-4.adv"); },
         apply_failed, "the staged import couldn't be read; nothing changed\n", false},
        {"pak not 32 KB", [&] { sync_test::write_file(area / "quarn2000_pak1.mpk", Bytes(100, 0)); }, apply_failed,
         "the staged import couldn't be read; nothing changed\n", false},
        {"pak writer that answers true and writes nothing", [] {}, apply_failed,
         "the pak isn't the imported one after writing it; tried again at the next start\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(stage(env('b'), plan, false, error));
        c.damage();
        std::string notes;
        EXPECT_EQ(apply_staged(pak_folder('b'), writer, &notes), c.answer);
        EXPECT_EQ(notes, c.note);
        EXPECT_EQ(fs::exists(area), c.area_stays);
        // Whatever was wrong, the pak in use must still be the old one byte for byte.
        EXPECT_EQ(sync_test::read_file(pak_file('b')), old_pak);
    }
}

TEST_F(Staging, SettingsWaitForTheNextStartAndKeepTheOldOnes) {
    // A's rules are {"a":1} and B's are {}, so the plan carries exactly one settings file.
    sync_test::write_file(config('a') / "rules.json", {'{', '"', 'a', '"', ':', '1', '}'});
    sync_test::write_file(config('b') / "rules.json", {'{', '}'});
    game_saves('a', pak_with({}, 1));
    end_run();
    const Plan plan = read_bundle(env('b'), make_bundle(env('a')).bytes);
    ASSERT_TRUE(plan.ok);
    ASSERT_EQ(plan.settings.size(), 1u);
    std::string error;
    // With true as the third argument the settings are staged as well. The live file is still {}
    // afterwards, as the next check shows.
    ASSERT_TRUE(stage(env('b'), plan, true, error)) << error;
    EXPECT_EQ(sync_test::read_file(config('b') / "rules.json"), (Bytes{'{', '}'}));
    // An export made meanwhile carries the settings that will be in force.
    game_saves('b', pak_with({}, 2));
    // This goes the other way, from B to A. Had the bundle taken B's live {} instead of the staged
    // {"a":1}, it would differ from A's rules and the plan would list a setting.
    const Plan back = read_bundle(env('a'), make_bundle(env('b')).bytes);
    EXPECT_TRUE(back.settings.empty()) << "the staged rules equal A's own";
    quarn::save_sync_at_start(config('b'));
    EXPECT_EQ(sync_test::read_file(config('b') / "rules.json"), sync_test::read_file(config('a') / "rules.json"));
    // The replaced settings are kept beside the new ones under this name.
    EXPECT_EQ(sync_test::read_file(config('b') / "rules.json.before-sync"), (Bytes{'{', '}'}));
    EXPECT_FALSE(fs::exists(config('b') / "sync_incoming"));
    // The staged area is gone after the start, so a second apply has nothing to do and answers 0.
    EXPECT_EQ(apply_staged_settings(config('b')), 0);
}

} // namespace
} // namespace sync_test
