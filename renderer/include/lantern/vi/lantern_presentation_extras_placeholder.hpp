// Stands in for the two values the presentation extras set every frame for
// the video-interface pass until those extras land: no edge trim and the
// tall view off. Both are read on the present thread while the extras write
// them on the UI thread, hence atomics.
#pragma once

#include <atomic>
#include <cstdint>

// Widens the shown picture by this many 1/1024 of the target width on each
// side.
extern std::atomic<int32_t> quarn_edge_trim_px;
// Non-zero while the tall (portrait) view splits the picture at its middle.
extern std::atomic<float> quarn_tall_aspect_on;
