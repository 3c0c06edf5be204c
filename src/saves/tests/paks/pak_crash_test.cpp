// A pak file written while the program is killed at a random moment holds
// the old image or the new one, never a mix or a short file. The game's own
// saves go block by block in place: one cut short leaves a mix, and the next
// start offers the copy from before that save.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <fstream>
#include <sys/stat.h>

namespace paks_test {
namespace {

using PakCrash = PakTest;

TEST_F(PakCrash, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
    Image first = blank_image();
    Image second = blank_image();
    add_note(second, 0, "QUARN", page_run(5, 100));
    std::fill(second.begin() + 0x500, second.end(), 0x5A);
    const fs::path pak = plain_pak();
    fs::create_directories(pak.parent_path());
    ASSERT_TRUE(quarn::pak::write_image(pak, first));

    kill_while_writing(
        30, 114, [&](int i) { return quarn::pak::write_image(pak, i % 2 == 0 ? second : first); },
        [&](int round) {
            const Image now = read_file(pak);
            ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
            Image read_back;
            ASSERT_TRUE(quarn::pak::read_image(pak, read_back));
        });
}

// A link planted at the temporary name is replaced, not written through,
// and a FIFO under the pak's name is no image (and no wait).
TEST_F(PakCrash, ALinkAtTheTemporaryNameIsNotWrittenThroughNorAFifoRead) {
    const fs::path pak = plain_pak();
    fs::create_directories(pak.parent_path());
    const fs::path outside = pak.parent_path().parent_path() / "outside.txt";
    std::ofstream(outside) << "kept";
    fs::create_symlink(outside, pak.string() + ".tmp");
    const Image image = blank_image();
    ASSERT_TRUE(quarn::pak::write_image(pak, image));
    EXPECT_EQ(read_file(outside), Image({'k', 'e', 'p', 't'}));
    EXPECT_EQ(read_file(pak), image);

    const fs::path fifo = pak.parent_path() / "fifo.mpk";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Image read_back;
    EXPECT_FALSE(quarn::pak::read_image(fifo, read_back));
}

TEST_F(PakCrash, AKillDuringTheGamesSaveLeavesTheSaveBeforeItToRestore) {
    Image first = blank_image();
    Image second = first;
    add_note(second, 0, "QUARN", page_run(5, 12));
    std::fill(second.begin() + 0x500, second.begin() + 0x900, 0x5A);
    write_file(plain_pak(), first);
    EXPECT_EQ(status(0), 0u);
    std::vector<uint32_t> differing;
    for (uint32_t block = 0; block < 1024; ++block)
        if (slice(first, block * 32, 32) != slice(second, block * 32, 32))
            differing.push_back(block);
    const fs::path marker = plain_folder() / "pak_saving";
    int cut_saves = 0;

    // Each round the game saves the other image, one block at a time, with
    // more than the burst gap between two saves.
    kill_while_writing(
        12, 57,
        [&](int i) {
            const Image& image = i % 2 == 0 ? second : first;
            for (uint32_t block : differing)
                if (write_block(block, slice(image, block * 32, 32)) != 0)
                    return false;
            wait(std::chrono::seconds(4));
            return true;
        },
        [&](int round) {
            SCOPED_TRACE(round);
            const Image live = read_file(plain_pak());
            std::string copy;
            std::getline(std::ifstream(marker), copy);
            new_run();
            notices.clear();
            EXPECT_EQ(status(0), 0u);
            EXPECT_FALSE(fs::exists(marker)) << "the start handles the marker once";
            if (live == first || live == second)
                return;
            ++cut_saves;
            ASSERT_FALSE(copy.empty()) << "a save cut short is marked";
            const Image before = read_file(quarn::pak::history_dir(plain_pak()) / copy);
            EXPECT_TRUE(before == first || before == second) << "the copy holds a whole save";
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(notices[0].starts_with("Controller Pak: Velmor stopped while the game was saving"))
                << notices[0];
            bool listed = false;
            for (const quarn::PakBackup& backup : quarn::pak_backups())
                listed = listed || backup.file.filename() == copy;
            EXPECT_TRUE(listed) << "the Backups screen offers " << copy;
        });
    EXPECT_GT(cut_saves, 0) << "some kills came in the middle of a save";
}

TEST_F(PakCrash, ASaveThatEndedLeavesNoMarkForTheNextStart) {
    write_file(plain_pak(), blank_image());
    EXPECT_EQ(status(0), 0u);
    EXPECT_EQ(write_block(60, Image(32, 9)), 0u);
    EXPECT_TRUE(fs::exists(plain_folder() / "pak_saving")) << "the save is under way";
    wait(std::chrono::seconds(4));
    quarn::pak_quit();
    EXPECT_FALSE(fs::exists(plain_folder() / "pak_saving"));
    new_run();
    notices.clear();
    EXPECT_EQ(status(0), 0u);
    EXPECT_TRUE(notices.empty());
}

// A run that ends while the game's save is under way leaves its marker. At
// the next start an import or a restore may replace the pak before it is
// opened: the pak the save was cut short in is then gone, and offering the
// copy from before that save would undo what the user put in place. Only
// the pak as the cut save left it is reported.
TEST_F(PakCrash, ACutSaveIsReportedUnlessTheStartReplacesThePak) {
    // What the import staged for the plain folder brings; empty: none.
    static Image staged;
    quarn::SaveStateServices services = quarn::savestate_services();
    services.savesync_apply_staged = [](const fs::path& folder,
                                        bool (*writer)(const fs::path&, const std::vector<uint8_t>&)) {
        return staged.empty() || writer(folder / "quarn2000_pak1.mpk", staged) ? 0 : 2;
    };
    quarn::set_savestate_services(services);
    const Image start = blank_image();
    Image cut = start;
    std::fill(cut.begin() + 60 * 32, cut.begin() + 61 * 32, 9);
    Image other = start;
    other[0x500] = 7;
    const fs::path marker = plain_folder() / "pak_saving";
    const fs::path copy = plain_folder() / "pak_history" / "quarn2000_pak1-20250101-100000.mpk";

    enum class Then { opens, imports, restores };
    struct Case {
        const char* what;
        Then then;
        const Image& pak;
        bool reported;
    };
    for (const Case& c : {Case{"nothing replaces the pak", Then::opens, cut, true},
                          Case{"an import replaces it", Then::imports, other, false},
                          Case{"a restore replaces it", Then::restores, other, false},
                          Case{"an import brings the very bytes the cut save left", Then::imports, cut, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(plain_folder());
        staged.clear();
        write_file(plain_pak(), start);
        new_run();
        EXPECT_EQ(status(0), 0u);
        EXPECT_EQ(write_block(60, Image(32, 9)), 0u);
        ASSERT_TRUE(fs::exists(marker));
        // Asked for while the game holds the pak: both wait for the next start.
        if (c.then == Then::restores) {
            write_file(copy, c.pak);
            bool deferred = false;
            ASSERT_EQ(quarn::pak_restore({copy, plain_pak(), 0, "", ""}, deferred), "");
            ASSERT_TRUE(deferred);
        } else if (c.then == Then::imports) {
            staged = c.pak;
        }

        new_run();
        notices.clear();
        EXPECT_EQ(status(0), 0u);
        EXPECT_EQ(read_file(plain_pak()), c.pak);
        EXPECT_FALSE(fs::exists(marker));
        ASSERT_EQ(notices.size(), c.reported ? 1u : 0u) << (notices.empty() ? "" : notices[0]);
        if (c.reported) {
            EXPECT_TRUE(notices[0].starts_with("Controller Pak: Velmor stopped while the game was saving"))
                << notices[0];
        }
    }
}

} // namespace
} // namespace paks_test
