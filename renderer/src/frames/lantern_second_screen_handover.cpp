// The second window's hand-over and the two-screen settings.
#include "lantern/frames/lantern_second_screen.hpp"

#include <chrono>
#include <cstdio>

// Holds the state shared by the code that sets up the second screen and the present thread.
// quarn_ds_set_window changes the window under the mutex and raises the generation;
// PresentQueue::secondUpdate notices the new number, rebuilds its swap chain and reports back
// through quarn_ds_window_taken. The atomics below work without that mutex, so one pass may see
// some settings new and others old.
gpu::RenderWindow quarn_ds_window{};
bool quarn_ds_window_set = false;
int64_t quarn_ds_window_generation = 0;
int64_t quarn_ds_window_taken = 0;
std::mutex quarn_ds_window_mutex;
std::condition_variable quarn_ds_window_changed;

std::atomic<int32_t> quarn_ds_mode{0};
std::atomic<float> quarn_ds_split{0.5f};
std::atomic<int32_t> quarn_ds_second_on_top{1};
std::atomic<float> quarn_ds_first_width{1.0f};
std::atomic<float> quarn_ds_second_width{1.0f};
std::atomic<int32_t> quarn_ds_second_icons{0};
std::atomic<int32_t> quarn_ds_panel_first{0};
std::atomic<QuarnSecondHook*> quarn_ds_second_hook{nullptr};
// Starts set, so the first panel counts as changed.
std::atomic<int32_t> quarn_ds_second_dirty{1};
std::atomic<int32_t> quarn_ds_clip_enabled{0};
std::atomic<int32_t> quarn_ds_clip_show{0};
std::atomic<int32_t> quarn_ds_clip_hold{0};
std::atomic<int32_t> quarn_ds_clip_restart{0};
std::atomic<int32_t> quarn_ds_clip_right{0};

std::atomic<uint32_t> quarn_ds_clip_frames{0};
std::atomic<float> quarn_ds_second_ms{0.0f};
std::atomic<uint64_t> quarn_ds_second_frames{0};
std::atomic<uint64_t> quarn_ds_second_failures{0};

int quarn_ds_set_window(gpu::RenderWindow window) {
    std::unique_lock lock(quarn_ds_window_mutex);
    quarn_ds_window = window;
    quarn_ds_window_set = window.window != nullptr;
    const int64_t generation = ++quarn_ds_window_generation;
    if (quarn_ds_window_set) {
        return 0;
    }
    // The caller destroys the window once this returns; it must learn when
    // the present thread may still be drawing into it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The comparison accepts a later generation too, and the predicate guards against spurious
    // wake-ups. On -1 the present thread has not confirmed letting go.
    if (!quarn_ds_window_changed.wait_until(lock, deadline, [&] { return quarn_ds_window_taken >= generation; })) {
        std::fprintf(stderr, "[ds] second window hand-over timed out\n");
        return -1;
    }
    return 0;
}
