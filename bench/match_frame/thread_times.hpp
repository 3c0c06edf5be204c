// The CPU time each of the process's threads has spent, read from the
// kernel's per-thread scheduler statistics and summed by what the threads'
// names say they do, so that a frame's cost can be told apart by part.
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace bench {

struct PartTimes {
    uint64_t game_ns = 0;           // the game's console threads
    uint64_t interpretation_ns = 0; // the graphics thread: display lists
    uint64_t render_ns = 0;         // the renderer's threads: recording, uploads, pipelines
    uint64_t driver_ns = 0;         // the CPU Vulkan driver's: rasterising, shading, presenting
    uint64_t other_ns = 0;          // the rest: the runtime's, the audio microcode's, the benchmark's
};

// The graphics thread is known by its id: the threads the renderer and
// the Vulkan driver start from it carry its name until they name
// themselves, and some never do.
PartTimes part_times(pid_t graphics_thread);

} // namespace bench
