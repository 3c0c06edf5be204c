// History copies as the pak file keeps them, the list of copies offered for
// restore, and restores of a copy and of an imported pak.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <dideve/files.hpp>
#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <ctime>
#include <fstream>

namespace paks_test {
namespace {

Image numbered_image(uint8_t number) {
    Image image = blank_image();
    image[0x500] = number;
    return image;
}

using PakHistory = PakTest;

TEST_F(PakHistory, CopiesArePrunedByCountAndDay) {
    const fs::path pak = plain_pak();
    const fs::path folder = quarn::pak::history_dir(pak);
    // Twenty copies from earlier today (or the first seconds of the day).
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::time_t midnight = now - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    std::vector<std::string> today;
    for (int i = 0; i < 20; ++i) {
        today.push_back(quarn::pakimg::history_name("quarn2000_pak1", midnight + i * (now - midnight) / 40));
        write_file(folder / today.back(), numbered_image(static_cast<uint8_t>(i)));
    }
    // Differently named files are never pruned.
    write_file(folder / "notes.txt", Image(3, 0));
    quarn::pak::save_history(pak, numbered_image(100), "before a write");
    const std::vector<std::string> names = history(pak);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(std::count(names.begin(), names.end(), today.front()), 0) << "the oldest of today went";
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    // Same content as the newest: no copy. Each new copy carries its
    // count, one past the highest in the folder.
    quarn::pak::save_history(pak, numbered_image(100), "before a write");
    EXPECT_EQ(history(pak).size(), 20u);
    EXPECT_TRUE(names.back().ends_with("-100.mpk")) << names.back();
    EXPECT_TRUE(quarn::pak::new_history_name(pak).ends_with("-101.mpk"));
}

// Copies named by a clock that was later set back a year (or copies whose
// names say a year ahead for any reason) are older than every copy made
// since: the newest copies the game's saves made stay, the oldest named
// ones go, and the last one made is the newest, whatever the dates say.
TEST_F(PakHistory, AClockSetBackNeverPrunesTheNewestCopies) {
    const fs::path pak = plain_pak();
    const fs::path folder = quarn::pak::history_dir(pak);
    const std::time_t year_ahead = std::time(nullptr) + 365 * 86400;
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "copies of this build" : "copies of earlier builds");
        fs::remove_all(folder);
        new_run();
        for (int i = 0; i < 20; ++i) {
            std::string name = quarn::pakimg::history_name("quarn2000_pak1", year_ahead + i * 60);
            if (counted)
                name.insert(name.size() - 4, "-" + std::to_string(quarn::pakimg::first_counted_copy + i));
            write_file(folder / name, numbered_image(static_cast<uint8_t>(i)));
        }
        for (uint8_t save = 50; save < 55; ++save)
            quarn::pak::save_history(pak, numbered_image(save), "before a write");
        const std::vector<std::string> names = history(pak);
        ASSERT_EQ(names.size(), 20u);
        for (uint8_t save = 50; save < 55; ++save)
            EXPECT_EQ(read_file(folder / names[names.size() - 55 + save]), numbered_image(save)) << int(save);
        EXPECT_EQ(read_file(folder / names.front()), numbered_image(5)) << "the five oldest went";
    }
}

// Many saves within one second: the copies count up -2, -3, ... -10 and
// the newest of them is the last listed and the one pruning keeps, even
// after older numbers of that second were pruned.
TEST_F(PakHistory, CopiesOfOneSecondOrderByTheirNumber) {
    const fs::path pak = plain_pak();
    const std::time_t start = std::time(nullptr);
    const std::string first = quarn::pakimg::history_name("quarn2000_pak1", start);
    const std::string stamp = first.substr(0, first.size() - 4);
    EXPECT_EQ(quarn::pakimg::copy_order(first, "quarn2000_pak1"), std::make_pair(start, 1));
    EXPECT_EQ(quarn::pakimg::copy_order(stamp + "-10.mpk", "quarn2000_pak1"), std::make_pair(start, 10));
    for (int number : {1, 2, 9, 10, 11})
        write_file(quarn::pak::history_dir(pak) / (number == 1 ? first : stamp + "-" + std::to_string(number) + ".mpk"),
                   numbered_image(static_cast<uint8_t>(number)));
    // The next copy's name takes the clock's second: it is checked only
    // where the second had not turned by the time it was named.
    const std::string next = quarn::pak::new_history_name(pak);
    if (std::time(nullptr) != start)
        GTEST_SKIP() << "the second turned while the copies were written and the next one named";
    EXPECT_EQ(history(pak).front(), first);
    EXPECT_EQ(history(pak).back(), stamp + "-11.mpk");
    EXPECT_EQ(next, stamp + "-" + std::to_string(quarn::pakimg::first_counted_copy) + ".mpk")
        << "past every number of a second";
    const std::vector<std::string> pruned = quarn::pakimg::history_prune(history(pak), "quarn2000_pak1", start, 2, 0);
    EXPECT_EQ(pruned, (std::vector<std::string>{stamp + "-9.mpk", stamp + "-2.mpk", first}));
}

TEST_F(PakHistory, BackupsListCopiesThatDifferFromTheirPak) {
    const fs::path packs = plain_folder() / "packs" / "league";
    const fs::path advanced = plain_folder() / "advanced" / "default";
    write_file(plain_pak(), numbered_image(1));
    write_file(plain_folder() / "pak_history" / "quarn2000_pak1-20250101-100000.mpk", numbered_image(1));
    write_file(plain_folder() / "pak_history" / "quarn2000_pak1-20250102-100000.mpk", numbered_image(2));
    write_file(plain_folder() / "pak_history" / "quarn2000_pak1-20250103-100000.mpk", Image(100, 0));
    write_file(plain_folder() / "pak_history" / "nodash.mpk", numbered_image(3));
    EXPECT_TRUE(quarn::pak_backups_exist());
    std::vector<quarn::PakBackup> found = quarn::pak_backups();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, plain_folder() / "pak_history" / "quarn2000_pak1-20250102-100000.mpk");
    EXPECT_EQ(found[0].pak, plain_pak());
    EXPECT_EQ(found[0].mode, "");
    EXPECT_EQ(found[0].what, "Empty pak");

    // A pack's copy and an Advanced copy with a season of a known team and
    // one whose season file is missing.
    write_file(packs / "pak_history" / "quarn2000_pak1-20250103-100000.mpk", numbered_image(4));
    Image season = blank_image();
    const std::vector<int> pages = page_run(5, 45);
    add_note(season, 0, "QUARN", pages);
    clear_slots(season, pages);
    put_stub(season, pages, 0, {0xABCDEF, 3, 2, 4, 0});
    put_stub(season, pages, 1, {0x1234, 1, 2, 19, 0});
    write_file(advanced / "pak_history" / "quarn2000_pak1-20250104-100000.mpk", season);
    Image header(172, 0);
    const std::string magic = "QRNADV1";
    std::copy(magic.begin(), magic.end(), header.begin());
    const std::string team = "BOS";
    std::copy(team.begin(), team.end(), header.begin() + 44 + 4 * 2);
    write_file(config() / "saves" / "advanced" / "default" / "season" / "season-0000000000ABCDEF-3.adv", header);

    found = quarn::pak_backups();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].mode, "Advanced");
    EXPECT_EQ(found[0].what, "BOS, week 5; Season, playoffs");
    EXPECT_EQ(found[1].mode, "Standard");
    EXPECT_EQ(found[2].mode, "Original 1999");
    EXPECT_EQ(found[0].when, quarn::pakimg::parse_time(found[0].file.filename().string(), "quarn2000_pak1"));
}

TEST_F(PakHistory, HistoryFoldersAreFoundFourFoldersDeepAtMost) {
    const fs::path saves = config() / "saves";
    write_file(saves / "a" / "b" / "c" / "d" / "pak_history" / "quarn2000_pak1-20250101-100000.mpk", numbered_image(1));
    EXPECT_EQ(quarn::pak_backups().size(), 1u);
    fs::rename(saves / "a", saves / "deeper");
    fs::create_directories(saves / "a");
    fs::rename(saves / "deeper", saves / "a" / "e");
    EXPECT_TRUE(quarn::pak_backups().empty());
    EXPECT_FALSE(quarn::pak_backups_exist());
}

TEST_F(PakHistory, RestoringTheOpenPakWaitsForTheNextStart) {
    write_file(plain_pak(), numbered_image(1));
    ASSERT_EQ(status(0), 0u);
    const fs::path copy = plain_folder() / "pak_history" / "quarn2000_pak1-20250101-100000.mpk";
    write_file(copy, numbered_image(7));
    bool deferred = false;
    EXPECT_EQ(quarn::pak_restore({copy, plain_pak(), 0, "", ""}, deferred), "");
    EXPECT_TRUE(deferred);
    EXPECT_EQ(read_file(plain_pak()), numbered_image(1));

    new_run();
    Image out;
    EXPECT_EQ(read_block(0, 40, out), 0u);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(read_file(plain_pak()), numbered_image(7));
    EXPECT_FALSE(fs::exists(plain_folder() / "pak_restore"));
}

TEST_F(PakHistory, RestoringAnotherModesPakReplacesItAtOnce) {
    const fs::path other = plain_folder() / "packs" / "league" / "quarn2000_pak1.mpk";
    write_file(other, numbered_image(1));
    const fs::path copy = other.parent_path() / "pak_history" / "quarn2000_pak1-20250101-100000.mpk";
    write_file(copy, numbered_image(7));
    EXPECT_EQ(status(0), 0u);
    bool deferred = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(quarn::pak_restore({copy, other, 0, "", ""}, deferred), "");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(deferred);
    EXPECT_EQ(read_file(other), numbered_image(7));
    EXPECT_NE(log.find("(before a restore: Empty pak)"), std::string::npos) << log;
    bool kept_old = false;
    for (const std::string& name : history(other))
        kept_old = kept_old || read_file(copy.parent_path() / name) == numbered_image(1);
    EXPECT_TRUE(kept_old);
    EXPECT_EQ(quarn::pak_restore({copy.string() + ".gone", other, 0, "", ""}, deferred), "That backup can't be read.");
}

// A mark names a copy of the pak's own history folder, whole, as the
// restore writes it; one cut short, emptied or naming a path elsewhere is
// set aside and the pak stays as it is. A mark naming a copy that is gone
// changes nothing either.
TEST_F(PakHistory, MarksOnlyReachTheirOwnHistoryFolder) {
    const std::string copy = "quarn2000_pak1-20250101-100000.mpk";
    write_file(plain_folder() / "pak_history" / copy, numbered_image(5));
    write_file(plain_folder() / copy, numbered_image(6));
    enum Outcome { restored, set_aside, missing };
    struct Case {
        std::string line;
        Outcome outcome;
    };
    for (const Case& c :
         {Case{copy + "\n", restored}, Case{"../" + copy + "\n", set_aside}, Case{"", set_aside}, Case{copy, set_aside},
          Case{"x.mpk\n", set_aside}, Case{"quarn2000_pak1-20250101-100001.mpk\n", missing}}) {
        SCOPED_TRACE(c.line);
        write_file(plain_pak(), numbered_image(1));
        std::ofstream(plain_folder() / "pak_restore") << c.line;
        notices.clear();
        std::vector<std::string> told;
        dideve::set_unreadable_file_notice([&](const std::string& sentence) { told.push_back(sentence); });
        new_run();
        EXPECT_EQ(status(0), 0u);
        dideve::set_unreadable_file_notice({});
        EXPECT_FALSE(fs::exists(plain_folder() / "pak_restore"));
        EXPECT_EQ(read_file(plain_pak()), numbered_image(c.outcome == restored ? 5 : 1));
        EXPECT_EQ(notices, c.outcome == missing ? std::vector<std::string>{"Controller Pak: the backup to restore "
                                                                           "couldn't be read, so your pak is as it "
                                                                           "was."}
                                                : std::vector<std::string>{});
        ASSERT_EQ(told.size(), c.outcome == set_aside ? 1u : 0u);
        if (c.outcome == set_aside) {
            EXPECT_TRUE(told[0].starts_with("Couldn't read pak_restore: it's kept as pak_restore.unreadable-"))
                << told[0];
        }
    }
}

TEST_F(PakHistory, ImportsGoInThroughAMarkOrWaitForTheNextStart) {
    static const Image imported = numbered_image(9);
    quarn::SaveStateServices services = quarn::savestate_services();
    services.savesync_apply_staged = [](const fs::path& folder,
                                        bool (*writer)(const fs::path&, const std::vector<uint8_t>&)) {
        return writer(folder / "quarn2000_pak1.mpk", imported) ? 0 : 2;
    };
    quarn::set_savestate_services(services);
    const fs::path other = plain_folder() / "packs" / "league";
    write_file(other / "quarn2000_pak1.mpk", numbered_image(1));
    EXPECT_EQ(status(0), 0u);
    EXPECT_EQ(read_file(plain_pak()), imported) << "a staged import goes in when the pak is opened";

    bool deferred = true;
    std::string message;
    EXPECT_TRUE(quarn::pak_sync_apply(other, deferred, message));
    EXPECT_FALSE(deferred);
    EXPECT_EQ(read_file(other / "quarn2000_pak1.mpk"), imported);
    EXPECT_EQ(history(other / "quarn2000_pak1.mpk").size(), 2u) << "the import and the state it replaced";

    testing::internal::CaptureStderr();
    EXPECT_TRUE(quarn::pak_sync_apply(plain_folder(), deferred, message));
    EXPECT_TRUE(deferred);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is open; its import goes in at the next start"),
              std::string::npos);
}

} // namespace
} // namespace paks_test
