// Texture packs as folders: which files a walk yields, how files load, and
// that no path or link leads outside the pack.
#include "temp_directory.hpp"

#include <lantern/filesystem/lantern_filesystem_directory.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::TempDirectory;
namespace fs = std::filesystem;

namespace {

// Gathers the yielded paths in a set, so the tests depend neither on the order in which a folder
// is listed nor on how often one name comes up.
std::set<std::string> walk(const FileSystem& fileSystem) {
    std::set<std::string> result;
    for (FileSystem::Iterator it = fileSystem.begin(); !(it == fileSystem.end()); ++it) {
        result.insert(*it);
    }
    return result;
}

class DirectoryFileSystemTest : public ::testing::Test {
protected:
    // Only the two files under pack belong to the pack, and c stays empty. secret.txt and
    // elsewhere are siblings of pack, real and readable, so a path that leaks out finds something
    // and the test notices.
    void SetUp() override {
        pack = root.path / "pack";
        fs::create_directories(pack / "a" / "b");
        fs::create_directories(pack / "c");
        lantern_test::writeFile(pack / "a" / "x.png", "png bytes");
        lantern_test::writeFile(pack / "a" / "b" / "y.dds", "dds");
        lantern_test::writeFile(root.path / "secret.txt", "outside");
        fs::create_directories(root.path / "elsewhere");
        lantern_test::writeFile(root.path / "elsewhere" / "z.png", "far");
    }

    TempDirectory root;
    fs::path pack;
};

} // namespace

TEST_F(DirectoryFileSystemTest, WalkYieldsFilesOnly) {
    FileSystemDirectory fileSystem(pack);
    EXPECT_EQ(walk(fileSystem), (std::set<std::string>{"a/x.png", "a/b/y.dds"}));

    // Copies share one walk; the cached name follows the walk.
    FileSystem::Iterator first = fileSystem.begin();
    // The walk has two files. Stepping the copy moves both iterators to the second file, so first
    // must drop the name it read before; one more step through first brings both to the end.
    FileSystem::Iterator copy = first;
    const std::string name = *first;
    EXPECT_EQ(*first, name);
    ++copy;
    EXPECT_TRUE(first == copy);
    EXPECT_NE(*first, name);
    ++first;
    EXPECT_TRUE(first == fileSystem.end());
    EXPECT_TRUE(copy == fileSystem.end());
    // Separate calls to begin start separate walks, which are unequal even while both stand at the
    // start.
    EXPECT_FALSE(fileSystem.begin() == fileSystem.begin());

    const fs::path empty = root.path / "empty";
    fs::create_directory(empty);
    FileSystemDirectory emptyPack(empty);
    EXPECT_TRUE(emptyPack.begin() == emptyPack.end());
    // A folder that does not exist gives an empty walk instead of an error.
    FileSystemDirectory missingPack(root.path / "missing");
    EXPECT_TRUE(missingPack.begin() == missingPack.end());
}

TEST_F(DirectoryFileSystemTest, LinksInsideArePathsOfTheirTargetsAndLinksOutsideAreNotThere) {
    fs::create_symlink(pack / "a" / "x.png", pack / "inner-link.png");
    fs::create_symlink(root.path / "secret.txt", pack / "secret-link.png");
    // A relative target is resolved from the folder holding the link, so from pack/a this climbs
    // two levels to root and reaches secret.txt.
    fs::create_symlink("../../secret.txt", pack / "a" / "relative-link.png");
    fs::create_directory_symlink(root.path / "elsewhere", pack / "folder-link");
    fs::create_directory_symlink(pack / "a", pack / "loop");
    FileSystemDirectory fileSystem(pack);

    // The inner link is yielded under its target's name; the folder links
    // are neither entered nor yielded, and outside targets never appear.
    EXPECT_EQ(walk(fileSystem), (std::set<std::string>{"a/x.png", "a/b/y.dds"}));

    // Tries links to files and to a folder, climbs with "..", and an absolute path. The last needs
    // its own refusal, since joining an absolute path to the pack's folder with std::filesystem
    // discards the folder.
    for (const char* path : {"secret-link.png", "a/relative-link.png", "folder-link/z.png", "../secret.txt",
                             "a/../../secret.txt", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fileSystem.makeCanonical(path), "");
        EXPECT_FALSE(fileSystem.exists(path));
        EXPECT_EQ(fileSystem.getSize(path), 0u);
        // The sevens show that a refused load leaves the caller's buffer as it was.
        std::vector<uint8_t> bytes(4, 7);
        EXPECT_FALSE(fileSystem.load(path, bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, std::vector<uint8_t>(4, 7));
    }
    EXPECT_EQ(fileSystem.makeCanonical("inner-link.png"), "a/x.png");
    // The walk does not enter a linked folder, but a path through it still resolves when the
    // target lies inside the pack.
    EXPECT_EQ(fileSystem.makeCanonical("loop/b/y.dds"), "a/b/y.dds");
}

TEST_F(DirectoryFileSystemTest, PathsAndSizes) {
    FileSystemDirectory fileSystem(pack);
    // The empty path is refused, although joined to the pack it would name the pack's own folder.
    EXPECT_FALSE(fileSystem.exists(""));
    EXPECT_TRUE(fileSystem.exists("a"));
    EXPECT_TRUE(fileSystem.exists("a/b/y.dds"));
    EXPECT_FALSE(fileSystem.exists("a/none.dds"));

    EXPECT_EQ(fileSystem.makeCanonical("a/./b/../x.png"), "a/x.png");
    EXPECT_EQ(fileSystem.makeCanonical("a/missing.png"), "");

    EXPECT_EQ(fileSystem.getSize("a/x.png"), 9u);
    std::vector<uint8_t> untouched = {1, 2, 3};
    // A folder counts as existing, yet has size 0 and cannot be loaded, just like a missing file.
    // The vector overload must also leave its vector unresized on failure.
    for (const char* path : {"a", "c", "a/missing.png"}) {
        EXPECT_EQ(fileSystem.getSize(path), 0u) << path;
        EXPECT_FALSE(fileSystem.load(path, untouched)) << path;
        EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
    }

    std::vector<uint8_t> buffer(12, 0xEE);
    // A buffer larger than the file is accepted: three bytes are written and the other nine keep
    // 0xEE.
    EXPECT_TRUE(fileSystem.load("a/b/y.dds", buffer.data(), buffer.size()));
    EXPECT_EQ(buffer, (std::vector<uint8_t>{'d', 'd', 's', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    std::vector<uint8_t> whole;
    EXPECT_TRUE(fileSystem.load("a/x.png", whole));
    EXPECT_EQ(std::string(whole.begin(), whole.end()), "png bytes");
}
