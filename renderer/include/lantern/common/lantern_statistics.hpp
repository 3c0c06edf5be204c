// The renderer's process-wide counters, the phase each renderer thread is
// in, and the switch of the frame copy to console memory. The application's
// diagnostics read them through the C hooks at the end of this file.
#pragma once

#include <atomic>
#include <cstdint>

namespace Lantern {

using Counter = std::atomic<uint64_t>;

// Every counter of the renderer, written by its threads and read by the
// diagnostics; all start at zero.
struct Statistics {
    // Shader compilation cache.
    Counter queued{0}, compiled{0}, compileMs{0}, compileMsTotal{0};
    // Framebuffer renderer: draws with the ubershader and with a specialised shader.
    Counter drawsUber{0}, drawsFast{0};
    // Texture binding.
    Counter textureDraws{0}, textureHighest{0}, texturesPast256{0};
    // Full sync.
    Counter gpuWaitMs{0}, ramPasses{0}, ramSkips{0};
    // Texture cache.
    Counter textureSlots{0}, evictions{0}, uploads{0}, uploadWaitUs{0};
    // Workload queue and render thread.
    Counter frameGpuMs{0}, frameWaitMs{0}, waitPresentUs{0}, workloadFullUs{0};
    // Present queue.
    Counter firstPresents{0}, secondPresents{0}, viPasses{0}, viPassUs{0}, viPassMaxUs{0}, acquireUs{0}, presentUs{0},
        secondPasses{0}, secondPassUs{0}, presentPicks{0}, presentSkips{0}, presentNewer0{0}, presentNewer1{0},
        presentNewer2{0}, presentHoldUs{0}, presentRule{0}, pictureFirst{0}, uiSkips{0};
    // Present queue: sizes of the render target, the resolution scale in
    // hundredths, the swap chain and the second swap chain.
    std::atomic<uint32_t> targetWidth{0}, targetHeight{0}, scaleHundredths{0}, chainWidth{0}, chainHeight{0},
        chainImages{0}, secondWidth{0}, secondHeight{0}, secondImages{0};
    // What each renderer thread is doing, as a static text: [0] the thread
    // that interprets display lists and presents, [1] the present thread,
    // [2] the render thread, [3] the texture upload thread. Null until set.
    std::atomic<const char*> watchPhase[4] = {};
    // Thread ids beside them, 0 unless a thread stores its id.
    std::atomic<uint32_t> watchTid[4] = {};
};

// The process's one record of them.
Statistics& statistics();

// How often full sync copies the frame to console memory: 0 only when the
// frame needs it, 1 on every frame that has a copy, 2 never. Read from
// "QUARN_RAM_MODE" at program start.
extern std::atomic<int32_t> renderToRAMMode;

// The mode "QUARN_RAM_MODE" selects: "0", "1" or "2" alone, anything else 1.
int32_t renderToRAMModeFrom(const char* value);

} // namespace Lantern

extern "C" {
void quarn_lantern_render_to_ram(int mode);
void quarn_lantern_stats(uint64_t* queued, uint64_t* compiled, uint64_t* compileMs, uint64_t* drawsUber,
                         uint64_t* drawsFast, uint64_t* gpuWaitMs, uint64_t* textureSlots, uint64_t* frameGpuMs,
                         uint64_t* frameWaitMs, uint64_t* ramPasses, uint64_t* ramSkips);
// Fills 25 cumulative counters; the caller takes differences between reads.
void quarn_lantern_watch_read(uint64_t* values);
void quarn_lantern_watch_peaks(uint64_t* viPassMaxUs, uint64_t* textureHighest);
// Fills nine sizes.
void quarn_lantern_watch_sizes(uint32_t* values);
const char* quarn_lantern_watch_phase(int index, int* threadId);
}
