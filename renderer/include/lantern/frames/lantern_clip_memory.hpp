// The clip memory: a small ring of recently shown pictures that the second
// screen records and plays back as a looping panel.
#pragma once

#include "lantern/vi/lantern_vi_renderer.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Lantern {

struct ClipSize {
    uint32_t frames = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // The least time between two recorded frames.
    int64_t intervalMs = 0;
};

// The ring's size: smaller, fewer and sparser frames on lean machines.
ClipSize clipSize(bool lean);

// Where the playback panel goes in a width x height second image: a 4:3
// panel in the top-right corner, or a 2:3 panel at the left edge centred
// vertically.
gpu::RenderRect clipPlacement(uint32_t width, uint32_t height, bool right);

// The ring entry shown at playback position play: a full ring plays from
// its oldest frame (the next one written), a partial one from its first.
uint32_t clipShownEntry(uint32_t write, uint32_t count, uint32_t play, uint32_t frames);

struct ClipMemory {
    ClipSize size;
    std::unique_ptr<VIRenderer> clipRenderer;
    std::vector<std::unique_ptr<gpu::RenderTexture>> clipTextures;
    std::vector<std::unique_ptr<gpu::RenderFramebuffer>> clipFramebuffers;
    uint32_t clipWrite = 0;
    uint32_t clipCount = 0;
    uint32_t clipPlay = 0;
    int64_t clipLastCapture = 0;
    int64_t clipLastAdvance = 0;
};

} // namespace Lantern
