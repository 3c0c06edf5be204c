// Full backups of the app folder read back with libzip, their list and
// dates, and the reset or restore that a marker asks for.
#include "pak_builder.hpp"

#include <velmor_test/zip_writer.hpp>

#include <dideve/files.hpp>
#include <saves/reset.hpp>
#include <saves/services.hpp>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace paks_test {
namespace {

namespace fs = std::filesystem;

// Each test builds a throwaway app folder with small planted files, runs a backup, reset or
// restore on it, and checks the files left, the captured stderr and what the service callbacks
// recorded. Resets and restores start from a reset_pending marker: carry_out() writes it and
// reset_data_pending() acts on it and takes it away. The callbacks work on static members of the
// fixture, which SetUp() clears before each test. Backups are read back through libzip directly,
// apart from the code under test. Two tests fork a child and kill it at random moments to see what
// an interrupted run leaves.
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads a whole zip into memory. The map sorts by name, so callers can compare against a sorted
// list whatever order the zip was written in.
std::map<std::string, std::string> zip_entries(const fs::path& path) {
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    // An EXPECT rather than an ASSERT, because ASSERT returns without a value and can't be used in
    // a function that returns one. The check below does the early return.
    EXPECT_NE(archive, nullptr) << path;
    if (archive == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = bytes;
    }
    zip_close(archive);
    return entries;
}

// Returns void so that the ASSERT on zip_close() can be used. A failure there ends this helper,
// not the calling test.
void write_zip(const fs::path& path, const std::map<std::string, std::string>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops the content of an existing file, so the result holds just the given
    // entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : entries) {
        // The last 0 leaves the bytes owned by the map. libzip reads them when zip_close() writes
        // the archive, so the map must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Gives each test its own folder and a set of services that record their calls. The app folder
// sits one level down, so a path that escapes from it still lands inside the folder that
// TearDown() removes.
class Reset : public testing::Test {
protected:
    void SetUp() override {
        // The process number and test name keep runs at the same time out of each other's folders.
        folder_ = fs::temp_directory_path() / ("velmor-reset-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(app());
        app_folder = app();
        // With documents empty, backups go to "backups" in the app folder. A test that sets it
        // gets "Velmor Backups" inside that folder instead.
        documents.clear();
        engine_forgotten = 0;
        erased.clear();
        quarn::SaveStateServices services;
        services.app_folder = [] { return app_folder; };
        // The callback reads the static member when called, so a test can change documents after
        // SetUp() without installing the services again.
        services.documents_folder = [] { return documents; };
        services.experience_reset = [] { ++engine_forgotten; };
        services.secure_erase = [](const std::string& key) { erased.push_back(key); };
        notices.clear();
        services.post_notice = [](const std::string& text) { notices.push_back(text); };
        quarn::set_savestate_services(services);
    }
    void TearDown() override {
        // The recording callbacks are taken out before the folder they point to goes.
        quarn::set_savestate_services({});
        fs::remove_all(folder_);
    }
    fs::path app() const { return folder_ / "app"; }
    // Plants the marker, runs the pending work as at a start and returns what it logged.
    // GoogleTest allows one stderr capture at a time, so a caller must not have one open.
    std::string carry_out(const std::string& marker) {
        put(app() / "reset_pending", marker);
        testing::internal::CaptureStderr();
        quarn::reset_data_pending(app(), "start");
        return testing::internal::GetCapturedStderr();
    }

    fs::path folder_;
    // Static because the service lambdas capture nothing and so can't reach members of the test
    // object.
    static inline fs::path app_folder;
    static inline fs::path documents;
    static inline int engine_forgotten = 0;
    static inline std::vector<std::string> erased;
    static inline std::vector<std::string> notices;
};

TEST_F(Reset, BackupsLeaveOutTopLevelWorkFilesRomsLogsAndTheSyncCode) {
    // Each of these is left out for its place at the top level; the next list puts several of the
    // same names under "sub", where they are kept. The "rom.ZIP" entry shows that the ending is
    // matched whatever its case.
    for (const char* top : {"backups/old.zip", "dumps/rdram.bin", "reset_pending", "picking.tmp", "open_launcher",
                            "game.z64", "rom.ZIP", "quarn.log", "cloud_sync_code"})
        put(app() / top, "x");
    for (const char* kept : {"sub/backups/a", "sub/dumps/b", "sub/reset_pending", "sub/game.z64", "sub/quarn.log",
                             "settings.json", "saves/original/quarn2000_pak1.mpk"})
        put(app() / kept, std::string("content of ") + kept);
    std::string error = "untouched";
    const fs::path zip = quarn::reset_make_backup(error);
    ASSERT_FALSE(zip.empty()) << error;
    // A backup that succeeds leaves the error text as it was, so callers must judge by the
    // returned path and not by the text.
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(zip.parent_path(), app() / "backups");
    EXPECT_EQ(quarn::backup_date(zip.filename().string()).empty(), false);
    const std::map<std::string, std::string> entries = zip_entries(zip);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : entries)
        names.push_back(name);
    // "Velmor Backup.txt" was not planted: the backup adds it. It comes first because capitals
    // sort before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"Velmor Backup.txt", "saves/original/quarn2000_pak1.mpk",
                                               "settings.json", "sub/backups/a", "sub/dumps/b", "sub/game.z64",
                                               "sub/quarn.log", "sub/reset_pending"}));
    EXPECT_EQ(entries.at("settings.json"), "content of settings.json");
    EXPECT_TRUE(entries.at("Velmor Backup.txt").starts_with("Velmor 1.0.5 (build 942) on Linux, "));
    EXPECT_EQ(quarn::reset_backups(), std::vector<fs::path>{zip});
}

TEST_F(Reset, FilesOver64MiBAreLeftOutAndNamed) {
    // 64 MiB is 64 * 1024 * 1024 = 67108864 bytes. A file of exactly that size still goes in, and
    // one byte more leaves it out.
    for (const auto& [name, size] :
         {std::pair<const char*, std::uintmax_t>{"exact.bin", 67108864}, {"over.bin", 67108865}}) {
        std::ofstream(app() / name).close();
        // Growing an empty file fills it with zeros without writing 64 MiB by hand.
        fs::resize_file(app() / name, size);
    }
    std::string error;
    testing::internal::CaptureStderr();
    const fs::path zip = quarn::reset_make_backup(error);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(zip.empty()) << error;
    const std::map<std::string, std::string> entries = zip_entries(zip);
    EXPECT_EQ(entries.count("exact.bin"), 1u);
    EXPECT_EQ(entries.count("over.bin"), 0u);
    EXPECT_NE(log.find("[reset] backup: left out over.bin (67108865 bytes)\n"), std::string::npos) << log;
}

TEST_F(Reset, BackupsFolderThatCannotBeMadeNamesItsReason) {
    // The documents path names a plain file, so no folder can be created beneath it.
    documents = folder_ / "file";
    put(documents, "x");
    std::string error;
    EXPECT_TRUE(quarn::reset_make_backup(error).empty());
    // The reason between the parentheses is left out of the comparison; just its surroundings are
    // checked.
    EXPECT_TRUE(error.starts_with("Couldn't make the folder " + (documents / "Velmor Backups").string() + " ("))
        << error;
    EXPECT_TRUE(error.ends_with(").")) << error;
}

// The name a backup made at `when` takes when its second has none yet.
std::string backup_name(std::time_t when) {
    std::tm local{};
    // The expected names are in local time, so the test must convert the same way.
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof(text), "Velmor Backup %Y-%m-%d %H.%M.%S.zip", &local);
    return text;
}

// A clock that stands still (or was set back) gives each backup the name of
// one made before: the earlier backups of these seconds stay as they were,
// and the list shows the newest first.
TEST_F(Reset, BackupsOfOneSecondEachKeepAName) {
    documents = folder_ / "documents";
    const fs::path backups = documents / "Velmor Backups";
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    // Plants the names of four seconds, now to now + 3. Backups made within that window find their
    // plain name taken.
    for (std::time_t when = now; when < now + 4; ++when) {
        earlier.push_back(backups / backup_name(when));
        put(earlier.back(), "an earlier backup");
    }
    put(app() / "settings.json", "mine");
    std::string error;
    const fs::path first = quarn::reset_make_backup(error);
    const fs::path second = quarn::reset_make_backup(error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    // Past the window a backup could get a plain name with no number, and the checks below would
    // fail without a fault in the code.
    if (std::time(nullptr) >= now + 4)
        GTEST_SKIP() << "the backups took longer than the seconds planted";
    EXPECT_NE(first, second);
    for (const fs::path& backup : {first, second}) {
        // If both backups fall in one second they become "(2)" and "(3)"; if the second falls in
        // the next second, both are "(2)". Either ending is therefore right.
        EXPECT_TRUE(backup.filename().string().ends_with(" (2).zip") ||
                    backup.filename().string().ends_with(" (3).zip"))
            << backup;
        EXPECT_EQ(zip_entries(backup).at("settings.json"), "mine");
    }
    for (const fs::path& backup : earlier)
        EXPECT_EQ(quarn::reset_files::read_all(backup), "an earlier backup") << backup;
    const std::vector<fs::path> listed = quarn::reset_backups();
    // Four planted files and two new backups make 6.
    ASSERT_EQ(listed.size(), 6u);
    // A smaller position means nearer the front, so the later backup must come before the earlier
    // one.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), second) - listed.begin() <
                  std::find(listed.begin(), listed.end(), first) - listed.begin(),
              true)
        << "the newest first";
    std::vector<fs::path> entries;
    // The folder is read directly because reset_backups() passes over names that aren't backups,
    // and would hide a leftover temporary file.
    for (const auto& entry : fs::directory_iterator(backups))
        entries.push_back(entry.path());
    EXPECT_EQ(entries.size(), 6u) << "nothing else is left in the folder";
}

// A backup that fails (here on a full disk: the file size limit stands in
// for it) removes nothing but its own files; one killed at any moment
// leaves what the next start's clean-up removes, and nothing else goes.
TEST_F(Reset, AFailedOrKilledBackupLeavesTheOthersAlone) {
    documents = folder_ / "documents";
    const fs::path backups = documents / "Velmor Backups";
    std::mt19937 random(118);
    // Random bytes hardly compress, so the zip stays near 4 MiB, well over the 1 MiB limit set
    // below. Repeated text could shrink under it and the backup would succeed.
    std::string noise(4 * 1024 * 1024, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    put(app() / "big.bin", noise);
    std::string error;
    const fs::path first = quarn::reset_make_backup(error);
    const fs::path second = quarn::reset_make_backup(error);
    ASSERT_FALSE(first.empty() || second.empty()) << error;
    const std::string first_bytes = quarn::reset_files::read_all(first);
    const std::string second_bytes = quarn::reset_files::read_all(second);
    // From builds before: the zip library's own temporary file, and a whole
    // zip someone named so, which is no leftover.
    put(backups / (first.filename().string() + ".a1B2c3"), "half a zip");
    fs::copy_file(first, backups / (first.filename().string() + ".backup"));
    // Runs one backup in a forked child, so that a size limit or a kill hits that process and not
    // the test. Returns the child's process number, which the caller must wait for.
    const auto in_child = [&](bool limited) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
            if (limited) {
                // By default this signal ends the process when a file grows past the limit.
                // Ignored, it lets the write fail with an error that the backup has to handle.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{1024 * 1024, 1024 * 1024};
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            std::string failure;
            const bool made = !quarn::reset_make_backup(failure).empty();
            // Exit code 0 means the backup failed, as the limited child should. _Exit() skips exit
            // handlers and static destructors, so the copy of the test program doesn't run the
            // parent's clean-up.
            std::_Exit(quiet != nullptr && !made ? 0 : 1);
        }
        return child;
    };
    const pid_t full = in_child(true);
    int status = 0;
    ASSERT_EQ(::waitpid(full, &status, 0), full);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the backup on a full disk failed";
    for (int round = 0; round < 5; ++round) {
        const pid_t killed = in_child(false);
        // Waits of up to 0.2 seconds let the kills land at different stages of the backup.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 200000));
        ::kill(killed, SIGKILL);
        // The status isn't checked: the child may have finished before the kill. Until this wait
        // its process number can't be reused, so the signal can't reach another process.
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    }
    testing::internal::CaptureStderr();
    quarn::reset_clean_backup_leftovers();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[reset] backup: removed " + first.filename().string() +
                       ".a1B2c3, left by a backup that "
                       "didn't finish\n"),
              std::string::npos)
        << log;
    // Both finished backups must be unchanged byte for byte, not merely present.
    EXPECT_EQ(quarn::reset_files::read_all(first), first_bytes);
    EXPECT_EQ(quarn::reset_files::read_all(second), second_bytes);
    EXPECT_TRUE(fs::exists(backups / (first.filename().string() + ".backup"))) << log;
    // A killed child may have completed its zip, so the number of files varies. What must hold is
    // that each one is a regular file with one of these endings.
    for (const auto& entry : fs::directory_iterator(backups)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_regular_file() && (name.ends_with(".zip") || name.ends_with(".backup"))) << name;
    }
}

TEST_F(Reset, BackupListAndDates) {
    documents = folder_ / "documents";
    const fs::path backups = documents / "Velmor Backups";
    put(backups / "Velmor Backup notes.txt", "");
    // A folder with a perfect backup name must not be listed, and neither must the text file or
    // the name without "Velmor".
    fs::create_directories(backups / "Velmor Backup 2025-01-01 10.00.00.zip");
    put(backups / "Backup 2025-01-01 10.00.00.zip", "");
    put(backups / "Velmor Backup 2025-01-01 10.00.00.ZIP", "");
    put(backups / "Velmor Backup 2025-02-01 10.00.00.zip", "");
    put(backups / "Velmor Backup 2025-02-01 10.00.00 (2).zip", "");
    put(backups / "Velmor Backup 2025-02-01 10.00.00 (10).zip", "");
    // Numbers in parentheses are compared as numbers, so (10) is newer than (2), where plain text
    // order would say otherwise. A name without a number is the oldest of its second, and the
    // capital ".ZIP" counts as a backup too.
    EXPECT_EQ(quarn::reset_backups(), (std::vector<fs::path>{backups / "Velmor Backup 2025-02-01 10.00.00 (10).zip",
                                                             backups / "Velmor Backup 2025-02-01 10.00.00 (2).zip",
                                                             backups / "Velmor Backup 2025-02-01 10.00.00.zip",
                                                             backups / "Velmor Backup 2025-01-01 10.00.00.ZIP"}));
    EXPECT_TRUE(quarn::reset_backups_exist());
    // Hour 0 shows as 12 AM and 15 as 3 PM, seconds and "(2)" are dropped, and month 13 shows as
    // Dec. A name with no date in it comes back unchanged.
    for (const auto& [name, shown] :
         {std::pair<const char*, const char*>{"Velmor Backup 2025-03-05 00.07.09.zip", "Mar 5, 2025, 12:07 AM"},
          {"Velmor Backup 2025-03-05 15.07.09.zip", "Mar 5, 2025, 3:07 PM"},
          {"Velmor Backup 2025-03-05 15.07.09 (2).zip", "Mar 5, 2025, 3:07 PM"},
          {"Velmor Backup 2025-13-05 12.00.00.zip", "Dec 5, 2025, 12:00 PM"},
          {"Velmor Backup old.zip", "Velmor Backup old.zip"}})
        EXPECT_EQ(quarn::backup_date(name), shown);
}

TEST_F(Reset, AResetClearsTheFolderButTheBackupsLogsAndPerhapsTheRom) {
    struct Case {
        const char* line;
        bool rom_stays;
    };
    for (const Case& c : {Case{"reset keep_rom=1\n", true}, Case{"reset keep_rom=0\n", false}}) {
        SCOPED_TRACE(c.line);
        // The first round leaves files behind, which would upset the counts of the second.
        fs::remove_all(app());
        put(app() / "game.z64", "rom");
        put(app() / "quarn.log", "log");
        put(app() / "saves" / "a", "save");
        put(app() / "backups" / "b.zip", "zip");
        put(app() / "cloud_sync_code", "secret");
        engine_forgotten = 0;
        erased.clear();
        const std::string log = carry_out(c.line);
        EXPECT_EQ(fs::exists(app() / "game.z64"), c.rom_stays);
        EXPECT_TRUE(fs::exists(app() / "quarn.log"));
        EXPECT_TRUE(fs::exists(app() / "backups" / "b.zip"));
        EXPECT_FALSE(fs::exists(app() / "saves"));
        EXPECT_FALSE(fs::exists(app() / "reset_pending"));
        EXPECT_FALSE(fs::exists(app() / "cloud_sync_code"));
        // The sync code is more than a file: the reset also asks the secure_erase service to drop
        // its key, whether or not the ROM stays.
        EXPECT_EQ(erased, std::vector<std::string>{"cloud_sync_code"});
        EXPECT_EQ(engine_forgotten, 1);
        // The marker is not among them: it goes last.
        const std::string counts = c.rom_stays ? "2 removed, 3 kept, 0 failed" : "3 removed, 2 kept, 0 failed";
        EXPECT_NE(log.find("[reset] cleared " + app().string() + ": " + counts + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("[reset] kept the ROM game.z64\n") != std::string::npos, c.rom_stays) << log;
        EXPECT_NE(log.find("[reset] done (start)\n"), std::string::npos) << log;
    }
}

// A marker that is not whole in one of the two forms the screens write is
// no request: emptied, cut short or overwritten, it is set aside under a
// name that says so, the player is told, and not one file changes.
TEST_F(Reset, AMarkerOfNeitherFormChangesNothingAndIsSetAside) {
    std::mt19937 random(2119);
    std::string noise(300, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    const std::string backup = (folder_ / "backup.zip").string();
    // The backup is a good zip, so a restore marker that names it can be turned down for its form
    // alone.
    write_zip(folder_ / "backup.zip", {{"settings.json", "old"}});
    // Both forms end in a newline, so a marker cut just before it is caught: "reset keep_rom=1"
    // without one is refused. Extra lines and capitals are refused as well.
    for (const std::string& marker :
         {std::string(), noise, std::string("reset"), std::string("reset\n"), std::string("reset keep_ro"),
          std::string("reset keep_rom=1"), std::string("reset keep_rom=1\nrestore\n"), std::string("restore"),
          std::string("restore\n"), std::string("restore\n\n"), "restore\n" + backup, "restore\n" + backup + "\nmore\n",
          std::string("RESET keep_rom=1\n")}) {
        // Some markers hold newlines or random bytes; PrintToString() escapes them for the failure
        // message.
        SCOPED_TRACE(testing::PrintToString(marker));
        fs::remove_all(app());
        const std::map<std::string, std::string> files{{"game.z64", "rom"},
                                                       {"general.json", "{}"},
                                                       {"savestates/slot1.state", "state"},
                                                       {"saves/original/quarn2000_pak1.mpk", "pak"}};
        for (const auto& [name, bytes] : files)
            put(app() / name, bytes);
        std::vector<std::string> told;
        dideve::set_unreadable_file_notice([&](const std::string& sentence) { told.push_back(sentence); });
        engine_forgotten = 0;
        erased.clear();
        const std::string log = carry_out(marker);
        // The callback refers to the local list, so it has to be removed before the list goes out
        // of scope at the end of the round.
        dideve::set_unreadable_file_notice({});
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(quarn::reset_files::read_all(app() / name), bytes) << name;
        EXPECT_FALSE(fs::exists(app() / "reset_pending"));
        // The name's ending varies, so the set-aside file is found by how it starts.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(app()))
            if (entry.path().filename().string().starts_with("reset_pending.unreadable-"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        // The marker's bytes are kept exactly, even when it is empty.
        EXPECT_EQ(quarn::reset_files::read_all(aside[0]), marker);
        EXPECT_EQ(told, std::vector<std::string>{"Couldn't read reset_pending: it's kept as " +
                                                 aside[0].filename().string() + " and nothing was reset or restored."});
        EXPECT_NE(log.find("[reset] start: the marker isn't a reset or a restore: nothing changed\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("[reset] cleared"), std::string::npos) << log;
        EXPECT_EQ(engine_forgotten, 0);
        EXPECT_TRUE(erased.empty());
    }
}

// Killed half-way through, a reset is done again at the next start, with
// the same outcome.
TEST_F(Reset, AResetKilledHalfWayIsResumed) {
    std::mt19937 random(119);
    // Ten rounds with different waits give the kill a chance to land before, during and after the
    // clearing.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(app());
        // The remainder spreads 200 files over 20 folders, 10 in each, so the clearing has enough
        // work to be interrupted.
        for (int i = 0; i < 200; ++i)
            put(app() / ("folder" + std::to_string(i % 20)) / ("file" + std::to_string(i)), "x");
        put(app() / "game.z64", "rom");
        put(app() / "reset_pending", "reset keep_rom=1\n");
        const pid_t child = ::fork();
        // A failed fork gives -1, and kill() with -1 would signal every process this user may
        // signal, so the test must stop here.
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
            quarn::reset_data_pending(app(), "start");
            std::_Exit(quiet != nullptr ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The marker goes last, so if it is still there the reset didn't finish and is run again.
        // If it is gone, the folder must already be clean.
        if (fs::exists(app() / "reset_pending"))
            carry_out("reset keep_rom=1\n");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(app()))
            left.push_back(entry.path().filename().string());
        // Finished at once or in two goes, the outcome is the same: just the ROM is left, with no
        // marker and no half-emptied folder.
        EXPECT_EQ(left, std::vector<std::string>{"game.z64"});
    }
}

TEST_F(Reset, ARestorePutsBackWhatABackupMayHold) {
    put(app() / "settings.json", "new");
    put(app() / "game.z64", "rom");
    const fs::path zip = folder_ / "backup.zip";
    // Three of the ten entries may return: the settings, the pak and the log under "sub". The
    // other seven climb out of the folder, have an absolute path, or are names a backup leaves out
    // or writes itself.
    write_zip(zip, {{"settings.json", "old"},
                    {"saves/original/quarn2000_pak1.mpk", "pak"},
                    {"sub/quarn.log", "kept log"},
                    {"../evil", "x"},
                    {"sub/../../evil", "x"},
                    {"/abs/x", "x"},
                    {"Velmor Backup.txt", "x"},
                    {"quarn.log", "x"},
                    {"dumps/a", "x"},
                    {"cloud_sync_code", "x"}});
    const std::string log = carry_out("restore\n" + zip.string() + "\n");
    EXPECT_EQ(quarn::reset_files::read_all(app() / "settings.json"), "old");
    EXPECT_EQ(quarn::reset_files::read_all(app() / "saves/original/quarn2000_pak1.mpk"), "pak");
    EXPECT_EQ(quarn::reset_files::read_all(app() / "sub/quarn.log"), "kept log");
    // The zip holds no ROM, so this one was kept through the clearing that comes before a restore.
    EXPECT_EQ(quarn::reset_files::read_all(app() / "game.z64"), "rom");
    for (const char* absent : {"quarn.log", "dumps", "Velmor Backup.txt", "cloud_sync_code", "reset_pending"})
        EXPECT_FALSE(fs::exists(app() / absent)) << absent;
    // Both "../evil" and "sub/../../evil" would land here, one level above the app folder.
    EXPECT_FALSE(fs::exists(folder_ / "evil"));
    EXPECT_FALSE(fs::exists("/abs/x"));
    EXPECT_NE(log.find("[reset] restored 3 files from " + zip.string() + " (7 left out)\n"), std::string::npos) << log;
    // Unlike a reset, a restore doesn't call experience_reset.
    EXPECT_EQ(engine_forgotten, 0);
}

TEST_F(Reset, AnUnreadableBackupChangesNothingAndIsNotTriedAgain) {
    put(app() / "settings.json", "mine");
    put(folder_ / "damaged.zip", "not a zip at all");
    // A FIFO without a writer: opening it to read would wait for ever.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.zip").c_str(), 0600), 0);
    // Three ways to be unreadable: no such file, a file that isn't a zip, and something that isn't
    // a regular file.
    for (const fs::path& backup : {folder_ / "gone.zip", folder_ / "damaged.zip", folder_ / "pipe.zip"}) {
        notices.clear();
        const std::string log = carry_out("restore\n" + backup.string() + "\n");
        EXPECT_EQ(notices, std::vector<std::string>{"The backup " + backup.filename().string() +
                                                    " couldn't be read: nothing was changed."});
        EXPECT_NE(log.find("[reset] restore: couldn't read " + backup.string() + ": nothing changed\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("[reset] done"), std::string::npos);
        // The marker goes although nothing was restored; otherwise each start would try the same
        // backup again.
        EXPECT_FALSE(fs::exists(app() / "reset_pending"));
        EXPECT_EQ(quarn::reset_files::read_all(app() / "settings.json"), "mine");
    }
    testing::internal::CaptureStderr();
    quarn::reset_data_pending(app(), "quit");
    // With no marker there is nothing to do, and nothing is logged.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A backup whose entry declares 1 TiB, zip64 local and central headers
// agreeing, and one that inflates past what it declares: the folder is
// already cleared when they are reached, so each must fail alone, the
// marker must go and the user must be told, or every later start would
// clear the folder and fail again.
TEST_F(Reset, EntriesThatCannotBeRestoredAreToldAndTheNextStartIsClean) {
    const std::vector<uint8_t> content = velmor_test::text_bytes("settings");
    struct Case {
        const char* name;
        std::vector<uint8_t> zip;
    };
    // The content is 8 bytes long, so an entry that declares 3 yields more than it promised.
    const Case cases[] = {
        {"a terabyte", velmor_test::make_forged_zip("settings.json", content, 1ull << 40, true)},
        {"more than declared", velmor_test::make_forged_zip("settings.json", content, 3, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        put(app() / "settings.json", "mine");
        const fs::path zip = folder_ / "forged.zip";
        // The temporary stream closes at the end of this statement, so the zip is complete on disk
        // before the restore opens it.
        std::ofstream(zip, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.zip.data()), static_cast<std::streamsize>(c.zip.size()));
        const std::string log = carry_out("restore\n" + zip.string() + "\n");
        EXPECT_NE(log.find("[reset] restore: couldn't write settings.json\n"), std::string::npos) << log;
        EXPECT_NE(log.find("[reset] done (start)"), std::string::npos) << log;
        // The old file went with the clearing and the failed entry must not leave a partial one,
        // so neither "mine" nor a piece of the new content remains.
        EXPECT_FALSE(fs::exists(app() / "settings.json"));
        EXPECT_FALSE(fs::exists(app() / "reset_pending"));
        // The notice counts the files that failed and points to the log, where each is named as in
        // the line checked above.
        EXPECT_EQ(notices, std::vector<std::string>{"The backup forged.zip was put back only in part: 1 file "
                                                    "couldn't be restored (quarn.log names them)."});
    }
    testing::internal::CaptureStderr();
    quarn::reset_data_pending(app(), "start");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace paks_test
