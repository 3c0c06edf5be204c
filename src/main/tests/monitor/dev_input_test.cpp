// Scripted and injected presses reach the console's controller records
// through the runtime's controller shims and the input callback, on the
// schedule of a clock the test moves.
#include "../dev_tools.hpp"

#include <quarn/dev_input.hpp>

#include <divederirid/input.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using quarn::DevInput;
using quarn_test::neighbourhood;

namespace {

// Scratch places in console RAM for what the shims write. They lie far enough apart not to
// overlap: the four pads take 4 * 6 = 24 bytes from 0x100040 on.
constexpr uint32_t pattern_address = dideve::memory::console_base + 0x100000;
constexpr uint32_t status_address = dideve::memory::console_base + 0x100010;
constexpr uint32_t pads_address = dideve::memory::console_base + 0x100040;
// Fills a pad record before a read. As it is not 0, an error byte that the shim leaves alone reads
// as no answer.
constexpr uint8_t untouched = 0xEE;

// Bits of the console's own button word. The pad has no button at 0x0080 and 0x0040, which the
// tests below use for the virtual pads' extra buttons.
constexpr uint16_t A = 0x8000;
constexpr uint16_t B = 0x4000;
constexpr uint16_t START = 0x1000;
constexpr uint16_t CUP = 0x0008;

// One controller record as the game would see it; answered is false when the record's error byte
// is not 0.
struct Pad {
    bool answered;
    uint16_t buttons;
    int8_t x;
    int8_t y;
};

class ScriptedInput : public testing::Test {
protected:
    // The runtime keeps these callbacks outside the fixture, so they are set for each test and
    // cleared after it. The input callback goes through current, which is null until make() has
    // run; a test must therefore call make() before its first read.
    void SetUp() override {
        neighbourhood().reset();
        neighbourhood().ports[0].connected = true;
        divederirid::input::set_callbacks(
            {nullptr,
             [](int port, uint16_t* buttons, float* x, float* y) { return current->get_input(port, buttons, x, y); },
             nullptr,
             [](int) {
                 return divederirid::input::ConnectedDeviceInfo{1, 1};
             }});
        // The shims take their arguments from the MIPS argument registers: r5 and r6 are the
        // second and third, and r4, the message queue, stays 0. Console addresses have their top
        // bit set and so must be sign-extended to fill a 64-bit register.
        dideve_context ctx{};
        ctx.r5 = dideve::sign_extend(pattern_address);
        ctx.r6 = dideve::sign_extend(status_address);
        osContInit_dideve(ram.rdram(), &ctx);
    }
    // The callbacks go first, so that the runtime can no longer reach a DevInput that is about to
    // be destroyed.
    void TearDown() override {
        divederirid::input::set_callbacks({});
        current = nullptr;
    }

    // A second call in one test destroys the DevInput of the first, so references to that one must
    // not be used afterwards. The file watcher is replaced by a function that only notes the path,
    // so no live file is needed.
    DevInput& make(quarn::DevInputSettings settings) {
        input = std::make_unique<DevInput>(std::move(settings), quarn_test::recording_neighbours(), clock,
                                           [this](const std::string& path) { watched.push_back(path); });
        current = input.get();
        return *input;
    }

    // The game's next controller read, as the console records hold it.
    Pad read_pad(int port) {
        // A record is six bytes: the buttons in two, stick x, stick y, the error byte and one of
        // padding. Port index 1 is therefore read from pads_address + 6.
        ram.write_bytes(pads_address + 6 * port, std::vector<uint8_t>(6, untouched));
        dideve_context ctx{};
        ctx.r4 = dideve::sign_extend(pads_address);
        osContGetReadData_dideve(ram.rdram(), &ctx);
        const uint32_t pad = pads_address + 6 * port;
        return {ram.read_byte(pad + 4) == 0, ram.read_half(pad), static_cast<int8_t>(ram.read_byte(pad + 2)),
                static_cast<int8_t>(ram.read_byte(pad + 3))};
    }
    // Drops the answered flag, so it suits only a connected port; on another the buttons may still
    // be the 0xEEEE of the fill.
    uint16_t buttons_at(int port) { return read_pad(port).buttons; }
    // Port 1's read on a thread of its own, as the game's controller thread
    // makes it; `reads` counts those that returned.
    void read_on_thread(quarn_test::ToolThreads& threads, std::atomic<int>& reads) {
        // The thread keeps a reference to reads, so the callers declare the counter outside the
        // block that holds the threads.
        threads.starter()([this, &reads] {
            read_pad(0);
            reads++;
        });
    }

    // Static because the input callback captures nothing and has no other way to the fixture's
    // DevInput.
    static inline DevInput* current = nullptr;
    quarn_test::ManualClock clock;
    velmor_test::ConsoleRam ram;
    std::unique_ptr<DevInput> input;
    std::vector<std::string> watched;
};

TEST_F(ScriptedInput, ScriptPressesButtonsFromTheGameStart) {
    // Parts are split at semicolons and give a time in seconds, the buttons and perhaps a length.
    // START has no length and is held for 0.15 s, A is held from 2.5 s to 3 s, and the P2: prefix
    // sends B to the second port.
    DevInput& dev = make({"2 START;2.5 A 0.5;3 P2:B", std::nullopt});
    testing::internal::CaptureStderr();
    // The script is read at the first controller read, so the capture of its log line has to
    // enclose this call.
    EXPECT_EQ(buttons_at(0), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[input] 3 scripted input event(s)\n"), std::string::npos);

    // Before the game starts nothing is added, whatever the time.
    clock.advance(2050ms);
    EXPECT_EQ(buttons_at(0), 0);
    // This call sets the script's zero. The clock already stands at 2050 ms, so START is due at
    // 4050 ms on it.
    dev.game_started();

    struct Moment {
        std::chrono::milliseconds since_start;
        uint16_t port_1;
        uint16_t port_2_scripted;
    };
    // A press includes its first millisecond and excludes its last: START shows at 2000 and 2149
    // ms and is gone at 2150. The times must ascend, as the clock is advanced by their
    // differences.
    const Moment moments[] = {
        {1999ms, 0, 0}, {2000ms, START, 0}, {2149ms, START, 0}, {2150ms, 0, 0}, {2500ms, A, 0},
        {2999ms, A, 0}, {3000ms, 0, B},     {3149ms, 0, B},     {3150ms, 0, 0},
    };
    auto elapsed = 0ms;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.since_start.count());
        clock.advance(moment.since_start - elapsed);
        elapsed = moment.since_start;
        EXPECT_EQ(buttons_at(0), moment.port_1);
        uint16_t buttons = 0;
        float x = 0;
        float y = 0;
        bool active = false;
        // Port 2 has no controller, so its scripted press cannot be seen in the game's records and
        // is asked for directly.
        dev.scripted_state(1, &buttons, &x, &y, &active);
        EXPECT_EQ(buttons, moment.port_2_scripted);
        EXPECT_EQ(active, moment.port_2_scripted != 0);
        // Port 2 has no controller here: the game gets no answer from it.
        EXPECT_FALSE(read_pad(1).answered);
    }
}

TEST_F(ScriptedInput, StickVirtualPadBitsAndBadParts) {
    neighbourhood().ports[0].buttons = CUP;
    // The log numbers parts from 1 and counts the empty one. Parts 1, 3, 5 and 8 are skipped for a
    // bad time, a missing stick position, a stick without a length and a bad length. That leaves
    // parts 4, 6 and 7: an unknown button name is reported, but its part still counts as an event.
    DevInput& dev = make({"x START;;2 STICK;1 STICK 0.5,-1 2;4 R3+A+STICK 0.5,1;5 R1+B;6 NOPE;7 A soon", std::nullopt});
    testing::internal::CaptureStderr();
    dev.game_started();
    buttons_at(0);
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : {"[input] QUARN_INPUT part 1 skipped: 'x START'", "[input] QUARN_INPUT part 3 skipped",
                             "[input] QUARN_INPUT part 5 skipped", "[input] QUARN_INPUT part 8 skipped",
                             "[input] unknown button 'NOPE'\n", "[input] 3 scripted input event(s)\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(log.find("part 2"), std::string::npos) << "an empty part is passed over";

    // The stick holds from 1 s to 3 s while the controller's buttons pass.
    const divederirid::StickPosition held = divederirid::convert_to_n64_range(0.5f, -1.0f);
    clock.advance(1500ms);
    const Pad stick = read_pad(0);
    EXPECT_EQ(stick.buttons, CUP);
    EXPECT_EQ(stick.x, held.x);
    EXPECT_EQ(stick.y, held.y);
    // At exactly 3 s the two-second hold that began at 1 s is over.
    clock.advance(1500ms);
    EXPECT_EQ(read_pad(0).x, 0);

    // The virtual pads' right shoulder never reaches port 1; the rest does.
    clock.advance(2000ms);
    EXPECT_EQ(buttons_at(0), CUP | B);
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    bool active = false;
    dev.scripted_state(0, &buttons, &x, &y, &active);
    // Asked directly, the script still reports the shoulder's bit, 0x0040; it is taken out only on
    // the way to port 1.
    EXPECT_EQ(buttons, 0x0040 | B);
    EXPECT_TRUE(active);
}

TEST_F(ScriptedInput, RightStickClickKeepsItsButtonsOffPortOneButNotItsStick) {
    neighbourhood().ports[0].buttons = CUP;
    // With neither a script nor a live file, the event added below has no effect on the read.
    DevInput& dev = make({std::nullopt, std::nullopt});
    dev.game_started();
    dev.add_event({0, 1, 0, static_cast<uint16_t>(0x0080 | A), 0.25f, 1.0f, true});
    const divederirid::StickPosition held = divederirid::convert_to_n64_range(0.25f, 1.0f);
    // Scripted events count only where a script or the live file is in use.
    EXPECT_EQ(read_pad(0).x, 0);

    DevInput& live = make({std::nullopt, "commands.txt"});
    live.game_started();
    // The bit 0x0080 keeps all of this event's buttons off port 1, so A is lost with it while the
    // stick passes. The shoulder bit in the test above takes away only itself.
    live.add_event({0, 1, 0, static_cast<uint16_t>(0x0080 | A), 0.25f, 1.0f, true});
    const Pad pad = read_pad(0);
    EXPECT_EQ(pad.buttons, CUP);
    EXPECT_EQ(pad.x, held.x);
    EXPECT_EQ(pad.y, held.y);
}

TEST_F(ScriptedInput, InjectedPressesReplaceEachOtherAndEnd) {
    DevInput& dev = make({std::nullopt, std::nullopt});
    // Injected presses need neither a script nor a started game. Their length is in milliseconds
    // and counts from the call, with the end excluded: B is there at 99 ms and gone at 100.
    dev.inject_press(0, A, 100);
    EXPECT_EQ(buttons_at(0), A);
    dev.inject_press(0, B, 100);
    EXPECT_EQ(buttons_at(0), B);
    clock.advance(99ms);
    EXPECT_EQ(buttons_at(0), B);
    clock.advance(1ms);
    EXPECT_EQ(buttons_at(0), 0);

    // Ports 2-4 get injected presses only while a controller is there.
    dev.inject_press(2, START, 1000);
    EXPECT_FALSE(read_pad(2).answered);
    neighbourhood().ports[2].connected = true;
    EXPECT_EQ(buttons_at(2), START);
    // Ports run from 0 to 3; a press for a port outside them only has to return without harm.
    dev.inject_press(4, START, 1000);
    dev.inject_press(-1, START, 1000);
}

TEST_F(ScriptedInput, PortWithoutControllerGetsNothing) {
    // A is scripted for ten seconds and B injected for one, so both are active throughout. The
    // empty port shows neither, and once it is connected they arrive joined in one button word.
    DevInput& dev = make({"0 A 10", std::nullopt});
    dev.game_started();
    dev.inject_press(0, B, 1000);
    neighbourhood().ports[0].connected = false;
    EXPECT_FALSE(read_pad(0).answered);
    neighbourhood().ports[0].connected = true;
    EXPECT_EQ(buttons_at(0), A | B);
}

TEST_F(ScriptedInput, LiveModeSetsUpAtOnceAndKeepsTheClockAtTheStart) {
    testing::internal::CaptureStderr();
    DevInput& dev = make({"1 A", "/tmp/live.txt"});
    // In live mode this call does the setup ahead of the game's start and sets the clock's zero.
    // A, due at 1 s, therefore comes at 1000 ms although the game starts at 500; counted from the
    // game's start it would come at 1500.
    dev.early();
    EXPECT_EQ(watched, std::vector<std::string>{"/tmp/live.txt"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[input] live input from /tmp/live.txt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[input] 1 scripted input event(s)\n"), std::string::npos) << log;

    // The game starting does not move the live clock's zero.
    clock.advance(500ms);
    dev.game_started();
    clock.advance(500ms);
    EXPECT_EQ(buttons_at(0), A);
    buttons_at(0);
    EXPECT_EQ(watched.size(), 1u) << "the watcher starts once";
}

// A hold lets the game read port 1 a number of times, then stops its thread
// at the next read until the hold is re-armed or released.
TEST_F(ScriptedInput, HoldCountsFramesThenFreezesTheReadingThread) {
    DevInput& dev = make({std::nullopt, "live.txt"});
    // Two reads of port 1 may pass after arming. The read made while a save state is pending is
    // not counted, and the next one freezes.
    dev.set_hold_frames(2);
    dev.arm_hold();
    EXPECT_TRUE(dev.holding());
    EXPECT_TRUE(read_pad(0).answered);
    EXPECT_TRUE(read_pad(0).answered);

    // While a save state is pending the hold neither counts nor freezes.
    neighbourhood().savestate_busy = true;
    EXPECT_TRUE(read_pad(0).answered);
    neighbourhood().savestate_busy = false;

    testing::internal::CaptureStderr();
    std::atomic<int> reads{0};
    {
        quarn_test::ToolThreads threads(clock);
        read_on_thread(threads, reads);
        // Waits until the reading thread sleeps on the clock. Advancing earlier could pass it by
        // and leave it asleep for good.
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        // The thread wakes, finds the hold still spent and goes back to sleep, so a second wait
        // for a sleeper succeeds and the read has not returned.
        clock.advance(1s);
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        EXPECT_EQ(reads, 0) << "frozen";

        dev.arm_hold();
        // The frozen thread notices the new count only when it next wakes, so the clock has to
        // move on by one poll.
        clock.advance(15ms);
        ASSERT_TRUE(threads.wait_finished(1));
        EXPECT_EQ(reads, 1);
    }
    EXPECT_EQ(neighbourhood().take(), std::vector<std::string>{});
    const std::string log = testing::internal::GetCapturedStderr();
    // The message comes once for a freeze, however many times the thread wakes and sleeps again
    // during it.
    EXPECT_EQ(log, "[dev] HOLD: frozen\n");

    dev.release_hold();
    EXPECT_FALSE(dev.holding());
    EXPECT_TRUE(read_pad(0).answered);
}

TEST_F(ScriptedInput, HangStopsTheNextReadForItsTime) {
    DevInput& dev = make({std::nullopt, "live.txt"});
    dev.early();
    // The end is kept as a time on the live clock, whose zero early() has just set, so the hang
    // lasts until 2000 ms.
    dev.hang_for(2);
    testing::internal::CaptureStderr();
    std::atomic<int> reads{0};
    {
        quarn_test::ToolThreads threads(clock);
        read_on_thread(threads, reads);
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        clock.advance(1999ms);
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        EXPECT_EQ(reads, 0);
        // Brings the clock to 2050 ms, past the end of the hang and far enough for the sleeping
        // thread to wake and see it.
        clock.advance(51ms);
        ASSERT_TRUE(threads.wait_finished(1));
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dev] HANG: the game's thread stops at this controller read\n"
                                                      "[dev] HANG over: the game's thread runs again\n");
    EXPECT_EQ(dev.hang_until_ms(), 0) << "a hang is used once";
    EXPECT_TRUE(read_pad(0).answered);
}

TEST_F(ScriptedInput, AHangForGoodLastsUntilItIsTurnedOff) {
    DevInput& dev = make({std::nullopt, "live.txt"});
    // A length of 0 means no end and is stored as -1; 0 in hang_until_ms() means that no hang is
    // set.
    dev.hang_for(0);
    EXPECT_EQ(dev.hang_until_ms(), -1);
    dev.early();
    testing::internal::CaptureStderr();
    std::atomic<int> reads{0};
    {
        quarn_test::ToolThreads threads(clock);
        read_on_thread(threads, reads);
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        clock.advance(24h);
        ASSERT_TRUE(clock.wait_for_sleepers(1));
        EXPECT_EQ(reads, 0);
        // Only clears the hang. The thread finds that out when it next wakes, which the following
        // advance brings about.
        dev.end_hang();
        clock.advance(51ms);
        ASSERT_TRUE(threads.wait_finished(1));
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[dev] HANG: the game's thread stops at this controller read, for good\n"
              "[dev] HANG over: the game's thread runs again\n");
    EXPECT_EQ(dev.hang_until_ms(), 0);
}

} // namespace
