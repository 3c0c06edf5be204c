#include <presentation/audio_interface.hpp>

#include <gtest/gtest.h>

namespace {

using quarn::audio_interface::QueueFill;

// One video frame of sound at 32000 Hz is 533 frames; the game builds a
// buffer only while the queue holds at most that plus its last buffer.
TEST(AudioInterface, AnswersFollowTheHostQueueBeyondOneVideoFrame) {
    struct Case {
        const char* name;
        QueueFill fill;
        uint32_t status;
        int32_t length;
    };
    const Case cases[] = {
        {"empty queue", {0, 0, 32000}, 0, 0},
        {"exactly one video frame", {533, 533, 32000}, 0, 0},
        {"busy, the last buffer not yet reached", {1000, 533, 32000}, 0x40000000, 4 * 467},
        {"busy, excess equal to the last buffer", {1066, 533, 32000}, 0x40000000, 4 * 533},
        {"full beyond the last buffer", {1200, 533, 32000}, 0xC0000000, 4 * (667 - 533)},
        {"full with no buffer queued yet", {368, 0, 22050}, 0xC0000000, 4 * (368 - 367)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quarn::audio_interface::status(c.fill), c.status);
        EXPECT_EQ(quarn::audio_interface::length(c.fill), c.length);
    }
}

} // namespace
