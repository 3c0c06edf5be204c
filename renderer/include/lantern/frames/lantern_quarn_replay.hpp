// The replay ring: small copies of the pictures recently presented, for the
// instant-replay screen. The present thread records into it while it builds
// the picture's video-interface pass, shows a recorded frame in place of the
// live picture while the replay screen asks for one, and copies a frame into
// CPU memory when the replay screen's save thread asks for it.
#pragma once

#include "lantern/vi/lantern_vi_renderer.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>

namespace Lantern {

struct RenderWorker;

// Called for every video-interface pass the present thread prepares, with
// its command list recording and no framebuffer bound yet.
void quarnReplayFrame(gpu::RenderDevice* device, gpu::RenderCommandList* list, const gpu::RenderSwapChain* swapChain,
                      const ShaderLibrary* library, const VI* vi, UserConfiguration::Filtering filtering,
                      bool secondActive, VIRenderer::RenderParams& params);
// A recorded frame is to be shown instead of the live picture.
bool quarnReplayShowing();
// Serves the pending read request on the present thread's worker.
void quarnReplayRead(RenderWorker* worker);
// Frees every frame; the present thread calls it before its device goes.
void quarnReplayRelease();

} // namespace Lantern

extern "C" {
int quarn_replay_count();
// 1 and the i-th oldest frame's aspect, time in milliseconds since the
// oldest recording (low 32 bits) and mark; 0 and nothing written when i is
// not a frame held.
int quarn_replay_frame_info(int i, float* aspect, int* ms, int* marked);
// Whether the i-th oldest frame holds both screens; 0 out of range.
int quarn_replay_frame_tall(int i);
// Asks for the i-th oldest frame at the next present: width x height x 4
// bytes, blue, green, red, alpha, rows tightly packed top first. A new
// request replaces one not served yet.
void quarn_replay_read_start(int i, uint8_t* dest);
int quarn_replay_read_done();
// Withdraws the pending request; once it returns, nothing is written into
// the request's destination, which the caller may then free.
void quarn_replay_read_cancel();
}
