// Console-OS calls answered without the event threads: controllers and
// rumble, the display processor's status, display-list events and the
// renderer's interface names.
#include <divederirid/events.hpp>
#include <divederirid/extensions.hpp>
#include <divederirid/input.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/renderer.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

using namespace divederirid;

namespace {

// Takes what was posted to `mq` after delivering it into the ring.
std::vector<uint32_t> take_messages(velmor_test::ConsoleRam& ram, int32_t mq) {
    dequeue_external_messages(ram.rdram());
    std::vector<uint32_t> messages;
    OSMesgQueue* queue = queue_record(ram.rdram(), mq);
    while (queue->count > 0) {
        messages.push_back(ram.read_word(static_cast<uint32_t>(queue->msgs) + 4 * static_cast<uint32_t>(queue->first)));
        // Wraps at the end of the ring: with capacity 8, slot 7 is followed by slot 0. Taking
        // messages out lets a later call see only new ones.
        queue->first = (queue->first + 1) % queue->capacity;
        --queue->count;
    }
    return messages;
}

// Static because the callbacks are plain function pointers and cannot capture a fixture. SetUp
// does not reset these values, so they carry over between tests.
struct Pads {
    static inline bool answering[4] = {true, true, true, true};
    static inline int reads[4] = {};
    static inline int rumble_channel = -1;
    static inline bool rumble_on = false;
};

const input::callbacks_t two_controllers{
    nullptr,
    [](int controller, uint16_t* buttons, float* x, float* y) {
        // The count shows whether a channel was polled at all, and the button value tells the
        // controllers apart: 0x1000 for the first, 0x1001 for the second.
        ++Pads::reads[controller];
        *buttons = static_cast<uint16_t>(0x1000 + controller);
        *x = 1.0f;
        *y = 0.0f;
        // The outputs are filled even when the answer is false, so a caller that ignored the
        // result would be caught.
        return Pads::answering[controller];
    },
    [](int controller, bool on) {
        Pads::rumble_channel = controller;
        Pads::rumble_on = on;
    },
    [](int controller) {
        // Only the first two controllers are connected, and only the second has a pak.
        return controller < 2 ? input::ConnectedDeviceInfo{1, controller == 1 ? 1u : 0u}
                              : input::ConnectedDeviceInfo{0, 0};
    },
};

class ConsoleShims : public testing::Test {
protected:
    void SetUp() override {
        input::set_callbacks(two_controllers);
        // The message ring starts 0x20 bytes after the queue record and holds 8 messages. Serial
        // events arrive in it as message 5.
        osCreateMesgQueue(ram.rdram(), si_queue, si_queue + 0x20, 8);
        osSetEventMesg(ram.rdram(), static_cast<uint32_t>(ConsoleEvent::si), si_queue, 5);
    }

    velmor_test::ConsoleRam ram;
    const int32_t si_queue = 0x80200000;
    dideve_context ctx{};
};

TEST_F(ConsoleShims, ControllersAnswerThroughTheSerialEvent) {
    const uint32_t pattern = 0x80100000;
    const uint32_t status = 0x80100010;
    // Channels 2 and 3 start with recognizable words, which show later that only their lowest byte
    // was written.
    ram.write_words(status, std::vector<uint32_t>{0, 0, 0x11223344, 0x55667788});
    ctx.r4 = dideve::sign_extend(static_cast<uint32_t>(si_queue));
    ctx.r5 = dideve::sign_extend(pattern);
    ctx.r6 = dideve::sign_extend(status);
    osContInit_dideve(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r2, 0u);
    // One bit per connected controller: channels 0 and 1 give binary 11.
    EXPECT_EQ(ram.read_byte(pattern), 0x3);
    EXPECT_EQ(ram.read_word(status), 0x00050000u);     // standard controller, no pak
    EXPECT_EQ(ram.read_word(status + 4), 0x00050100u); // with a pak
    EXPECT_EQ(ram.read_word(status + 8), 0x11223308u); // no answer: only the error changes
    EXPECT_EQ(ram.read_word(status + 12), 0x55667708u);

    // Limits reading to two channels; the zero read count of channel 2 below depends on it.
    ctx.r4 = 2;
    osContSetCh_dideve(ram.rdram(), &ctx);
    ctx.r4 = dideve::sign_extend(static_cast<uint32_t>(si_queue));
    osContStartReadData_dideve(ram.rdram(), &ctx);
    // Exactly one message, from starting the read: the two calls before it left nothing in the
    // queue.
    EXPECT_EQ(take_messages(ram, si_queue), (std::vector<uint32_t>{5}));

    const uint32_t pads = 0x80100040;
    // The filler marks each byte that the read leaves alone.
    std::vector<uint8_t> before(24, 0xEE);
    ram.write_bytes(pads, before);
    ctx.r4 = dideve::sign_extend(pads);
    osContGetReadData_dideve(ram.rdram(), &ctx);
    EXPECT_EQ(Pads::reads[2], 0);
    // A pad takes 6 bytes: the buttons with the high byte first, stick x, stick y, the error and a
    // byte never written. Full deflection, 1.0f, arrives as 82.
    EXPECT_EQ(ram.read_bytes(pads, 12), (std::vector<uint8_t>{0x10, 0x00, 82, 0, 0, 0xEE, 0x10, 0x01, 82, 0, 0, 0xEE}));
    EXPECT_EQ(ram.read_bytes(pads + 12, 12), std::vector<uint8_t>(12, 0xEE));

    // A pad that stops answering keeps what the game read last.
    Pads::answering[1] = false;
    // This is the high button byte of the second pad. A fresh read would put 0x10 there, so 0x77
    // surviving proves the record was not rewritten.
    ram.write_byte(pads + 6, 0x77);
    osContGetReadData_dideve(ram.rdram(), &ctx);
    EXPECT_EQ(ram.read_byte(pads + 6), 0x77);
}

TEST_F(ConsoleShims, RumbleGoesToThePakChannel) {
    const uint32_t pak = 0x80100100;
    ctx.r4 = dideve::sign_extend(static_cast<uint32_t>(si_queue));
    ctx.r5 = dideve::sign_extend(pak);
    ctx.r6 = 1;
    osMotorInit_dideve(ram.rdram(), &ctx);
    // osMotorStart gets only the pak's address, so the channel has to be kept in the record, in
    // its third word.
    EXPECT_EQ(ram.read_word(pak + 8), 1u);
    ctx.r4 = dideve::sign_extend(pak);
    osMotorStart_dideve(ram.rdram(), &ctx);
    EXPECT_EQ(Pads::rumble_channel, 1);
    EXPECT_TRUE(Pads::rumble_on);
    // r4 still holds the pak's address from the start call; a zero in r5 turns the motor off.
    ctx.r5 = 0;
    __osMotorAccess_dideve(ram.rdram(), &ctx);
    EXPECT_FALSE(Pads::rumble_on);
}

// Each status bit has a clear bit and, above it, a set bit. 0x2A is binary 101010 and sets all
// three, 0x3 asks for both on the first bit and changes nothing, and 0x15 is 010101 and clears all
// three. 0x80 stays set throughout, and each step builds on the status left by the one before.
TEST(DisplayProcessorStatus, BitPairsClearSetOrLeave) {
    osDpSetStatus(0x2A);
    EXPECT_EQ(osDpGetStatus(), 0x87u);
    osDpSetStatus(0x3);
    EXPECT_EQ(osDpGetStatus(), 0x87u);
    osDpSetStatus(0x15);
    EXPECT_EQ(osDpGetStatus(), 0x80u);
}

TEST(DisplaylistEvents, FireOnceAtTheirStageInRegistrationOrder) {
    velmor_test::ConsoleRam ram;
    const int32_t mq = 0x80200000;
    osCreateMesgQueue(ram.rdram(), mq, mq + 0x20, 8);
    // The last argument is the stage: 1 fires when the list is parsed, 2 when it is completed.
    // Message 4 belongs to another list, which is never reported, so it must not appear in any of
    // the results.
    osExQueueDisplaylistEvent(mq, 1, 0x80300000, 1);
    osExQueueDisplaylistEvent(mq, 2, 0x80300000, 1);
    osExQueueDisplaylistEvent(mq, 3, 0x80300000, 2);
    osExQueueDisplaylistEvent(mq, 4, 0x80300100, 1);
    extensions::on_displaylist_submitted(0x80300000);
    extensions::on_displaylist_parsed(0x80300000);
    EXPECT_EQ(take_messages(ram, mq), (std::vector<uint32_t>{1, 2}));
    // Reporting the same stage again finds nothing, because an event is used up when it fires.
    extensions::on_displaylist_parsed(0x80300000);
    EXPECT_TRUE(take_messages(ram, mq).empty());
    extensions::on_displaylist_completed(0x80300000);
    EXPECT_EQ(take_messages(ram, mq), (std::vector<uint32_t>{3}));
}

TEST(GraphicsApiNames, FallBackToTheBuiltInNames) {
    EXPECT_EQ(renderer::get_graphics_api_name(renderer::GraphicsApi::Metal), "Metal");
    // 7 stands for a value outside the known interfaces, which must still give a printable name.
    EXPECT_EQ(renderer::get_graphics_api_name(static_cast<renderer::GraphicsApi>(7)), "[Unknown graphics API]");
}

} // namespace
