// The renderer's process-wide counters, the phase each renderer thread is
// in, and the switch of the frame copy to console memory. The application's
// diagnostics read them through the C hooks at the end of this file.
#pragma once

#include <atomic>
#include <cstdint>

namespace Lantern {

using Counter = std::atomic<uint64_t>;

// Shader compilation cache.
extern Counter statQueued, statCompiled, statCompileMs, statCompileMsTotal;
// Framebuffer renderer: draws with the ubershader and with a specialised shader.
extern Counter statDrawsUber, statDrawsFast;
// Texture binding.
extern Counter statTextureDraws, statTextureHighest, statTexturesPast256;
// Full sync.
extern Counter statGpuWaitMs, statRamPasses, statRamSkips;
// Texture cache.
extern Counter statTextureSlots, statEvictions, statUploads, statUploadWaitUs;
// Workload queue and render thread.
extern Counter statFrameGpuMs, statFrameWaitMs, statWaitPresentUs, statWorkloadFullUs;
// Present queue.
extern Counter statFirstPresents, statSecondPresents, statViPasses, statViPassUs, statViPassMaxUs, statAcquireUs,
    statPresentUs, statSecondPasses, statSecondPassUs, statPresentPicks, statPresentSkips, statPresentNewer0,
    statPresentNewer1, statPresentNewer2, statPresentHoldUs, statPresentRule, statPictureFirst, statUiSkips;
// Present queue: sizes of the render target, the resolution scale in
// hundredths, the swap chain and the second swap chain.
extern std::atomic<uint32_t> statTargetWidth, statTargetHeight, statScaleHundredths, statChainWidth, statChainHeight,
    statChainImages, statSecondWidth, statSecondHeight, statSecondImages;

// What each renderer thread is doing, as a static text: [0] the thread that
// interprets display lists and presents, [1] the present thread, [2] the
// render thread, [3] the texture upload thread. Null until set.
extern std::atomic<const char*> quarnWatchPhase[4];
// Thread ids beside them, 0 unless a thread stores its id.
extern std::atomic<uint32_t> quarnWatchTid[4];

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
