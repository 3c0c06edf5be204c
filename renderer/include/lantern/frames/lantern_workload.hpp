// Everything recorded for one emulated frame between two full syncs.
#pragma once

#include "lantern/debugger/lantern_debugger_settings.hpp"
#include "lantern/frames/lantern_command_warning.hpp"
#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_draw_data.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/frames/lantern_framebuffer_pair.hpp"
#include "lantern/frames/lantern_framebuffer_storage.hpp"
#include "lantern/frames/lantern_output_buffers.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Lantern {

struct Workload {
    uint64_t submissionFrame = 0; // the frame number: the texture cache's time for this workload
    uint32_t viOriginalRate = 0;  // the game's frame rate for this frame; 0: unknown
    uint64_t workloadId = 0;      // numbered when handed over
    uint64_t presentId = 0;       // the present that must come before this workload is drawn
    bool paused = false;          // a repeat of the previous workload while the game is paused
    DrawData drawData;
    std::vector<FramebufferPair> fbPairs; // the first fbPairCount are in use
    uint32_t fbPairCount = 0;
    uint32_t fbPairSubmitted = 0; // pairs closed by the display-list state
    uint32_t drawCallCount = 0;
    uint32_t gameCallCount = 0;
    uint32_t depthTestIndexCount = 0; // face indices drawn under a vertex depth test
    std::vector<CommandWarning> commandWarnings;
    // The frame's point lights: those of the enabled light presets, then
    // those the matched materials place at their draw calls.
    std::vector<interop::PointLight> pointLights;
    // Changes the CPU made to framebuffers, uploaded while the frame was
    // recorded; the pairs' write operations name them by id.
    FramebufferChangePool fbChangePool;
    FramebufferStorage fbStorage; // framebuffer RAM as it was when each pair was drawn
    // The visible framebuffer size and display aspect ratio of the latest
    // video-interface state; kept when the video interface shows nothing.
    uint32_t fbSize[2] = {};
    float displayAspectRatio = 0.0f;
    uint32_t outputIndexCount = 0;
    float ditherNoiseStrength = 1.0f;
    DebuggerRenderer debuggerRenderer;
    DebuggerCamera debuggerCamera;
    // Built by game-frame matching: world transforms by their group id, and
    // the transforms whose group id is 0 (never matched).
    std::multimap<uint32_t, uint32_t> transformIdMap;
    std::vector<uint32_t> idlessTransforms;
    float texcoordWrapPoint[4] = {}; // u, v, then two zeros
    // GPU buffers of the draw data; slot 1 holds the vertex velocities and
    // slot 3 the texture-coordinate velocities.
    DrawBuffers drawBuffers;
    OutputBuffers outputBuffers;
    bool drawDataUploaded = false; // until the workload is begun again

    Workload() { reset(); }

    void reset();
    // The bytes of the frame's records: its draw data, game calls, pairs and
    // warnings.
    uint64_t recordedBytes() const;
    void begin(uint64_t frame);
    // Reuses the last pair when it is empty (false), otherwise appends one
    // (true); the chosen pair is reset and receives the images.
    bool addFramebufferPair(uint32_t colorAddress, uint8_t colorFmt, uint8_t colorSiz, uint16_t colorWidth,
                            uint32_t depthAddress);
    // Sizes the output buffers for the workload's vertices and depth-tested
    // indices.
    void updateOutputBuffers(RenderWorker* worker);
    // Submits every draw-data list to its draw buffer through the uploader
    // and sizes the output buffers; once per recorded workload, however many
    // output frames draw it.
    void uploadDrawData(RenderWorker* worker, BufferUploader* uploader);
    // Submits GPU tiles [start, end of tiles) to the tile slot through the
    // uploader; all of them when the slot has to grow.
    void uploadGPUTiles(RenderWorker* worker, BufferUploader* uploader, const std::vector<interop::GPUTile>& tiles,
                        uint64_t start);
    // Lets the next RSP, respectively world, pass cover every vertex again.
    void resetRSPOutputBuffers() { outputBuffers.resetUsed(OutputBuffers::ScreenPos, OutputBuffers::ScreenCol); }
    void resetWorldOutputBuffers() { outputBuffers.resetUsed(OutputBuffers::WorldPos, OutputBuffers::WorldVel); }
    uint32_t currentFramebufferPairIndex() const { return fbPairCount == 0 ? 0 : fbPairCount - 1; }
    FramebufferPair& currentFramebufferPair() { return fbPairs[currentFramebufferPairIndex()]; }
};

} // namespace Lantern
