// The engine choice's reset, and the answers of a build that can neither
// send to devices nor switch engines.
#include "test_files.hpp"

#include <quarn/device_sending.hpp>
#include <quarn/live_commands.hpp>
#include <quarn/other_engine.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets or unsets one environment variable for the object's lifetime and puts the earlier state
// back at the end. The environment belongs to the whole process, so without the restore a test's
// folders would reach the tests after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value has to be copied before the change below, since setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        // Null means unset, which is not the same as setting an empty value.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Objects for the same variable must end in reverse order of creation, which block scope
    // ensures: the inner one restores the outer one's value, then the outer one restores the
    // original.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the tests pass string literals.
    const char* name_;
    // Holds no value if the variable was not set before, so the destructor unsets it instead of
    // leaving it behind empty.
    std::optional<std::string> old_;
};

class OtherEngine : public testing::Test {
protected:
    // The capture must start before the reset and be collected straight after it, so that the text
    // holds this reset's report and nothing else.
    std::string reset() {
        testing::internal::CaptureStderr();
        quarn::experience_reset();
        return testing::internal::GetCapturedStderr();
    }

    // Declared before the path below, which is initialised from it.
    quarn_test::TestFolder test_folder{"engine"};
    const fs::path folder = test_folder.path();
};

TEST_F(OtherEngine, ResetInAGivenFolderRemovesOnlyTheFile) {
    const ScopedEnvironment dir("QUARN_EXPERIENCE_DIR", folder.c_str());
    const fs::path file = folder / "experience";
    EXPECT_EQ(quarn::experience_file(), file);
    std::ofstream(file) << "classic";
    // A neighbour in the same folder, there to show that a folder named by the variable is not
    // cleared as a whole.
    std::ofstream(folder / "other") << "kept";
    EXPECT_EQ(reset(), "[reset] experience file " + file.string() + ": removed\n");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(folder / "other"));
    EXPECT_EQ(reset(), "[reset] experience file " + file.string() + ": none\n");
}

// Without a folder given by QUARN_EXPERIENCE_DIR, the reset removes the program's whole folder and
// not just the experience file, but leaves the share folder above it.
TEST_F(OtherEngine, ResetRemovesTheWholePerUserFolder) {
    const ScopedEnvironment dir("QUARN_EXPERIENCE_DIR", nullptr);
    const ScopedEnvironment data_home("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment home("HOME", folder.c_str());
    const fs::path engines = folder / ".local" / "share" / "Tessaly";
    EXPECT_EQ(quarn::experience_file(), engines / "experience");
    EXPECT_EQ(reset(), "[reset] experience folder " + engines.string() + ": none\n");

    fs::create_directories(engines / "classic");
    std::ofstream(engines / "experience") << "classic";
    std::ofstream(engines / "classic" / "settings") << "{}";
    // Entries are counted, not only files: two folders (Tessaly, classic) and two files
    // (experience, settings).
    EXPECT_EQ(reset(), "[reset] experience folder " + engines.string() + ": 4 removed\n");
    EXPECT_FALSE(fs::exists(engines));
    EXPECT_TRUE(fs::exists(folder / ".local" / "share"));

    // Nested inside data_home: at the end of the test this one goes first and returns the variable
    // to unset, then data_home restores the value from before the test.
    const ScopedEnvironment other_data_home("XDG_DATA_HOME", (folder / "data").c_str());
    EXPECT_EQ(quarn::experience_file(), folder / "data" / "Tessaly" / "experience");
}

TEST(DeviceSending, NothingCanBeSentOrSwitched) {
    // A send started from the live command file goes through the program's
    // own table.
    quarn::DevInput input({std::nullopt, "live"}, quarn::program_neighbours(), quarn::steady_dev_clock(),
                          [](const std::string&) {});
    quarn::Monitor monitor({}, quarn::steady_dev_clock(), quarn::start_detached, stderr);
    quarn::LiveCommands commands{input, monitor, quarn::program_neighbours()};
    // These commands reach sending by way of the live command parser; the calls further down go to
    // the same features directly.
    for (const char* line : {"SEND ps5 192.168.1.20", "SEND ps5-beta 192.168.1.20", "SEND iphone", "SEND android",
                             "SEND ipa"}) {
        commands.live_command(line, 1);
    }
    // Each kind of kit has its own query, so each is checked by itself.
    EXPECT_FALSE(quarn::device_kits_available());
    EXPECT_FALSE(quarn::iphone_kit_available());
    EXPECT_FALSE(quarn::iphone_ipa_available());
    EXPECT_FALSE(quarn::android_kit_available());
    quarn::send_to_ps5("192.168.1.20");
    quarn::send_to_ps5("192.168.1.20", true);
    quarn::send_to_iphone();
    quarn::send_to_android();
    quarn::send_to_android_replacing();
    quarn::save_iphone_ipa();
    quarn::save_android_apk();
    // Read once after all the calls, so this is the state they leave behind together, not a result
    // for each one.
    EXPECT_EQ(quarn::device_send_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(), "This device can't send to another.");
    EXPECT_EQ(quarn::device_send_progress(), "");
    EXPECT_EQ(quarn::device_send_problem(), "");
    EXPECT_EQ(quarn::device_send_folder(), fs::path());
    EXPECT_EQ(quarn::ps5_last_address(), "");
    EXPECT_EQ(quarn::ps5_stable_label(), "");
    EXPECT_FALSE(quarn::ps5_stable_tested());
    EXPECT_FALSE(quarn::ps5_beta_available());

    // The same build must also refuse to switch engines; the title is still answered, though no
    // engine is available.
    EXPECT_FALSE(quarn::other_engine_available());
    EXPECT_EQ(quarn::other_engine_title(), "Classic Quarn");
    EXPECT_FALSE(quarn::engines_share_rom());
    EXPECT_FALSE(quarn::other_engine_has_rom());
    EXPECT_FALSE(quarn::experience_hand_over("/tmp/other-game.z64"));
}

} // namespace
