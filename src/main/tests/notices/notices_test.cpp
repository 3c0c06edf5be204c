#include <quarn/notices.hpp>

#include <gtest/gtest.h>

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

// Each status posted waits for its own toast, in the order they came; the
// same text waits once, and a burst keeps its newest eight.
TEST(Notices, StatusesWaitInTheOrderTheyCame) {
    while (!quarn::take_status().empty()) {
    }
    std::string text;
    const uint32_t before = quarn::latest_status(text);
    quarn::post_status("Rules saved: My Rules 1.json");
    quarn::post_status("Couldn't open the file browser: /home/a/rules");
    quarn::post_status("Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::latest_status(text), before + 3);
    EXPECT_EQ(text, "Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::take_status(), "Rules saved: My Rules 1.json");
    EXPECT_EQ(quarn::take_status(), "Couldn't open the file browser: /home/a/rules");
    EXPECT_EQ(quarn::take_status(), "");

    for (int n = 1; n <= 10; ++n)
        quarn::post_status("Slot " + std::to_string(n));
    EXPECT_EQ(quarn::take_status(), "Slot 3");
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(quarn::take_status(), "Slot " + std::to_string(n));
    EXPECT_EQ(quarn::take_status(), "");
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
