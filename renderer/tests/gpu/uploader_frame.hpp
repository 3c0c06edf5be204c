// One frame of a buffer uploader after its submission: record the transfer
// on the worker, let the uploader's thread finish, execute and wait.
#pragma once

#include <lantern/render/lantern_buffer_uploader.hpp>
#include <lantern/render/lantern_render_worker.hpp>

namespace lantern_test {

inline void executeUploads(Lantern::BufferUploader& uploader, Lantern::RenderWorker& worker) {
    worker.commandList->begin();
    uploader.commandListBeforeBarriers(&worker);
    uploader.commandListCopyResources(&worker);
    uploader.commandListAfterBarriers(&worker);
    worker.commandList->end();
    uploader.wait();
    worker.execute();
    worker.wait();
}

} // namespace lantern_test
