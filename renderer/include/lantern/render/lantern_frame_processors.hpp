// The CPU side of drawing a game frame at a moment between it and the
// previous game frame: cameras, world transforms, texture tiles and look-at
// directions of matched workloads are blended by the interpolation weight
// and uploaded over the workload's current ones; unmatched workloads keep
// their current values.
#pragma once

#include "lantern/frames/lantern_game_frame.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_render_worker.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Lantern {

class WorkloadQueue;

struct FrameProcessParams {
    RenderWorker* worker = nullptr;
    WorkloadQueue* queue = nullptr;
    const GameFrame* curFrame = nullptr;
    // Non-null when the previous game frame can be blended with.
    const GameFrame* prevFrame = nullptr;
    float curWeight = 1.0f;  // the moment drawn
    float prevWeight = 1.0f; // the moment drawn before it
};

// A processor's own uploader and the uploads it rebuilds every frame.
class FrameProcessor {
public:
    std::unique_ptr<BufferUploader> uploader;

    // Creates the uploader on the worker's device, replacing any earlier one.
    void setup(RenderWorker* worker);

protected:
    // Whether the workload in slot takes part in interpolation: the previous
    // frame is there and the workload was matched against it.
    static bool interpolates(const FrameProcessParams& params, uint32_t slot);
    void addUpload(const void* data, uint64_t count, uint64_t stride, BufferPair* destination);
    void submitUploads(RenderWorker* worker);

    std::vector<BufferUploader::Upload> uploads;
};

class ProjectionProcessor : public FrameProcessor {
public:
    struct ProcessParams : FrameProcessParams {
        float horizontalAspectFactor = 1.0f;
    };

    void process(const ProcessParams& params);
    void processScene(const ProcessParams& params, const GameScene& scene, uint32_t sceneIndex);
    void upload(const ProcessParams& params);
};

class TransformProcessor : public FrameProcessor {
public:
    using ProcessParams = FrameProcessParams;

    void process(const ProcessParams& params);
    void upload(const ProcessParams& params);
};

class TileProcessor : public FrameProcessor {
public:
    using ProcessParams = FrameProcessParams;

    void process(const ProcessParams& params);
    void upload(const ProcessParams& params);
};

class LookAtProcessor : public FrameProcessor {
public:
    using ProcessParams = FrameProcessParams;

    void process(const ProcessParams& params);
    void upload(const ProcessParams& params);
};

} // namespace Lantern
