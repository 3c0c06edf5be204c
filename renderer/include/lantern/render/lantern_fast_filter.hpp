// The process-wide switch that selects a cheaper texture-filtering path in
// the raster shaders. The render thread reads it once per frame; the
// application's live-command watcher changes it through the C hook.
#pragma once

#include <atomic>
#include <cstdint>

namespace Lantern {

// −1 until first read from the environment.
extern std::atomic<int32_t> fastFilterMode;

// 1 or 2 for a fast path, 0 for none. On first use the mode comes from
// "QUARN_FAST_FILTER" (its integer value) or, without it, from
// "QUARN_LEAN" (present: 1).
int fastFilterModeNow();

} // namespace Lantern

extern "C" {
// A negative mode makes the next read take the environment again.
void quarn_lantern_fast_filter(int mode);
}
