/*
 * Checks how one line of text becomes a timed input event: an optional port prefix, then button
 * names joined by plus signs or a stick position, then an optional length in seconds.
 */
#include <quarn/input_event_text.hpp>

#include <gtest/gtest.h>

namespace {

TEST(InputEventText, EveryFormOfAnEvent) {
    struct Case {
        const char* text;
        int port;
        uint16_t buttons;
        double end;
        bool has_stick;
        float x;
        float y;
    };
    // Every case starts at 10, and a text without a length ends 0.15 later. P4:CLEFT+CRIGHT 0.5
    // gives port 3, as ports count from 0, buttons 0x0003 and an end of 10.5.
    const Case cases[] = {
        {"A", 0, 0x8000, 10.15, false, 0, 0},
        {"P4:CLEFT+CRIGHT 0.5", 3, 0x0003, 10.5, false, 0, 0},
        {"  P1:Z+L+R\t2 ", 0, 0x2030, 12, false, 0, 0},
        {"UP+DOWN+LEFT+RIGHT+CUP+CDOWN+START+B", 0, 0x1F0C | 0x4000, 10.15, false, 0, 0},
        {"P2:STICK -0.25,0.75 1", 1, 0, 11, true, -0.25f, 0.75f},
        {"STICK 1,-1", 0, 0, 10.15, true, 1, -1},
        // Not a port prefix: the whole word is one unknown button.
        {"P5:A", 0, 0, 10.15, false, 0, 0},
        {"a", 0, 0, 10.15, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<quarn::InputEvent> event = quarn::parse_event_text(c.text, 10);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->start, 10);
        EXPECT_DOUBLE_EQ(event->end, c.end);
        EXPECT_EQ(event->port, c.port);
        EXPECT_EQ(event->buttons, c.buttons);
        EXPECT_EQ(event->has_stick, c.has_stick);
        EXPECT_EQ(event->stick_x, c.x);
        EXPECT_EQ(event->stick_y, c.y);
    }
    // Nothing to press, a stick without two numbers, a length that is no number and a word too
    // many each give no event, unlike an unknown button name.
    for (const char* bad : {"", "   ", "STICK", "STICK 0.5", "P3:STICK up", "A later", "A 1 2"}) {
        EXPECT_FALSE(quarn::parse_event_text(bad, 0).has_value()) << bad;
    }
}

TEST(InputEventText, UnknownButtonNamesAreLoggedAndAddNothing) {
    testing::internal::CaptureStderr();
    const std::optional<quarn::InputEvent> event = quarn::parse_event_text("A+JUMP+B", 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[input] unknown button 'JUMP'\n");
    ASSERT_TRUE(event.has_value());
    // A is 0x8000 and B is 0x4000; the name between them adds no bit.
    EXPECT_EQ(event->buttons, 0xC000);
}

} // namespace
