#include <quarn/notices.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Notices, RepeatsAndPartsOfThePendingTextShowOnce) {
    quarn::take_notice();
    quarn::post_notice("A");
    quarn::post_notice("B");
    quarn::post_notice("A");
    EXPECT_EQ(quarn::take_notice(), "A\n\nB");
    quarn::post_notice("first message");
    quarn::post_notice("message");
    quarn::post_notice("");
    EXPECT_EQ(quarn::take_notice(), "first message");
    EXPECT_EQ(quarn::take_notice(), "");
}

// A status not yet taken gives way to the next, but a result that names a
// file waits for its own toast, in the order they came; the same text
// waits once, and a burst of them keeps its newest eight.
TEST(Notices, StatusesThatNameAFileWaitTheOthersGiveWay) {
    while (!quarn::take_status().empty()) {
    }
    std::string text;
    const uint32_t before = quarn::latest_status(text);
    quarn::post_status("Rules saved: My Rules 1.json");
    quarn::post_status("Save slot 1 (empty)");
    quarn::post_status("Couldn't open the file browser: /home/a/rules");
    quarn::post_status("Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::latest_status(text), before + 4);
    EXPECT_EQ(text, "Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::take_status(), "Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::take_status(), "Couldn't open the file browser: /home/a/rules");
    EXPECT_EQ(quarn::take_status(), "");

    for (int n = 1; n <= 4; ++n)
        quarn::post_status("Save slot " + std::to_string(n) + " (empty)");
    EXPECT_EQ(quarn::take_status(), "Save slot 4 (empty)") << "each label replaced the one before";
    EXPECT_EQ(quarn::take_status(), "");

    for (int n = 1; n <= 10; ++n)
        quarn::post_status("Screenshot saved: shot " + std::to_string(n) + ".png");
    for (int n = 3; n <= 10; ++n)
        EXPECT_EQ(quarn::take_status(), "Screenshot saved: shot " + std::to_string(n) + ".png");
    EXPECT_EQ(quarn::take_status(), "");
}

// What counts as naming a file: a path, or a name ending in its extension.
TEST(Notices, AStatusNamesAFileByItsPathOrItsExtension) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"Rules saved: My Rules 1.json", true},
        {"Screenshot saved to Bilder/Velmor", true},
        {"Couldn't open the file browser: C:\\Users\\a", true},
        {"Save slot 2 (saved Mar 5, 3:07 PM)", false},
        {"Update ready: Velmor 1.0.6", false},
        {"Added 1: announcer B.WBK. Restart to use it.", false},
        {"Cloud Sync is off: Saves \u2192 Open to turn it on", false},
    };
    for (const auto& [status, names] : cases)
        EXPECT_EQ(quarn::names_a_file(status), names) << status;
}

TEST(Notices, HoldIsTakenOnceThenReleaseOnce) {
    quarn::take_status_hold();
    quarn::post_status_held("recording");
    EXPECT_EQ(quarn::take_status_hold(), 1);
    EXPECT_EQ(quarn::take_status_hold(), 0);
    quarn::release_status();
    EXPECT_EQ(quarn::take_status_hold(), 2);
    EXPECT_EQ(quarn::take_status_hold(), 0);
}
