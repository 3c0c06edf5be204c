// The desktop's file dialogs through a stand-in zenity found first on the
// search path: the arguments it is started with, the path it answers with,
// a cancel, and the dumps written to the path chosen.
#include "fake_zenity.hpp"

#include <lantern/debugger/lantern_dump_file.hpp>
#include <lantern/inspector/lantern_file_dialog.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <thread>

namespace lantern_test {
namespace {

class FileDialogs : public ::testing::Test {
protected:
    void answer(const std::string& path, int status) { zenity.answer(path, status); }
    std::string arguments() const { return zenity.arguments(); }

    FakeZenity zenity;
    const std::filesystem::path& folder = zenity.folder.path;
};

TEST_F(FileDialogs, AnOpenDialogTakesEachFilterAsItStandsAndAnswersThePathWithoutItsLineEnd) {
    // Texts no shell would have left alone reach the dialog as they are.
    const std::string description = "Images $(touch " + (folder / "x").string() + "); `y`";
    const std::string chosen = "/packs/my pack/$(z) *.png";
    answer(chosen + "\n", 0);
    EXPECT_EQ(Lantern::FileDialog::getOpenFilename({{description, "dds,png"}, {"All", "bin"}}), chosen);
    EXPECT_EQ(arguments(),
              "--file-selection\n--file-filter=" + description + " | *.dds *.png\n--file-filter=All | *.bin\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(FileDialogs, ASaveDialogAsksToSave) {
    answer("/dumps/tmem.bin\n", 0);
    EXPECT_EQ(Lantern::FileDialog::getSaveFilename({{"BIN Files", "bin"}}), "/dumps/tmem.bin");
    EXPECT_EQ(arguments(), "--file-selection\n--save\n--file-filter=BIN Files | *.bin\n");
    answer("/dumps\n", 0);
    EXPECT_EQ(Lantern::FileDialog::getDirectoryPath(), "/dumps");
    EXPECT_EQ(arguments(), "--file-selection\n--directory\n");
}

TEST_F(FileDialogs, ACancelAnswersNoPathEvenWithOutput) {
    answer("/half/typed.png\n", 1);
    EXPECT_EQ(Lantern::FileDialog::getOpenFilename({{"Image Files", "dds,png"}}), "");
}

TEST_F(FileDialogs, WithoutZenityNothingIsChosen) {
    EnvironmentOverride nowhere("PATH", (folder / "missing").c_str());
    EXPECT_EQ(Lantern::FileDialog::getOpenFilename({{"Image Files", "dds,png"}}), "");
    EXPECT_FALSE(Lantern::FileDialog::isOpen);
}

TEST_F(FileDialogs, TheDialogIsOpenWhileItIsShown) {
    writeFile(folder / "hold", "");
    answer("/packs/wall.png\n", 0);
    std::string chosen;
    std::thread dialog([&] { chosen = Lantern::FileDialog::getOpenFilename({{"Image Files", "dds,png"}}); });
    const bool opened = velmor_test::wait_until([] { return Lantern::FileDialog::isOpen.load(); });
    std::filesystem::remove(folder / "hold");
    dialog.join();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(Lantern::FileDialog::isOpen);
    EXPECT_EQ(chosen, "/packs/wall.png");
}

TEST_F(FileDialogs, ADumpWritesItsBytesExactly) {
    const std::string bytes("\x00\x01\n\r\n\xFF tmem", 11);
    answer((folder / "tmem.bin").string() + "\n", 0);
    EXPECT_EQ(Lantern::saveDumpBytes(bytes, "BIN Files", "bin", true), "");
    EXPECT_EQ(readText(folder / "tmem.bin"), bytes);
    EXPECT_EQ(arguments(), "--file-selection\n--save\n--file-filter=BIN Files | *.bin\n");

    // Written again, a dump replaces the file's contents whole.
    EXPECT_EQ(Lantern::saveDumpBytes("void main() {}\n", "HLSL", "hlsl", false), "");
    EXPECT_EQ(readText(folder / "tmem.bin"), "void main() {}\n");
}

TEST_F(FileDialogs, ADumpThatCannotBeWrittenNamesItsFile) {
    writeFile(folder / "file", "");
    const std::filesystem::path unwritable[] = {
        folder / "missing" / "dump.bin", // a folder that is not there
        folder / "file" / "dump.bin",    // a file taken for a folder
        "/proc/velmor-dump.bin",         // a folder no one may write, the superuser included
    };
    for (const std::filesystem::path& path : unwritable) {
        answer(path.string() + "\n", 0);
        EXPECT_EQ(Lantern::saveDumpBytes("bytes", "BIN Files", "bin", true), path.string());
    }
    answer("", 1);
    EXPECT_EQ(Lantern::saveDumpBytes("bytes", "BIN Files", "bin", true), "") << "a cancel is no failure";
}

} // namespace
} // namespace lantern_test
