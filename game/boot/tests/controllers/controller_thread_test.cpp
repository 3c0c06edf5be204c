// The controllers on the console threads: the start-up probes the ports,
// then tick by tick the pad-read request and the rumble tick reach the
// controller thread and the rumble-pattern thread, as the system thread
// sends them each retrace. Scripted pads come in through the runtime's
// input callbacks; motor commands go out through its rumble callback.
#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/names.hpp>

#include <divederirid/input.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <velmor_test/waits.hpp>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t tick_queue = 0x80300000;
constexpr uint32_t tick_ring = 0x80300020;
constexpr uint32_t tick_done = 0x80300040;
constexpr uint32_t pattern_0 = 0x80300100;
constexpr uint32_t pattern_4 = 0x80300120;
constexpr uint32_t last_tick = 12;
constexpr uint32_t end_of_script = 0xFFFF;

struct HostPad {
    bool answers = true;
    uint16_t buttons = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct Motor {
    uint32_t tick;
    int port;
    bool on;
    bool operator==(const Motor&) const = default;
};

// What the input callbacks answer, and what the rumble callback saw.
struct Script {
    std::mutex mutex;
    HostPad port_0;
    std::vector<Motor> motors;
    std::atomic<uint32_t> tick{0};
    std::atomic<uint32_t> quiet_yields{0};
};

Script& script() {
    static Script instance;
    return instance;
}

bool get_input(int controller, uint16_t* buttons, float* x, float* y) {
    std::lock_guard lock(script().mutex);
    if (controller == 1)
        return true;
    if (controller != 0 || !script().port_0.answers)
        return false;
    *buttons = script().port_0.buttons;
    *x = script().port_0.x;
    *y = script().port_0.y;
    return true;
}

void set_rumble(int controller, bool on) {
    std::lock_guard lock(script().mutex);
    script().motors.push_back({script().tick, controller, on});
}

// Ports 0 and 1 have standard controllers, port 1 a pak in its slot.
divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller > 1)
        return {0, 0};
    return {1, static_cast<uint32_t>(controller == 1 ? 1 : 0)};
}

int32_t as_priority(uint32_t value) { return static_cast<int32_t>(value); }

// The system thread's part: the start-up, then per tick message the
// pad-read request and the rumble tick, with pattern starts and the final
// pattern at the ticks the script names.
void drive(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, boot::controller_polling) = 1;
    func_80002F98(rdram, ctx);
    cont_init(rdram, ctx);
    func_80002C90(rdram, ctx);
    osCreateMesgQueue(rdram, as_priority(tick_queue), as_priority(tick_ring), 4);
    ctx->r4 = 1;
    ctx->r5 = 0;
    func_80002D68(rdram, ctx);
    ctx->r4 = 2;
    ctx->r5 = 5; // no such pattern
    func_80002D68(rdram, ctx);
    word(rdram, tick_done) = 0;
    for (;;) {
        osRecvMesg(rdram, as_priority(tick_queue), as_priority(boot_test::test_stack_top + 0x20), OS_MESG_BLOCK);
        const uint32_t tick = word(rdram, boot_test::test_stack_top + 0x20);
        if (tick == end_of_script)
            break;
        func_80000450(rdram, ctx);
        func_80002D00(rdram, ctx);
        if (tick == 9) {
            func_80002FA8(rdram, ctx);
            ctx->r4 = 1;
            ctx->r5 = 0;
            func_80002D68(rdram, ctx); // rumble is off now
        }
        word(rdram, tick_done) = tick;
    }
    for (uint32_t thread : {boot::controller_thread_record, boot::rumble_thread_record})
        osDestroyThread(rdram, as_priority(thread));
}

class ControllerThread : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        script().motors.clear();
        script().port_0 = {};
        script().tick = 0;
        script().quiet_yields = 0;
        fakes().yield_waits = true;
        fakes().rumble_paks[1] = true;
        // The controller thread yields only when all its queues are empty; the
        // second yield after a tick was handed out follows a full look at all
        // of them, so everything of that tick is done.
        fakes().on_yield = [](uint8_t* rdram) {
            if (word(rdram, tick_done) == script().tick)
                script().quiet_yields += 1;
        };
        divederirid::input::set_callbacks({nullptr, get_input, set_rumble, device_info});
        // Decoding tables: stick cell i gives 100 + i but the centre means none;
        // D-pad bits j give 200 + j; A maps to 1 and B to 2 on port 0.
        for (uint32_t cell = 0; cell < 49; ++cell)
            half(rdram(), boot::stick_directions + 2 * cell) = static_cast<uint16_t>(cell == 24 ? 24 : 100 + cell);
        for (uint32_t bits = 0; bits < 16; ++bits)
            half(rdram(), boot::dpad_directions + 2 * bits) = static_cast<uint16_t>(200 + bits);
        word(rdram(), boot::button_masks) = 0x8000;
        word(rdram(), boot::button_masks + 4) = 0x4000;
        word(rdram(), boot::builtin_mappings) = 1;
        word(rdram(), boot::builtin_mappings + 4) = 2;
        console.call(func_80000CDC);
        // Pattern 0: on for 2, keep for 1, a zero duration, off ("2") for 1,
        // end. Pattern 4: off for 1, end.
        console.ram().write_bytes(pattern_0, std::vector<uint8_t>{2, 1, 1, 3, 0, 9, 1, 2, 0xFF, 0});
        console.ram().write_bytes(pattern_4, std::vector<uint8_t>{1, 0, 0xFF, 0});
        for (uint32_t pattern = 0; pattern < 5; ++pattern)
            word(rdram(), boot::rumble_patterns + 4 * pattern) = pattern == 4 ? pattern_4 : pattern_0;
    }
    void TearDown() override {
        divederirid::input::set_callbacks({});
        fakes().on_yield = nullptr;
    }

    uint8_t* rdram() { return console.rdram(); }

    // Hands tick `tick` to the driver and waits until the threads are done
    // with it.
    void run_tick(uint32_t tick) {
        script().quiet_yields = 0;
        script().tick = tick;
        divederirid::enqueue_external_message(static_cast<int32_t>(tick_queue), tick, false, true);
        wait_until_handled(tick);
    }

    void wait_until_handled(uint32_t tick) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (script().quiet_yields < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(script().quiet_yields, 2u) << "tick " << tick << " was not handled";
    }

    BootConsole console{{drive}};
};

TEST_F(ControllerThread, ScriptedPadsDecodeTickByTickAndPatternsDriveTheMotors) {
    std::vector<uint32_t> decoded;
    std::vector<uint32_t> latched;
    // The start-up, as tick 0: two controllers, a rumble pak on port 1
    // switched off.
    word(rdram(), tick_done) = end_of_script;
    std::thread driver([&] { console.call_on_console_thread(drive); });
    wait_until_handled(0);
    const HostPad pads[] = {
        {true, 0x8000, 1.0f, 0.0f}, {true, 0x0200, 0.0f, 0.0f}, {false, 0, 0.0f, 0.0f}, {true, 0x4000, 0.0f, 1.0f}};
    for (uint32_t tick = 1; tick <= last_tick; ++tick) {
        {
            std::lock_guard lock(script().mutex);
            script().port_0 = tick <= 4 ? pads[tick - 1] : HostPad{};
        }
        run_tick(tick);
        if (tick <= 4) {
            decoded.push_back(console.call(func_80000B44, {0}));
            latched.push_back(console.call(func_80000A50, {0}));
        }
    }
    divederirid::enqueue_external_message(static_cast<int32_t>(tick_queue), end_of_script, false, true);
    driver.join();

    EXPECT_EQ(byte(rdram(), boot::controller_count), 2u);
    EXPECT_EQ(byte(rdram(), boot::port_flags + 0), 0x01u);
    EXPECT_EQ(byte(rdram(), boot::port_flags + 1), 0x05u) << "a controller with a rumble pak";
    EXPECT_EQ(byte(rdram(), boot::port_flags + 2), 0x00u);
    EXPECT_EQ(word(rdram(), boot::pad_reads), last_tick);

    // A stick at full right is 82 (cell 6, 3); the centre falls to the D-pad
    // (bits 2); a pad that stops answering keeps what was read before; full
    // up is cell (3, 0).
    EXPECT_EQ(decoded, (std::vector<uint32_t>{(1u << 8) | (100 + 6 + 21), 202, 202, (2u << 8) | (100 + 3)}));
    EXPECT_EQ(latched, (std::vector<uint32_t>{0x8000, 0x0200, 0x0200, 0x4000}));

    // Pattern 0 on channel 1: on at ticks 1 and 2, the next duration read at
    // 3, kept at 4, the zero duration passed at 5, the next read at 6, off
    // ("2") at 7 and the end at 8. The final pattern plays on all four
    // channels from tick 10 (off) to its end at 11, but the pattern
    // thread's queue holds four records: after tick 9's tick record the
    // start on channel 3 is dropped. Starts after it and pattern numbers
    // above 4 are ignored.
    std::vector<Motor> expected{{0, 1, false}, {1, 1, true}, {2, 1, true}, {7, 1, false}, {8, 1, false}};
    for (uint32_t tick : {10u, 11u}) {
        for (int port = 0; port < 3; ++port)
            expected.push_back({tick, port, false});
    }
    EXPECT_EQ(script().motors, expected);
    EXPECT_EQ(word(rdram(), boot::rumble_positions + 4 * 1), 0u);
    EXPECT_EQ(word(rdram(), boot::rumble_positions + 4 * 2), 0u);
    EXPECT_EQ(word(rdram(), boot::rumble_enabled), 0u);
    EXPECT_EQ(word(rdram(), boot::rumble_motor_commands + 4 * 1), 0u);
    EXPECT_EQ(byte(rdram(), boot::pak_usable + 1), 0u) << "a motor command ends the pak's usable state";
}

} // namespace
