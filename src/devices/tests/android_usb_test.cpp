// Android over USB against a stand-in adb in the test's ANDROID_HOME that
// answers as adb does, from files the test writes beside it
// (stand_ins/fake_adb.cpp).
#include "android_usb.hpp"
#include "send_fixture.hpp"

#include <velmor_test/scoped_environment.hpp>

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;
using namespace quarn::devices;
using velmor_test::ScopedEnvironment;

namespace {

// The form of a good answer: a header line, then serial, tab and state, then a blank line.
constexpr const char* one_device = "List of devices attached\nR58M1234\tdevice\n\n";
constexpr const char* connect = "Connect the device by USB, unlock it, and tap Allow on the USB debugging prompt.";

class AndroidUsb : public devices_test::SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        adb = devices_test::install_stand_in("fake_adb", tools, "adb");
        devices_test::write_text(kit("android/Velmor.apk"), "apk bytes");
        answer("devices", one_device);
        answer("install", "Performing Streamed Install\nSuccess\n");
    }
    void TearDown() override {
        // The deadlines outlive the fixture object, so the short ones that one test sets would
        // otherwise reach the tests after it.
        adb_deadlines = AdbDeadlines{};
        SendFixture::TearDown();
    }

    // Sets what adb prints and exits with for one subcommand. Both files are overwritten, so a
    // later answer for the same word replaces the earlier one.
    void answer(const std::string& word, const std::string& output, int exit_code = 0) const {
        devices_test::write_text(tools / (word + ".out"), output);
        devices_test::write_text(tools / (word + ".exit"), std::to_string(exit_code));
    }
    // One line for each adb run, in order, with every argument in its own brackets: an argument
    // cut apart at a space would show up as two pairs.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::istringstream text(devices_test::read_text(tools / "calls"));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::string on_device(const char* name) const { return devices_test::read_text(tools / "device" / name); }

    // Members are initialised in the order they are declared: tools and home are both built from
    // sdk, so it has to come before them.
    const fs::path sdk = program_folder / "sdk";
    const fs::path tools = sdk / "platform-tools";
    fs::path adb;
    const ScopedEnvironment home{"ANDROID_HOME", devices_test::utf8(sdk).c_str()};
    // adb is looked for through these two as well, so an SDK belonging to the machine that runs
    // the tests must not show through them.
    const ScopedEnvironment root{"ANDROID_SDK_ROOT", nullptr};
    const ScopedEnvironment local{"LOCALAPPDATA", nullptr};
};

// The kit's path, quotes and all, is one argument; the ROM, the setup and
// the marker land in the app's files folder.
TEST_F(AndroidUsb, AnInstallPushesTheRomSetupAndMarker) {
    // The ROM's name on the computer differs from the one it gets on the device, quarn.z64.
    devices_test::write_text(data_folder / "quarn2000.n64.us.1.1.z64", "rom bytes");
    devices_test::write_text(data_folder / "rules.json", "{}");
    quarn::send_to_android();
    ASSERT_EQ(finished_state(), quarn::send_finished) << quarn::device_send_message();
    EXPECT_EQ(quarn::device_send_message(), "Velmor is on the Android device");
    EXPECT_EQ(quarn::device_send_problem(), "");
    const std::vector<std::string> made = calls();
    // The device list, the install and three pushes: the ROM, rules.json and the marker. It is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[0], std::string("[devices]"));
    EXPECT_EQ(made[1], std::string("[install][-r][" + devices_test::utf8(kit("android/Velmor.apk")) + "]"));
    EXPECT_EQ(made[2], std::string("[push][" + devices_test::utf8(data_folder / "quarn2000.n64.us.1.1.z64") +
                                   "][/sdcard/Android/data/app.velmor.quarn/files/quarn.z64]"));
    EXPECT_EQ(on_device("quarn.z64"), "rom bytes");
    EXPECT_EQ(on_device("rules.json"), "{}");
    // Read in text mode, so the comparison with "\n" holds even if the marker was written with
    // Windows line ends.
    EXPECT_EQ(devices_test::read_as_text(tools / "device" / "builder_done"), "1\n");
    const std::vector<std::string> statuses = status_lines();
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Sending Velmor to the Android device…"), statuses.end());
}

// One pair of adb answers and what the send must make of them. An empty message means that only
// the problem is compared; the install answer is left empty where the device list already ends the
// send.
struct ProblemCase {
    const char* what;
    std::string devices;
    int devices_exit;
    std::string install;
    int install_exit;
    std::string problem;
    std::string message;
};

TEST_F(AndroidUsb, AdbsAnswersBecomeProblemsAndSentences) {
    const std::string newer_message = "This device already has a newer Velmor (build 31) than this computer carries "
                                      "(27). Update Velmor on this computer, or keep the one on the device.";
    // Some rows pin down less obvious rules. In "two devices" the states end in a carriage return
    // and in a space, yet both still count as ready, and the unauthorized third doesn't change the
    // result. In "storage, exit 0" the printed failure decides although adb reports success. In
    // "downgrade" the output names 27 before 31, while the sentence gives the device's 31 first.
    const std::vector<ProblemCase> cases = {
        {"adb fails", "adb: error\n", 1, "", 0, "no-adb",
         "Sending over USB needs adb (Android's platform-tools) on this computer. How to get it: velmor.app/start, "
         "under Android. Or save the APK and copy it over yourself."},
        {"no list", "* daemon not running\n", 0, "", 0, "no-adb", ""},
        {"empty list", "List of devices attached\n\n", 0, "", 0, "no-device",
         std::string("No Android device found. ") + connect +
             " (USB debugging: Settings → About → tap Build number 7 times, then Developer options.)"},
        {"unauthorized and offline", "List of devices attached\nA\tunauthorized\nB\toffline\n", 0, "", 0,
         "unauthorized", std::string("The device hasn't allowed this computer yet. ") + connect},
        {"no permissions", "List of devices attached\nA\tno permissions (user in plugdev group)\n", 0, "", 0, "offline",
         std::string("The device isn't answering. ") + connect +
             " If it stays this way, unplug it and plug it in again."},
        {"two devices", "List of devices attached\nA\tdevice\r\nB\tdevice \nC\tunauthorized\n", 0, "", 0,
         "more-than-one", "More than one Android device is connected. Unplug all but the one to send to."},
        {"downgrade", one_device, 0,
         "Failure [INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected: Update version code 27 is older than current "
         "31]\n",
         1, "downgrade", newer_message},
        {"downgrade without versions", one_device, 0, "Failure [INSTALL_FAILED_VERSION_DOWNGRADE]\n", 1, "downgrade",
         "This device already has a newer Velmor than this computer carries. Update Velmor on this computer, or keep "
         "the one on the device."},
        {"signatures", one_device, 0, "Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE: signatures do not match]\n", 1,
         "incompatible",
         "The Velmor on this device was installed from somewhere else, so Android won't update it. Remove it and "
         "install this one? Its saves on the device will be lost."},
        {"storage, exit 0", one_device, 0, "Failure [INSTALL_FAILED_INSUFFICIENT_STORAGE]\n", 0, "storage",
         "The device is out of space for Velmor. Free up some space on it, then try again."},
        {"several on install", one_device, 0, "adb: more than one device/emulator\n", 1, "more-than-one", ""},
        {"unknown code", one_device, 0, "Failure [INSTALL_PARSE_FAILED_NO_CERTIFICATES: nope]\n", 1, "other",
         "Couldn't install on the Android device (INSTALL_PARSE_FAILED_NO_CERTIFICATES)."},
        {"no code", one_device, 0, "Performing Streamed Install\nsomething broke\n", 1, "other",
         "Couldn't install on the Android device."},
    };
    // All rows share one fixture, so both answers are rewritten each time; otherwise a row would
    // see the install answer of the row before. EXPECT lets the remaining rows run after a
    // failure, and test.what tells which one failed.
    for (const ProblemCase& test : cases) {
        answer("devices", test.devices, test.devices_exit);
        answer("install", test.install, test.install_exit);
        quarn::send_to_android();
        EXPECT_EQ(finished_state(), quarn::send_failed) << test.what;
        EXPECT_EQ(quarn::device_send_problem(), test.problem) << test.what;
        if (!test.message.empty()) {
            EXPECT_EQ(quarn::device_send_message(), test.message) << test.what;
        }
    }
}

// Calls the parser directly. The first number in adb's text is the version this computer carries
// and the second the one installed; swapped, they would turn the advice to the user around.
TEST_F(AndroidUsb, TheDowngradeVersionsAreRead) {
    const AdbCheck check = read_install_output(
        {false, false, "Failure [INSTALL_FAILED_VERSION_DOWNGRADE: version code 27 is older than current 31]"});
    EXPECT_EQ(check.problem, android_downgrade);
    EXPECT_EQ(check.carried, 27);
    EXPECT_EQ(check.installed, 31);
    EXPECT_EQ(check.code, "INSTALL_FAILED_VERSION_DOWNGRADE");
    // Without a bracketed INSTALL_ code the problem is still recognised from the wording, and the
    // code becomes the plain word "offline".
    const AdbCheck bare = read_install_output({false, false, "error: device offline"});
    EXPECT_EQ(bare.problem, android_offline);
    EXPECT_EQ(bare.code, "offline");
}

// The uninstall answers with a failure and exit code 1, yet the install must still follow and the
// send must end as finished.
TEST_F(AndroidUsb, ReplacingRemovesTheDevicesCopyFirstEvenWhenThatFails) {
    answer("uninstall", "Failure [DELETE_FAILED_INTERNAL_ERROR]\n", 1);
    quarn::send_to_android_replacing();
    EXPECT_EQ(finished_state(), quarn::send_finished) << quarn::device_send_message();
    const std::vector<std::string> made = calls();
    // Only the order of the first three calls matters here, so the number of pushes after them is
    // left open.
    ASSERT_GE(made.size(), 3u);
    EXPECT_EQ(made[1], std::string("[uninstall][app.velmor.quarn]"));
    // Nine characters are just "[install]"; the arguments behind it are checked in the first test.
    EXPECT_EQ(made[2].substr(0, 9), "[install]");
}

// Every push is tried; the marker only follows when all went.
TEST_F(AndroidUsb, AFailedPushLeavesTheMarkerOut) {
    devices_test::write_text(data_folder / "season.json", "{}");
    devices_test::write_text(data_folder / "rules.json", "{}");
    devices_test::write_text(tools / "push.fail", "season.json\n");
    quarn::send_to_android();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(), "Velmor is installed, but the ROM or setup didn't copy");
    // The install itself went through, so the failure is told by the message alone and no problem
    // is named.
    EXPECT_EQ(quarn::device_send_problem(), "");
    EXPECT_EQ(on_device("rules.json"), "{}");
    EXPECT_FALSE(fs::exists(tools / "device" / "builder_done"));
}

TEST_F(AndroidUsb, AnAdbThatHangsIsEndedAtItsDeadline) {
    // Short deadlines keep the test quick; TearDown puts the defaults back.
    adb_deadlines = AdbDeadlines{std::chrono::milliseconds(300), std::chrono::milliseconds(300)};
    devices_test::write_text(tools / "hang", "");
    quarn::send_to_android();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_problem(), "other");
    // A run ended at its deadline carries the code "other", which appears in brackets, unlike
    // output without a code, where the sentence has none.
    EXPECT_EQ(quarn::device_send_message(), "Couldn't install on the Android device (other).");
}

// adb is taken by its program name on this system from the SDK folders:
// the two variables', then Android Studio's under LOCALAPPDATA; else from
// an absolute folder of PATH.
TEST_F(AndroidUsb, AdbIsFoundByFullPathOnly) {
    EXPECT_EQ(find_adb(), adb);
    // Each override stays in force until its scope ends, so the steps build on one another: from
    // here on ANDROID_HOME no longer leads to the SDK and the next place has to supply adb.
    const ScopedEnvironment no_home("ANDROID_HOME", "");
    const ScopedEnvironment sdk_root("ANDROID_SDK_ROOT", devices_test::utf8(sdk).c_str());
    EXPECT_EQ(find_adb(), adb);
    const ScopedEnvironment no_root("ANDROID_SDK_ROOT", nullptr);
    // Spaces and letters outside ASCII in the folder name check that the variable's value reaches
    // the search ungarbled.
    const fs::path local_app_data = folder.path() / devices_test::awkward_folder_name;
    const fs::path studio_adb =
        devices_test::install_stand_in("fake_adb", local_app_data / "Android" / "Sdk" / "platform-tools", "adb");
    {
        // Limited to this block, because LOCALAPPDATA is searched before PATH and would otherwise
        // answer for the PATH steps below.
        const ScopedEnvironment studio("LOCALAPPDATA", devices_test::utf8(local_app_data).c_str());
        EXPECT_EQ(find_adb(), studio_adb);
    }
    const std::string separator = devices_test::path_list_separator;
    // Only the middle entry can match: the first is relative, and the last is the SDK folder
    // itself, which holds adb one level further down.
    const std::string search = "relative" + separator + devices_test::utf8(tools) + separator + devices_test::utf8(sdk);
    const ScopedEnvironment path("PATH", search.c_str());
    EXPECT_EQ(find_adb(), adb);
    // A relative folder is passed over even when it holds adb.
    const ScopedEnvironment working_folder_path("PATH",
                                                ("platform-tools" + separator + devices_test::utf8(sdk)).c_str());
    const fs::path working_folder = fs::current_path();
    // From inside the SDK folder the relative entry "platform-tools" really does lead to adb, so
    // an empty result shows that it was passed over and not merely missing.
    fs::current_path(sdk);
    EXPECT_EQ(find_adb(), fs::path());
    // The working folder belongs to the whole process, so it is put back before anything else
    // runs. The check above is an EXPECT, so a failure there doesn't skip this line.
    fs::current_path(working_folder);
    const ScopedEnvironment bare_path("PATH", devices_test::utf8(folder.path()).c_str());
    EXPECT_EQ(find_adb(), fs::path());
    // A whole send with no adb to be found reports the same problem as an adb that fails to list
    // devices.
    quarn::send_to_android();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_problem(), "no-adb");
}

TEST_F(AndroidUsb, WithoutAnAndroidKitNothingRuns) {
    fs::remove(kit("android/Velmor.apk"));
    quarn::send_to_android();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(), "This build has no Android kit (make device-kits)");
    EXPECT_FALSE(fs::exists(tools / "calls"));
}

} // namespace
