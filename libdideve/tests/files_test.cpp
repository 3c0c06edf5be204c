#include <dideve/files.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets or clears the immutable attribute of a folder: nothing in it can then
// be created, renamed or removed, even by root. False where the file system
// or the process's capabilities do not allow it.
bool set_immutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

class CrashSafeFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velmor-files-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        target_ = dir_ / "save.bin";
    }
    void TearDown() override {
        set_immutable(dir_, false);
        ::chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    bool save(const std::string& content) { return dideve::save_file_with_backup(target_, content); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    fs::path target_;
};

} // namespace

// A link planted at the temporary name, and a stale temporary file: the new
// content goes into a file of its own, and what the link names is left as
// it was.
TEST_F(CrashSafeFiles, WhateverHoldsTheTemporaryNameIsReplacedNotWrittenThrough) {
    const fs::path outside = dir_ / "outside.txt";
    std::ofstream(outside) << "kept";
    fs::create_symlink(outside, dideve::temp_path(target_));
    ASSERT_TRUE(save("through no link"));
    EXPECT_EQ(read(outside), "kept");
    EXPECT_EQ(read(target_), "through no link");

    std::ofstream(dideve::temp_path(target_)) << "a stopped writer's longer leftover";
    ASSERT_TRUE(save("short"));
    EXPECT_EQ(read(target_), "short");
}

TEST_F(CrashSafeFiles, FirstSaveMakesNoBackupAndSecondKeepsThePrevious) {
    ASSERT_TRUE(save("one"));
    EXPECT_EQ(read(target_), "one");
    EXPECT_FALSE(fs::exists(dideve::backup_path(target_)));
    ASSERT_TRUE(save("two"));
    EXPECT_EQ(read(target_), "two");
    EXPECT_EQ(read(dideve::backup_path(target_)), "one");
    EXPECT_FALSE(fs::exists(dideve::temp_path(target_)));
}

TEST_F(CrashSafeFiles, CrashWhileWritingLeavesTheTargetWhole) {
    ASSERT_TRUE(save("old content"));
    {
        // A crash after part of the new content reached the ".temp" file.
        std::ofstream out(dideve::temp_path(target_), std::ios::binary);
        out << "new con";
    }
    EXPECT_EQ(read(target_), "old content");
}

TEST_F(CrashSafeFiles, ReaderFallsBackToTheBackup) {
    ASSERT_TRUE(save("one"));
    ASSERT_TRUE(save("two"));
    fs::remove(target_);
    std::ifstream in = dideve::open_input_file_with_backup(target_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "one");
}

TEST_F(CrashSafeFiles, ReadOnlyTargetIsStillReplaced) {
    ASSERT_TRUE(save("one"));
    ::chmod(target_.c_str(), 0444);
    ASSERT_TRUE(save("two"));
    EXPECT_EQ(read(target_), "two");
}

TEST_F(CrashSafeFiles, FinalizeWithoutNewContentFailsAndKeepsTheTarget) {
    ASSERT_TRUE(save("one"));
    EXPECT_FALSE(dideve::finalize_output_file_with_backup(target_));
    EXPECT_EQ(read(target_), "one");
}

// A file system that cannot flush the new content (here the ".temp" file is a
// device that refuses to sync): the write fails and the target keeps its
// content.
TEST_F(CrashSafeFiles, FailedFlushFailsTheWriteAndKeepsTheTarget) {
    ASSERT_TRUE(save("one"));
    fs::create_symlink("/dev/null", dideve::temp_path(target_));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dideve::finalize_output_file_with_backup(target_));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read(target_), "one");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target_)));
    EXPECT_NE(log.find("[files] couldn't save " + target_.string() + ": the new content could not be flushed"),
              std::string::npos)
        << log;
}

// The new content cannot be renamed into place: the write fails, and the
// old file, its backup and the new content all stay for the next try.
TEST_F(CrashSafeFiles, FailedRenameKeepsTheOldFileTheBackupAndTheNewContent) {
    ASSERT_TRUE(save("one"));
    ASSERT_TRUE(save("two"));
    {
        std::ofstream out(dideve::temp_path(target_), std::ios::binary);
        out << "three";
    }
    if (!set_immutable(dir_, true)) {
        GTEST_SKIP() << "the folder cannot be made immutable here";
    }
    testing::internal::CaptureStderr();
    const bool saved = dideve::finalize_output_file_with_backup(target_);
    const std::string log = testing::internal::GetCapturedStderr();
    set_immutable(dir_, false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(target_), "two");
    EXPECT_EQ(read(dideve::backup_path(target_)), "one");
    EXPECT_EQ(read(dideve::temp_path(target_)), "three");
    EXPECT_NE(log.find("[files] couldn't save " + target_.string()), std::string::npos) << log;
}

// A file set aside takes a name that says so and never another file's: a
// second one in the same second (or under a clock that stands still) takes
// the next number. Anything but a regular file stays where it is.
TEST_F(CrashSafeFiles, UnreadableFilesAreSetAsideUnderNamesOfTheirOwn) {
    std::vector<std::string> told;
    dideve::set_unreadable_file_notice([&](const std::string& sentence) { told.push_back(sentence); });
    std::vector<fs::path> kept;
    for (const char* content : {"first", "second", "third"}) {
        std::ofstream(target_, std::ios::binary) << content;
        kept.push_back(dideve::set_aside_unreadable(target_, "the defaults are used"));
        ASSERT_FALSE(kept.back().empty());
        EXPECT_FALSE(fs::exists(target_));
        EXPECT_EQ(read(kept.back()), content);
        EXPECT_TRUE(kept.back().filename().string().starts_with("save.bin.unreadable-")) << kept.back();
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_EQ(read(kept[0]), "first") << "no later one replaced it";
    EXPECT_EQ(told.front(),
              "Couldn't read save.bin: it's kept as " + kept[0].filename().string() + " and the defaults are used.");
    EXPECT_EQ(told.size(), 3u);
    fs::create_directory(target_);
    EXPECT_TRUE(dideve::set_aside_unreadable(target_, "").empty());
    EXPECT_TRUE(fs::is_directory(target_));
    EXPECT_TRUE(dideve::set_aside_unreadable(dir_ / "missing", "").empty());
    dideve::set_unreadable_file_notice({});
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(CrashSafeFiles, RenameWithoutReplacingLeavesATakenName) {
    std::ofstream(dir_ / "a", std::ios::binary) << "a";
    std::ofstream(dir_ / "b", std::ios::binary) << "b";
    EXPECT_FALSE(dideve::rename_without_replacing(dir_ / "a", dir_ / "b"));
    EXPECT_EQ(read(dir_ / "a"), "a");
    EXPECT_EQ(read(dir_ / "b"), "b");
    EXPECT_TRUE(dideve::rename_without_replacing(dir_ / "a", dir_ / "c"));
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    EXPECT_EQ(read(dir_ / "c"), "a");
}
