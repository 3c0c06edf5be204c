// Waits for what keys do to a program's window: its picture changes by a
// share of its blocks and then settles, so that the next keys act on the
// page the ones before left.
#pragma once

#include "picture_compare.hpp"
#include "x_keys.hpp"

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <chrono>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

namespace quarn_test {

// The window's picture once it differs from `before` in at least `share` of
// its blocks; an empty picture when it never did within the patient bound,
// or, given the program's `progress`, before the program fell silent for the
// stall limit (for a picture the program's start draws).
inline velmor_test::WindowPixels changed_picture(const velmor_test::WindowCapture& capture,
                                                 const velmor_test::WindowPixels& before, double share,
                                                 std::vector<velmor_test::Progress> progress = {}) {
    velmor_test::Watchdog watchdog(std::move(progress));
    while (watchdog.moving()) {
        velmor_test::WindowPixels now = capture.pixels();
        if (now.width != 0 &&
            compare(now, before.rgb.data(), int(before.width), int(before.height)).differing >= share) {
            return now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// The window's picture once it differs from `before` in at least `share`
// of its blocks and then stays the same over a quarter of a second, but
// for the focus ring's pulse; bounded as changed_picture is.
inline velmor_test::WindowPixels settled_picture(const velmor_test::WindowCapture& capture,
                                                 const velmor_test::WindowPixels& before, double share,
                                                 const std::vector<velmor_test::Progress>& progress = {}) {
    velmor_test::WindowPixels previous = changed_picture(capture, before, share, progress);
    velmor_test::Watchdog watchdog(progress);
    int still = 0;
    while (previous.width != 0 && still < 5 && watchdog.moving()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        velmor_test::WindowPixels now = capture.pixels();
        const bool same =
            now.width != 0 && compare(now, previous.rgb.data(), int(previous.width), int(previous.height)).differing <=
                                  differing_blocks_allowed;
        still = same ? still + 1 : 0;
        previous = std::move(now);
    }
    return still >= 5 ? previous : velmor_test::WindowPixels{};
}

// Keys sent together, after which the window's picture changes by at least
// the given share of its blocks and settles before the next keys go: each
// key acts on the page the one before it left.
struct Phase {
    std::vector<const char*> keys;
    double change = 0.002;
};

// Sends each phase's keys to the window once the one before has settled,
// from the picture `last`, which ends as the last settled picture (empty
// when a phase never showed). Returns the number of phases whose keys went.
inline size_t play_phases(XKeys& keys, const velmor_test::WindowCapture& capture, const std::vector<Phase>& phases,
                          velmor_test::WindowPixels& last) {
    size_t done = 0;
    for (const Phase& phase : phases) {
        if (last.width == 0) {
            break;
        }
        ++done;
        for (const char* key : phase.keys) {
            keys.press_in(capture.window(), key);
        }
        last = settled_picture(capture, last, phase.change);
    }
    return done;
}

} // namespace quarn_test
