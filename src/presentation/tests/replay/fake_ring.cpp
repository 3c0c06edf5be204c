/*
 * Stands in for the renderer's ring by defining its C functions over one global FakeRing. A read
 * start records the frame and its buffer, and fills the buffer at once or leaves it pending until
 * a test calls serve. The mutex guards everything but the atomic hotkey flag, so a test thread can
 * wait for reads made by another.
 */
#include "fake_ring.hpp"

#include <velmor_test/waits.hpp>

#include <atomic>
#include <cstdint>

FakeRing fake_ring;

// The casts wrap modulo 256: frame 59 gives red 512, stored as 0. Red repeats every 32 frames,
// while green and blue tell 256 frames apart.
uint8_t ring_red(int frame) { return static_cast<uint8_t>(40 + 8 * frame); }
uint8_t ring_green(int frame) { return static_cast<uint8_t>(200 - 5 * frame); }
uint8_t ring_blue(int frame) { return static_cast<uint8_t>(17 * frame); }

void FakeRing::reset(std::vector<RingFrame> new_frames) {
    std::lock_guard lock(mutex);
    frames = std::move(new_frames);
    // A test that wants to serve by hand must clear this after the reset.
    serve_at_once = true;
    requested = -1;
    destination = nullptr;
    done = false;
    reads_started = 0;
    cancels = 0;
}

namespace {

// The caller holds the mutex, which isn't recursive, so locking again here would deadlock.
void deliver(FakeRing& ring) {
    if (ring.destination == nullptr || ring.done)
        return;
    const size_t pixels = static_cast<size_t>(quarn_replay_width) * static_cast<size_t>(quarn_replay_height);
    for (size_t i = 0; i < pixels; ++i) {
        ring.destination[4 * i] = ring_blue(ring.requested);
        ring.destination[4 * i + 1] = ring_green(ring.requested);
        ring.destination[4 * i + 2] = ring_red(ring.requested);
        ring.destination[4 * i + 3] = 255;
    }
    ring.done = true;
}

} // namespace

void FakeRing::serve() {
    std::lock_guard lock(mutex);
    deliver(*this);
}

bool FakeRing::wait_for_reads(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, velmor_test::patient_timeout, [&] { return reads_started >= count; });
}

extern "C" {
int quarn_replay_count() {
    std::lock_guard lock(fake_ring.mutex);
    return static_cast<int>(fake_ring.frames.size());
}

int quarn_replay_frame_info(int i, float* aspect, int* ms, int* marked) {
    std::lock_guard lock(fake_ring.mutex);
    if (i < 0 || static_cast<size_t>(i) >= fake_ring.frames.size())
        return 0;
    const RingFrame& frame = fake_ring.frames[static_cast<size_t>(i)];
    *aspect = frame.aspect;
    *ms = frame.ms;
    *marked = frame.mark ? 1 : 0;
    return 1;
}

int quarn_replay_frame_tall(int i) {
    std::lock_guard lock(fake_ring.mutex);
    return i >= 0 && static_cast<size_t>(i) < fake_ring.frames.size() && fake_ring.frames[static_cast<size_t>(i)].tall;
}

void quarn_replay_read_start(int i, uint8_t* dest) {
    std::lock_guard lock(fake_ring.mutex);
    fake_ring.requested = i;
    fake_ring.destination = dest;
    fake_ring.done = false;
    ++fake_ring.reads_started;
    if (fake_ring.serve_at_once)
        deliver(fake_ring);
    // The count and destination change under one lock, so a woken waiter can serve this very read.
    fake_ring.changed.notify_all();
}

int quarn_replay_read_done() {
    std::lock_guard lock(fake_ring.mutex);
    return fake_ring.done ? 1 : 0;
}

// As the renderer's: once it returns nothing is written into the request's
// destination.
void quarn_replay_read_cancel() {
    std::lock_guard lock(fake_ring.mutex);
    fake_ring.destination = nullptr;
    fake_ring.done = true;
    ++fake_ring.cancels;
}

bool quarn_hotkey_held() { return fake_ring.hotkey_held.load(); }
}
