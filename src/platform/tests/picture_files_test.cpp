// Screenshots and report pictures as files: where they go, their names,
// their pixels, and what the status line says once they are written.
#include <quarn/picture_files.hpp>

#include <environment_override.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <regex>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using lantern_test::EnvironmentOverride;

namespace {

using Clock = std::chrono::steady_clock;
// Waiting ends as soon as the result is there, so the long limit costs time only when a test is
// failing.
constexpr auto patient_timeout = std::chrono::seconds(60);

// A picture of three pixels a row, every row the same.
quarn::WindowPixels test_picture() {
    quarn::WindowPixels pixels;
    pixels.width = 3;
    pixels.height = 2;
    // Three bytes a pixel: red, green and blue, then the same row again, 3 * 2 * 3 = 18 bytes in
    // all.
    pixels.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    return pixels;
}

// A file that cannot be read gives an empty vector, which then fails the comparison with the
// expected pixels.
std::vector<uint8_t> decoded(const fs::path& path) {
    int width = 0, height = 0, components = 0;
    // The last argument asks for three components whatever the file holds, so the size below is
    // width * height * 3.
    stbi_uc* rgb = stbi_load(path.c_str(), &width, &height, &components, 3);
    std::vector<uint8_t> pixels;
    if (rgb != nullptr) {
        pixels.assign(rgb, rgb + width * height * 3);
        stbi_image_free(rgb);
    }
    return pixels;
}

// Sorted because a directory is listed in no particular order. The folder must exist, or the
// iterator throws.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class PictureFiles : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home_ / ".config");
        // A folder name other than the usual "Pictures" shows whether the setting is really read.
        // $HOME stands literally in the file and is left for its reader to expand.
        std::ofstream(home_ / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    }
    void TearDown() override { fs::remove_all(home_); }

    // A window whose picture is the test picture, written as the platform
    // writes it; it remembers where and when it was asked.
    quarn::WindowPng window_png() {
        // The function keeps a pointer to the fixture and must not be called after the test has
        // ended.
        return [this](const fs::path& path, quarn::WrittenCallback written) {
            std::lock_guard lock(mutex_);
            asked_.push_back({path, Clock::now()});
            // The pixels are shared, not local, because the writing may go on after this function
            // has returned. The result arrives through the callback; true says only that a picture
            // was taken.
            quarn::write_png_detached(std::make_shared<quarn::WindowPixels>(test_picture()), path, std::move(written));
            return true;
        };
    }

    struct Asked {
        fs::path path;
        Clock::time_point when;
    };
    const fs::path home_ = fs::temp_directory_path() / ("velmor-pictures-" + std::to_string(::getpid()));
    const fs::path data_ = home_ / "app";
    // Must stay below home_: members are built in the order of declaration, and this one reads its
    // path.
    EnvironmentOverride home_variable_{"HOME", home_.c_str()};
    EnvironmentOverride config_variable_{"XDG_CONFIG_HOME", nullptr};
    std::mutex mutex_;
    std::vector<Asked> asked_;
};

// The status line names the pictures folder as this desktop names it.
TEST_F(PictureFiles, AScreenshotGoesToThePicturesFolderAndIsAnnouncedOnceWritten) {
    // Shared because std::function needs a callable that can be copied and a promise cannot be; it
    // also stays alive for a late callback if the wait below gives up.
    auto posted = std::make_shared<std::promise<std::string>>();
    quarn::capture_screenshot_with(window_png(), data_, [posted](const std::string& text) { posted->set_value(text); });
    std::future<std::string> status = posted->get_future();
    // Asserted before get(), which would otherwise block without limit if no status came.
    ASSERT_EQ(status.wait_for(patient_timeout), std::future_status::ready);
    EXPECT_EQ(status.get(), "Screenshot saved to Bilder/Velmor");

    const std::vector<fs::path> files = files_in(home_ / "Bilder" / "Velmor");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(files[0].filename().string(), std::regex(R"(Quarn \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)")))
        << files[0];
    // PNG loses nothing, so the decoded bytes can be compared exactly.
    EXPECT_EQ(decoded(files[0]), test_picture().rgb);
}

TEST_F(PictureFiles, NothingToTakeSaysNothingAndAFailedWriteSaysSo) {
    bool posted = false;
    quarn::capture_screenshot_with([](const fs::path&, quarn::WrittenCallback) { return false; }, data_,
                                   [&posted](const std::string&) { posted = true; });
    EXPECT_FALSE(posted);
    // The folder is there, though empty: files_in would throw if it had not been made.
    EXPECT_TRUE(files_in(home_ / "Bilder" / "Velmor").empty());

    std::string said;
    quarn::capture_screenshot_with(
        [](const fs::path&, quarn::WrittenCallback written) {
            // Here the picture was taken but writing it failed, so the failure comes through the
            // callback while the function still returns true. The message is checked directly
            // after the call, so it has to be posted before the call returns.
            written(false);
            return true;
        },
        data_, [&said](const std::string& text) { said = text; });
    EXPECT_EQ(said, "Screenshot could not be saved");
}

// Three pictures with one stamp, numbered, a third of a second apart.
TEST_F(PictureFiles, TheReportPicturesAreThreeOfOneStampAThirdOfASecondApart) {
    std::vector<std::future<bool>> written;
    std::vector<std::shared_ptr<std::promise<bool>>> promises;
    const quarn::WindowPng window = window_png();
    quarn::capture_report_pictures_with(
        [&](const fs::path& path, quarn::WrittenCallback) {
            auto promise = std::make_shared<std::promise<bool>>();
            // Kept here as well, so that a callback dropped without being called shows up as a
            // timeout and not as a broken promise.
            promises.push_back(promise);
            written.push_back(promise->get_future());
            return window(path, [promise](bool ok) { promise->set_value(ok); });
        },
        data_);
    for (std::future<bool>& done : written) {
        ASSERT_EQ(done.wait_for(patient_timeout), std::future_status::ready);
        EXPECT_TRUE(done.get());
    }
    std::lock_guard lock(mutex_);
    ASSERT_EQ(asked_.size(), 3u);
    std::smatch first;
    // The matches in `first` point into this string, so it has to be a variable that outlives
    // them.
    const std::string name = asked_[0].path.filename().string();
    ASSERT_TRUE(std::regex_match(name, first, std::regex(R"(report (\d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d) 1\.png)")))
        << name;
    for (size_t n = 1; n < asked_.size(); n++) {
        // Names count from 1 and the index from 0: asked_[1] ends in " 2.png".
        EXPECT_EQ(asked_[n].path.filename().string(),
                  "report " + first[1].str() + " " + std::to_string(n + 1) + ".png");
        // A third of a second is 333 ms; 330 leaves a little room for rounding.
        EXPECT_GE(asked_[n].when - asked_[n - 1].when, std::chrono::milliseconds(330));
    }
    EXPECT_EQ(files_in(data_ / "dumps").size(), 3u);
    EXPECT_EQ(decoded(data_ / "dumps" / asked_[2].path.filename()), test_picture().rgb);
}

} // namespace
