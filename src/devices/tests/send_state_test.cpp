// One send at a time: its state, message and problem code as the builder
// screens read them, and the kit and PS5 queries.
#include "send_fixture.hpp"
#include "send_jobs.hpp"

#include <future>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;
using devices_test::SendFixture;

namespace {

using SendState = SendFixture;

TEST_F(SendState, ASecondStartWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    std::promise<void> gate;
    // A shared future can be copied, and so can the job that captures it; a plain future would
    // make the lambda move-only.
    std::shared_future<void> opened = gate.get_future().share();
    int second_runs = 0;
    // Stays 0 only if the refused job is dropped; a job queued behind the first would raise it to
    // 1.
    quarn::devices::start_job([opened] {
        opened.wait();
        return true;
    });
    EXPECT_EQ(quarn::device_send_state(), quarn::send_running);
    quarn::devices::start_job([&second_runs] { return ++second_runs > 0; });
    EXPECT_EQ(quarn::device_send_state(), quarn::send_running);
    EXPECT_EQ(quarn::device_send_message(), "Already sending to a device");
    // The gate has to open before the wait below, or the first job would never return and the wait
    // would run out.
    gate.set_value();
    EXPECT_EQ(finished_state(), quarn::send_finished);
    EXPECT_EQ(second_runs, 0);
    EXPECT_EQ(status_lines(), std::vector<std::string>{"Already sending to a device"});
}

struct JobCase {
    const char* what;
    quarn::devices::SendJob job;
    int state;
    std::string message;
};

// True ends in send_finished, false in send_failed with the message the job set itself, and an
// exception in send_failed with its text after "Sending stopped: ".
TEST_F(SendState, AJobsAnswerOrExceptionDecidesItsEnd) {
    const std::vector<JobCase> cases = {
        {"done", [] { return true; }, quarn::send_finished, ""},
        {"failed",
         [] {
             quarn::devices::set_message("told why");
             return false;
         },
         quarn::send_failed, "told why"},
        {"thrown", []() -> bool { throw std::runtime_error("disk gone"); }, quarn::send_failed,
         "Sending stopped: disk gone"},
    };
    for (const JobCase& test : cases) {
        // The "done" case expects an empty message, so this leftover shows that a start clears the
        // last send's text.
        quarn::devices::set_message("left from the last send");
        quarn::devices::start_job(test.job);
        EXPECT_EQ(finished_state(), test.state) << test.what;
        EXPECT_EQ(quarn::device_send_message(), test.message) << test.what;
    }
}

TEST_F(SendState, SendingStraightToAnIphoneIsRefusedWithItsReason) {
    quarn::send_to_iphone();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(),
              "Sending straight to an iPhone needs a Mac with Xcode: save the iPhone app (.ipa) instead");
}

// An earlier Android problem is hidden while any send runs and is back,
// unchanged, once a send of another kind has ended.
TEST_F(SendState, TheProblemCodeIsHiddenWhileASendRuns) {
    quarn::devices::set_problem("offline");
    EXPECT_EQ(quarn::device_send_problem(), "offline");
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    quarn::devices::start_job([opened] {
        opened.wait();
        return true;
    });
    EXPECT_EQ(quarn::device_send_problem(), "");
    gate.set_value();
    // Called for its wait alone: the code reads as empty until the send has ended.
    finished_state();
    EXPECT_EQ(quarn::device_send_problem(), "offline");
    // The code outlives a send, so it is cleared by hand.
    quarn::devices::set_problem("");
}

TEST_F(SendState, KitsCountOnlyAsRegularFiles) {
    EXPECT_FALSE(quarn::iphone_ipa_available());
    // Makes a folder with the app's name, so a check for mere existence would wrongly find a kit
    // here.
    fs::create_directories(kit("ios/Velmor.ipa"));
    devices_test::write_text(kit("android/Velmor.apk"), "apk");
    devices_test::write_text(kit("ps5-beta/PPSA00417/eboot.bin"), "elf");
    EXPECT_FALSE(quarn::iphone_ipa_available());
    EXPECT_FALSE(quarn::iphone_kit_available());
    EXPECT_TRUE(quarn::android_kit_available());
    EXPECT_TRUE(quarn::ps5_beta_available());
}

// The label is the first line without its trailing white space: "1.2 \r\n" gives "1.2". A "tested:
// no" counts only on a later line; as the first line it is the label itself, and the build still
// reads as tested. With no file the label is empty and tested is true.
TEST_F(SendState, TheStableLabelAndWhetherItWasTested) {
    struct LabelCase {
        std::optional<std::string> file;
        std::string label;
        bool tested;
    };
    const std::vector<LabelCase> cases = {
        {std::nullopt, "", true},
        {"1.2 \r\n", "1.2", true},
        {"short\ntested: no", "short", false},
        {"tested: no", "tested: no", true},
        {"2.0\nnotes\ntested: no\n", "2.0", false},
        {"a\ntested: no", "a", false},
        {"no line end  ", "no line end", true},
    };
    for (const LabelCase& test : cases) {
        // Clears the file of the case before, so that nullopt really means no file; removing one
        // that is not there is no error.
        fs::remove(kit("ps5/STABLE.txt"));
        if (test.file) {
            devices_test::write_text(kit("ps5/STABLE.txt"), *test.file);
        }
        EXPECT_EQ(quarn::ps5_stable_label(), test.label) << test.file.value_or("(none)");
        EXPECT_EQ(quarn::ps5_stable_tested(), test.tested) << test.file.value_or("(none)");
    }
}

TEST_F(SendState, TheLastPs5AddressIsTrimmedAtItsEndOnly) {
    const fs::path file = data_folder / "devices_ps5_address.txt";
    // Read before the loop writes the file, so this covers the missing one.
    EXPECT_EQ(quarn::ps5_last_address(), "192.168.0.");
    for (const auto& [text, address] : std::vector<std::pair<std::string, std::string>>{
             {" \n\t", "192.168.0."}, {"  10.0.0.7 \r\n", "  10.0.0.7"}, {"192.168.1.20", "192.168.1.20"}}) {
        devices_test::write_text(file, text);
        EXPECT_EQ(quarn::ps5_last_address(), address) << text;
    }
}

} // namespace
