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

TEST(Notices, NewerStatusReplacesAnUntakenOne) {
    std::string text;
    const uint32_t before = quarn::latest_status(text);
    quarn::post_status("saving");
    quarn::post_status("saved");
    EXPECT_EQ(quarn::latest_status(text), before + 2);
    EXPECT_EQ(text, "saved");
    EXPECT_EQ(quarn::take_status(), "saved");
    EXPECT_EQ(quarn::take_status(), "");
    EXPECT_EQ(quarn::latest_status(text), before + 2);
    EXPECT_EQ(text, "saved");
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
