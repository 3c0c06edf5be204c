// The file browser's opener: the path reaches it as its own argument, and
// an opener that is missing or fails is reported with the path.
#include <quarn/platform.hpp>

#include <environment_override.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using lantern_test::EnvironmentOverride;

namespace {

// The test polls the list while a report may still be arriving, so both sides take this mutex.
std::mutex failed_mutex;
std::vector<fs::path> failed_paths;

void note_failure(const fs::path& path) {
    const std::lock_guard lock(failed_mutex);
    failed_paths.push_back(path);
}

bool failure_noted(const fs::path& path) {
    const std::lock_guard lock(failed_mutex);
    return std::find(failed_paths.begin(), failed_paths.end(), path) != failed_paths.end();
}

// PATH holds nothing but the test's own bin folder, so no xdg-open can be found until write_opener
// puts one there.
class FileBrowser : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bin_);
        fs::create_directories(shown_);
        quarn::set_file_browser_failed(note_failure);
    }
    void TearDown() override {
        quarn::set_file_browser_failed(nullptr);
        fs::remove_all(root_);
    }

    // An opener that writes the argument it was given, then ends with `status`.
    void write_opener(int status) const {
        const fs::path opener = bin_ / "xdg-open";
        // The argument goes to a ".part" file that is then renamed, so once "argument" exists it
        // is complete. The script names /bin/mv in full because PATH does not lead to it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (root_ / "argument").string()
                              << ".part'\n/bin/mv '" << (root_ / "argument").string() << ".part' '"
                              << (root_ / "argument").string() << "'\nexit " << status << "\n";
        ::chmod(opener.c_str(), 0755);
    }

    std::string argument() const {
        std::ifstream in(root_ / "argument");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The order of these members matters: each path is built from the ones above it, and PATH is
    // overridden last, from bin_. The process number keeps test programs that run side by side
    // apart.
    const fs::path root_ = fs::temp_directory_path() / ("velmor-browser-" + std::to_string(::getpid()));
    const fs::path bin_ = root_ / "bin";
    // If the path were split at its spaces, "-with" would arrive as an option of its own.
    const fs::path shown_ = root_ / "a folder -with spaces";
    EnvironmentOverride path_variable_{"PATH", bin_.c_str()};
};

TEST_F(FileBrowser, TheOpenerGetsThePathAsItsOwnArgument) {
    write_opener(0);
    quarn::open_in_file_browser(shown_);
    ASSERT_TRUE(velmor_test::wait_until([&] { return fs::exists(root_ / "argument"); }));
    EXPECT_EQ(argument(), shown_.string());
}

TEST_F(FileBrowser, AMissingOrFailingOpenerIsReportedWithThePath) {
    quarn::open_in_file_browser(shown_);
    EXPECT_TRUE(velmor_test::wait_until([&] { return failure_noted(shown_); })) << "no opener on PATH";

    // xdg-open ends with 3 when the desktop has no way to show the path.
    write_opener(3);
    const fs::path other = shown_ / "inner";
    // The opener is expected to get the folder that holds the file, not the file itself.
    quarn::reveal_in_file_browser(other / "file.z64");
    EXPECT_TRUE(velmor_test::wait_until([&] { return failure_noted(other); })) << "an opener that failed";
    // No wait is needed: the script writes its argument before it exits, and the failure has
    // already been noted.
    EXPECT_EQ(argument(), other.string());
}

} // namespace
