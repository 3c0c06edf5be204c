/*
 * Holds the process-wide presentation switches and decides whether a pass may skip redrawing the
 * UI. A switch stays negative until it is first resolved, and a number set through the C functions
 * wins over the environment. The skip decision then weighs the redraw interval, a counter of wakes
 * and the time since the last redraw.
 */
#include "lantern/frames/lantern_presentation_switches.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/frames/lantern_present_queue.hpp"

#include <chrono>
#include <cstdlib>

std::atomic<int32_t> quarn_ds_picture_first{-1};
std::atomic<int32_t> quarn_ds_ui_every{-1};
std::atomic<uint32_t> quarn_ds_ui_wakes{0};
std::atomic<bool (*)()> quarn_ui_pending_hook{nullptr};

extern "C" void quarn_ds_ui_wake() { quarn_ds_ui_wakes.fetch_add(1, std::memory_order_relaxed); }
extern "C" void quarn_lantern_picture_first(int on) { quarn_ds_picture_first = on; }
extern "C" void quarn_lantern_ui_every(int every) { quarn_ds_ui_every = every; }

namespace {

constexpr int64_t uiRedrawAtLeastNs = 249'999'999;

// The value named by the variable, else the lean or the usual default; a
// text that is no number reads as 0.
int32_t resolve(std::atomic<int32_t>& value, const char* variable, int32_t lean, int32_t usual) {
    int32_t current = value.load();
    if (current >= 0) {
        return current;
    }
    int32_t resolved = usual;
    if (const char* text = std::getenv(variable)) {
        resolved = int32_t(std::strtol(text, nullptr, 10));
    } else if (std::getenv("QUARN_LEAN") != nullptr) {
        resolved = lean;
    }
    // The exchange fails if another thread has set the value meanwhile; that value is then kept,
    // hence the fresh load below.
    value.compare_exchange_strong(current, resolved);
    return value.load();
}

} // namespace

namespace Lantern {

int32_t resolvePictureFirst() { return resolve(quarn_ds_picture_first, "QUARN_DS_PICTURE_FIRST", 1, 0); }

int32_t resolveUiEvery() { return resolve(quarn_ds_ui_every, "QUARN_DS_UI_EVERY", 2, 1); }

bool PresentQueue::uiSkip(bool force) {
    const int32_t every = resolveUiEvery();
    // Read once, so that a wake arriving during this call still shows as a difference at the next
    // one.
    const uint32_t wakes = quarn_ds_ui_wakes.load();
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // With every at 2, uiSkipped 0 gives 1 < 2 and skips; the next call gives 2 < 2 and draws. A
    // wake or a gap of a quarter second ends the run of skips early.
    if (every > 1 && !force && secondDrawn && wakes == uiLastWakes && uint32_t(uiSkipped + 1) < uint32_t(every) &&
        now - uiLastTime <= uiRedrawAtLeastNs) {
        uiSkipped++;
        statistics().uiSkips++;
        return true;
    }
    uiSkipped = 0;
    uiLastWakes = wakes;
    uiLastTime = now;
    return false;
}

} // namespace Lantern
