/*
 * Checks Lantern::MappedFile against real files: one is written, mapped and compared byte for
 * byte, and two that cannot be mapped must leave the object closed and print the reason to stderr.
 * The fixture makes a temporary folder before each test and removes it afterwards, so the test
 * files live only under `folder`.
 */
#include "lantern/filesystem/lantern_mapped_file.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace {

class MappedFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("velmor-mapped-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // With an error_code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before its path is handed out for mapping.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(MappedFileTest, AMappedFileReadsBackItsBytes) {
    // 70000 is no multiple of the 4096-byte page (17 pages and 368 bytes), so a size rounded up to
    // whole pages would fail the check.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    const std::filesystem::path path = write("pack.ltz", bytes);
    const Lantern::MappedFile mapped(path);
    ASSERT_TRUE(mapped.isOpen());
    ASSERT_EQ(mapped.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data()), mapped.size()), bytes);
    // Mapped for reading with read sharing: others may still read the file.
    std::ifstream other(path, std::ios::binary);
    EXPECT_TRUE(other.good());
}

TEST_F(MappedFileTest, FilesThatCannotBeMappedStayClosedAndSayWhy) {
    struct Case {
        const char* name;
        bool create;
        std::string message;
    };
    const Case cases[] = {
        // Windows refuses a mapping of size 0.
        {"empty.ltz", true, "CreateFileMappingW failed with error "},
        {"missing.ltz", false, "CreateFileW for " + (folder / "missing.ltz").string() + " failed with error 2.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = c.create ? write(c.name, "") : folder / c.name;
        testing::internal::CaptureStderr();
        Lantern::MappedFile mapped;
        const bool opened = mapped.open(path);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(mapped.isOpen());
        EXPECT_EQ(mapped.size(), 0u);
        // Only the start is compared, so the empty file's case leaves the error number open.
        EXPECT_TRUE(printed.starts_with(c.message)) << printed;
    }
}

} // namespace
