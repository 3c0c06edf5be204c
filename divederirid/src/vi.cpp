// The video interface: the game's calls write the next VI state, and the VI
// thread makes it current at each retrace, latches the registers and sends
// the retrace message.
#include "events_state.hpp"
#include "pacing_state.hpp"

#include <divederirid/console_time.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/native_thread.hpp>

#include <chrono>

using namespace divederirid::events_detail;

namespace {

// The two framebuffers the dummy frames alternate between before the game
// starts.
constexpr uint32_t dummy_framebuffers[2] = {0x807B0000, 0x807D5800};

// Runs with events_mutex held, because it reads next_vi and replaces current_vi. It follows
// next_vi.mode without a check; until the game starts, the retrace loop points it at dummy_mode on
// each pass.
void latch_next_state(divederirid::renderer::ViRegisters& latched) {
    const OSViMode& mode = *next_vi.mode;
    const auto& field = mode.fields[0];
    const bool repeat_line = (next_vi.flags & vi_repeat_line) != 0;
    const bool black = (next_vi.flags & vi_black) != 0;
    latched.status = next_vi.control;
    // Line repeat drops the field's offset here and zeroes y_scale below, so the scan stays on the
    // framebuffer's first line. Without it, framebuffer 0x80200000 and a field origin of 0x280
    // latch 0x00200280.
    latched.origin = osVirtualToPhysical(next_vi.framebuffer) + (repeat_line ? 0 : field.origin);
    latched.width = mode.common.width;
    latched.burst = mode.common.burst;
    latched.vertical_sync = mode.common.vertical_sync;
    latched.horizontal_sync = mode.common.horizontal_sync;
    latched.leap = mode.common.leap;
    latched.x_scale = mode.common.x_scale;
    // Black only zeroes the horizontal window. The sync values stay as the mode gives them, so the
    // timing goes on unchanged.
    latched.horizontal_start = black ? 0 : mode.common.horizontal_start;
    latched.vertical_start = field.vertical_start;
    latched.vertical_burst = field.vertical_burst;
    latched.interrupt_line = field.vertical_interrupt;
    latched.y_scale = repeat_line ? 0 : field.y_scale;
    latched_origin = latched.origin;
    // next_vi is copied, not cleared, so a setting the game does not touch again holds for later
    // retraces.
    current_vi = next_vi;
}

} // namespace

namespace divederirid::events_detail {

// Retraces are paced from the start time and the count, never from the
// previous retrace, so no error accumulates; a late thread skips the
// retraces it missed instead of sending them in a burst. Paced by the game,
// each retrace waits for the console to be idle instead.
void vi_thread_func(uint8_t*) {
    using namespace std::chrono;
    set_native_thread_name("VI Thread");
    set_native_thread_priority(ThreadPriority::Critical);
    // Starting at 1 makes the first retrace after the game starts send the event. The count is
    // then reloaded: 2 sends on every second retrace, and 0 or 1 on each one.
    int64_t retraces_until_event = 1;
    size_t dummy_index = 0;
    // Latched at each retrace; the screen update of the next retrace carries it.
    renderer::ViRegisters latched{};
    while (!exited()) {
        std::unique_lock<std::mutex> idle_console;
        if (pacing_detail::paced_by_game() && is_game_started()) {
            idle_console = pacing_detail::wait_for_idle_console();
            // A lock that is not owned means the wait ended without an idle console, so the thread
            // finishes.
            if (!idle_console.owns_lock()) {
                break;
            }
            total_vis += 1;
        } else {
            const uint64_t rate = 60ull * get_speed_multiplier();
            // Multiplying before dividing keeps the fraction of a period: at rate 60, count 1 is
            // due 16,666 us after the start and count 120 exactly 2 s after it.
            auto next_retrace = get_start() + microseconds(total_vis.load() * 1'000'000 / rate);
            const auto now = steady_clock::now();
            // The count can run ahead of the clock, for instance once the speed multiplier drops.
            // A retrace due two seconds or more from now fires at once, and the count is then
            // rebuilt from the clock.
            if (next_retrace - now >= seconds(2)) {
                next_retrace = now;
            }
            sleep_until(next_retrace);
            // Derived from elapsed time, not incremented: waking 1.05 s after the start at rate 60
            // gives 63 + 1 = 64, whatever the count was before.
            total_vis = static_cast<uint64_t>(time_since_start().count()) * rate / 1'000'000'000 + 1;
        }
        retrace_counted();

        // Read once, so the dummy frame and the events of one retrace agree even if the game
        // starts meanwhile.
        const bool game_started = is_game_started();
        ScreenUpdateAction update{};
        {
            std::lock_guard lock(events_mutex);
            if (!game_started) {
                next_vi.mode = &dummy_mode;
                next_vi.control = dummy_mode.common.control;
                next_vi.framebuffer = dummy_framebuffers[dummy_index];
                graphics_actions.enqueue(DummyWorkloadAction{next_vi.framebuffer});
                dummy_index ^= 1;
            }
            // The update must go out before the new latch. A framebuffer swapped in before retrace
            // N is latched at N and sent at N + 1; the first update carries zeroed registers.
            update.registers = latched;
            graphics_actions.enqueue(update);
            latch_next_state(latched);
            if (game_started) {
                if (--retraces_until_event <= 0) {
                    // Posted after the latch, so it uses the queue and message that just became
                    // current.
                    post_event({current_vi.event_mq, current_vi.event_msg}, false);
                    retraces_until_event = current_vi.retrace_count;
                }
                post_event(ai_event, false);
            }
        }
        // Released before the callback, which therefore runs with neither this lock nor
        // events_mutex held.
        if (idle_console.owns_lock()) {
            idle_console.unlock();
        }
        if (event_callbacks.vi_callback != nullptr) {
            event_callbacks.vi_callback();
        }
    }
}

} // namespace divederirid::events_detail

// The running countdown is left alone: a new retrace_count applies only after the next event has
// been sent.
void osViSetEvent(uint8_t*, int32_t mq, uint32_t msg, uint32_t retrace_count) {
    std::lock_guard lock(events_mutex);
    next_vi.event_mq = mq;
    next_vi.event_msg = msg;
    next_vi.retrace_count = retrace_count;
}

void osViSetMode(uint8_t* rdram, uint32_t mode) {
    std::lock_guard lock(events_mutex);
    // Keeps a pointer into console RAM, not a copy, so later writes to that mode record show up in
    // the following latches.
    next_vi.mode = reinterpret_cast<const OSViMode*>(rdram + dideve::memory::host_offset(mode));
    // Replaces the whole control word, which drops what osViSetSpecialFeatures changed earlier.
    next_vi.control = next_vi.mode->common.control;
}

void osViSwapBuffer(uint8_t*, uint32_t framebuffer) {
    std::lock_guard lock(events_mutex);
    next_vi.framebuffer = framebuffer;
}

void osViBlack(bool black) {
    std::lock_guard lock(events_mutex);
    next_vi.flags = black ? next_vi.flags | vi_black : next_vi.flags & ~vi_black;
}

void osViRepeatLine(bool repeat) {
    std::lock_guard lock(events_mutex);
    next_vi.flags = repeat ? next_vi.flags | vi_repeat_line : next_vi.flags & ~vi_repeat_line;
}

// Bits come in pairs, the lower one switching a feature on and the higher one off; with both
// given, the later test wins. For example, 0x12 clears 0x8, sets 0x10 and leaves 0x4 as it was.
void osViSetSpecialFeatures(uint32_t features) {
    std::lock_guard lock(events_mutex);
    uint32_t& control = next_vi.control;
    if (features & 0x01) {
        control |= 0x8;
    }
    if (features & 0x02) {
        control &= ~0x8u;
    }
    if (features & 0x04) {
        control |= 0x4;
    }
    if (features & 0x08) {
        control &= ~0x4u;
    }
    if (features & 0x10) {
        control |= 0x10;
    }
    if (features & 0x20) {
        control &= ~0x10u;
    }
    if (features & 0x40) {
        control = (control & ~0x300u) | 0x10000;
    }
    if (features & 0x80) {
        // The 0x40 case wiped the 0x300 bits, so they are fetched from the mode again: control
        // 0x311E becomes 0x1301E with 0x40 and returns to 0x311E with 0x80.
        control = (control & ~0x10000u) | (next_vi.mode->common.control & 0x300);
    }
}

// Lags behind osViSwapBuffer until the next retrace latches the new address.
uint32_t osViGetCurrentFramebuffer() {
    std::lock_guard lock(events_mutex);
    return current_vi.framebuffer;
}

uint32_t osViGetNextFramebuffer() {
    std::lock_guard lock(events_mutex);
    return next_vi.framebuffer;
}

uint32_t osVirtualToPhysical(uint32_t address) {
    // Both direct-mapped segments lead to the same memory: 0x80200000 and 0xA0200000 each give
    // 0x00200000. Other addresses, such as ones already physical, pass through.
    if (address >= 0x80000000u && address <= 0xBFFFFFFFu) {
        return address & 0x1FFFFFFF;
    }
    return address;
}

uint32_t divederirid::renderer::get_vi_origin_now() { return latched_origin.load(); }
