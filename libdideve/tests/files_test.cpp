#include <dideve/files.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class CrashSafeFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmor-files-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        target_ = dir_ / "save.bin";
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    bool save(const std::string& content) {
        {
            std::ofstream out = dideve::open_output_file_with_backup(target_, std::ios::binary);
            out << content;
        }
        return dideve::finalize_output_file_with_backup(target_);
    }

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
        std::ofstream out = dideve::open_output_file_with_backup(target_, std::ios::binary);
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
