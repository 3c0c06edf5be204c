// The renderer's unit of GPU submission: one named command queue with one
// command list and one fence. A thread that records on a worker owns it for
// that time.
#pragma once

#include <gpu/render_interface.hpp>

#include <memory>
#include <string>

namespace Lantern {

struct RenderWorker {
    gpu::RenderDevice* device = nullptr;
    std::string name;
    std::unique_ptr<gpu::RenderCommandQueue> commandQueue;
    std::unique_ptr<gpu::RenderCommandList> commandList;
    std::unique_ptr<gpu::RenderCommandFence> commandFence;

    RenderWorker(gpu::RenderDevice* device, const std::string& name, gpu::RenderCommandListType type);
    ~RenderWorker();

    // Submits the command list, signalling the fence, without waiting. While
    // the app is in the background it first waits until the app is back.
    void execute();
    // Blocks until the last submission signalled the fence.
    void wait();
};

// Records, submits and waits in one step: constructing it begins the
// command list; destroying it ends, submits and waits for it.
struct RenderWorkerExecution {
    RenderWorker* worker;

    explicit RenderWorkerExecution(RenderWorker* worker);
    ~RenderWorkerExecution();
    RenderWorkerExecution(const RenderWorkerExecution&) = delete;
    RenderWorkerExecution& operator=(const RenderWorkerExecution&) = delete;
};

} // namespace Lantern
