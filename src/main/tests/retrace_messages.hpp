// The video interface's retrace messages for a console scenario's frame
// queue, one every two milliseconds, and waits on the frames a test's
// dispatcher counts.
#pragma once

#include <boot/names.hpp>
#include <divederirid/message_queues.hpp>
#include <velmor_test/waits.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace quarn_test {

struct Retraces {
    std::atomic<uint32_t> sent{0};
    std::jthread thread{[this](std::stop_token done) {
        while (!done.stop_requested()) {
            divederirid::enqueue_external_message(static_cast<int32_t>(boot::frame_tick_queue), 0, false, false);
            sent += 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }};

    // True when the given number of retraces passed without a new frame.
    bool pass_without_frames(const std::atomic<uint32_t>& frames, uint32_t count) {
        const uint32_t held = frames.load();
        const uint32_t from = sent.load();
        return velmor_test::wait_until([&] { return sent.load() >= from + count; }) && frames.load() == held;
    }
};

inline bool frames_move(const std::atomic<uint32_t>& frames, uint32_t by) {
    const uint32_t from = frames.load();
    return velmor_test::wait_until([&] { return frames.load() >= from + by; });
}

} // namespace quarn_test
