// A replay ring made in the test in place of the renderer's: frames with
// their aspect, ring time, mark and tall flag, and reads served at once or
// when the test says.
#pragma once

#include "../../src/replay/replay_ring.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

struct RingFrame {
    float aspect = 16.0F / 9.0F;
    int ms = 0;
    bool mark = false;
    bool tall = false;
};

struct FakeRing {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<RingFrame> frames;
    bool serve_at_once = true;
    int requested = -1;
    uint8_t* destination = nullptr;
    bool done = false;
    int reads_started = 0;
    int cancels = 0;
    std::atomic<bool> hotkey_held{false};

    void reset(std::vector<RingFrame> new_frames);
    // Delivers the pending request, if any is still wanted.
    void serve();
    // Waits until the export asked for its n-th frame.
    bool wait_for_reads(int count);
};

extern FakeRing fake_ring;

// Each ring frame is one flat colour, blue, green, red, alpha, made from its
// index.
uint8_t ring_red(int frame);
uint8_t ring_green(int frame);
uint8_t ring_blue(int frame);
