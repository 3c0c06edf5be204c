// A pak file written while the program is killed at a random moment holds
// the old image or the new one, never a mix or a short file. The game's own
// saves go block by block in place: one cut short leaves a mix, and the next
// start offers the copy from before that save.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <saves/paks.hpp>

#include <fstream>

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

    kill_while_writing(30, 114, [&](int i) { return quarn::pak::write_image(pak, i % 2 == 0 ? second : first); },
                       [&](int round) {
                           const Image now = read_file(pak);
                           ASSERT_TRUE(now == first || now == second)
                               << "round " << round << ": " << now.size() << " bytes";
                           Image read_back;
                           ASSERT_TRUE(quarn::pak::read_image(pak, read_back));
                       });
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

} // namespace
} // namespace paks_test
