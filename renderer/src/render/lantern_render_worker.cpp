#include "lantern/render/lantern_render_worker.hpp"

#include "lantern/render/lantern_gpu_away.hpp"

namespace Lantern {

namespace {

// A worker has no queue of its own to shut down, so it waits for as long as
// the app stays in the background.
void waitWhileAway() {
    quarnGpuAwayWait(-1, [] { return true; });
}

void submit(RenderWorker* worker) {
    waitWhileAway();
    const gpu::RenderCommandList* lists[] = {worker->commandList.get()};
    worker->commandQueue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, worker->commandFence.get());
}

} // namespace

RenderWorker::RenderWorker(gpu::RenderDevice* device_, const std::string& name_, gpu::RenderCommandListType type)
    : device(device_), name(name_) {
    commandQueue = device->createCommandQueue(type);
    commandList = commandQueue->createCommandList();
    commandFence = device->createCommandFence();
}

RenderWorker::~RenderWorker() {
    commandFence.reset();
    commandList.reset();
    commandQueue.reset();
}

void RenderWorker::execute() { submit(this); }

void RenderWorker::wait() { commandQueue->waitForCommandFence(commandFence.get()); }

RenderWorkerExecution::RenderWorkerExecution(RenderWorker* worker_) : worker(worker_) { worker->commandList->begin(); }

RenderWorkerExecution::~RenderWorkerExecution() {
    worker->commandList->end();
    submit(worker);
    worker->wait();
}

} // namespace Lantern
