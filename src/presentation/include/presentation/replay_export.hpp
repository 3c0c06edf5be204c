// Saves the play being shown as an animated GIF in the "replays" folder,
// on a worker thread that reads the play's frames back from the ring.
#pragma once

#include <presentation/replay.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace quarn::replay {

// The showing state's part: starts an export when one was asked for.
void start_export_when_asked();

struct GifSize {
    int width = 0;
    int height = 0;
};
// At most 480 × 270, from the ring's height and the picture's aspect; both
// sides even.
GifSize gif_size(int ring_height, float aspect);

// The worker's body; its frames are a copy of the showing frame list.
void save_thread(int32_t first, int32_t last, std::vector<FrameInfo> frames);

// True until the running export (if any) has ended; the tests wait on it.
bool export_running();
// At quit: the running export stops without a file, and the caller waits
// for it at most that long; true when none runs any more.
bool stop_export(std::chrono::milliseconds longest);

} // namespace quarn::replay
