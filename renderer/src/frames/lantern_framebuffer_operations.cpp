// Carrying out a framebuffer pair's operations on the render side: set-up
// sizes targets and tile copies for the whole workload first, recording then
// writes CPU changes at once and gathers copies and reinterpretations, which
// are drawn in batches with one barrier call per phase.
#include "lantern/frames/lantern_framebuffer_manager.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

// The scratch of one recording thread, kept between calls.
struct OperationScratch {
    FramebufferManager::CommandListCopies copies;
    FramebufferManager::CommandListReinterpretations reinterpretations;
    FramebufferManager::CommandListDiscards discards;
    std::vector<gpu::RenderTextureBarrier> barriers;

    // The vectors keep their capacity, so a thread that records frame after frame soon stops
    // allocating. The raw pointers in them belong to one call, and any left over would be recorded
    // again.
    void clear() {
        copies.regions.clear();
        copies.targets.clear();
        reinterpretations.dispatches.clear();
        discards.textures.clear();
        barriers.clear();
    }
};

// Each thread gets its own instance, so recording threads need no lock. Because the same object
// comes back on every call, the user has to clear it first.
OperationScratch& scratch() {
    thread_local OperationScratch perThread;
    return perThread;
}

// Moves the gathered textures to the colour-write layout and then discards their contents. This
// has to come before the copies are drawn, since a discard afterwards would drop the pixels just
// written.
void recordDiscards(gpu::RenderCommandList* list, OperationScratch& s) {
    if (s.discards.textures.empty()) {
        return;
    }
    // The barrier vector is shared by the phases, so each one empties it before filling it.
    // Otherwise the transitions of the phase before would be sent a second time.
    s.barriers.clear();
    for (gpu::RenderTexture* texture : s.discards.textures) {
        s.barriers.push_back({texture, gpu::RenderTextureLayout::COLOR_WRITE});
    }
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, s.barriers.data(), uint32_t(s.barriers.size()));
    for (gpu::RenderTexture* texture : s.discards.textures) {
        list->discardTexture(texture);
    }
}

// Draws the gathered regions between two barrier calls: the first makes destinations writable and
// sources readable, the second makes the destinations readable for what follows. Nothing is
// recorded without regions, even if targets were gathered.
void recordCopies(gpu::RenderCommandList* list, OperationScratch& s, const ShaderLibrary* library) {
    const auto& regions = s.copies.regions;
    if (regions.empty()) {
        return;
    }
    s.barriers.clear();
    for (const auto& region : regions) {
        s.barriers.push_back({region.destination, gpu::RenderTextureLayout::COLOR_WRITE});
    }
    // Sources are kept in a list apart from the regions, so several regions can read one target
    // without repeating its transition. They are left in the shader-read layout at the end, as the
    // closing barriers cover destinations only.
    for (RenderTarget* target : s.copies.targets) {
        s.barriers.push_back({target->getResolvedTexture(), gpu::RenderTextureLayout::SHADER_READ});
    }
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, s.barriers.data(), uint32_t(s.barriers.size()));

    const ShaderRecord& pass = library->textureCopy;
    list->setPipeline(pass.pipeline.get());
    list->setGraphicsPipelineLayout(pass.pipelineLayout.get());
    // No vertex buffer is bound, so the vertex shader must make the three vertices of each draw
    // from their index alone.
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    gpu::RenderDescriptorSet* bound = nullptr;
    for (const auto& region : regions) {
        list->setFramebuffer(region.framebuffer);
        // The rectangle holds origin and then size. For {16, 8, 64, 32} the viewport covers 64 by
        // 32 pixels from the destination's corner, while the origin 16, 8 goes into the constants
        // as the read offset.
        const float width = region.rect[2];
        const float height = region.rect[3];
        const gpu::RenderViewport viewport = {0.0f, 0.0f, width, height, 0.0f, 1.0f};
        const gpu::RenderRect scissor = {0, 0, int32_t(width), int32_t(height)};
        list->setViewports(&viewport);
        list->setScissors(&scissor);
        // Neighbouring regions with the same descriptor set share one binding. The framebuffer,
        // viewport and constants are set for every region, since those can differ even when the
        // set does not.
        if (region.set != bound) {
            list->setGraphicsDescriptorSet(region.set, 0);
            bound = region.set;
        }
        // The copy pass reads texel p x uvScale + uvScroll for pixel p: the
        // rectangle lands at the copy's origin one texel per pixel.
        const float constants[4] = {region.rect[0], region.rect[1], 1.0f, 1.0f};
        list->setGraphicsPushConstants(0, constants);
        list->drawInstanced(3, 1, 0, 0);
    }

    // The compute stage is named as well as graphics because the reinterpretation dispatches
    // recorded next may read these images.
    s.barriers.clear();
    for (const auto& region : regions) {
        s.barriers.push_back({region.destination, gpu::RenderTextureLayout::SHADER_READ});
    }
    list->barriers(gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE, nullptr, 0, s.barriers.data(),
                   uint32_t(s.barriers.size()));
}

using ReinterpretDispatch = FramebufferManager::CommandListReinterpretDispatch;

// Records dispatches [first, last): their destinations in the general
// layout for the writes, then back to the shader-read layout.
void recordReinterpretationRun(gpu::RenderCommandList* list, OperationScratch& s, const ReinterpretDispatch* first,
                               const ReinterpretDispatch* last) {
    s.barriers.clear();
    for (const ReinterpretDispatch* dispatch = first; dispatch != last; dispatch++) {
        s.barriers.push_back({dispatch->destination, gpu::RenderTextureLayout::GENERAL});
    }
    list->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, s.barriers.data(), uint32_t(s.barriers.size()));
    for (const ReinterpretDispatch* dispatch = first; dispatch != last; dispatch++) {
        list->setComputeDescriptorSet(dispatch->set, 0);
        list->setComputePushConstants(0, &dispatch->constants);
        // The shader works in groups of 8 by 8 pixels, and rounding up covers a partial group at
        // the edge: a width of 320 gives 40 groups, 321 gives 41. The shader has to cope with the
        // pixels beyond the edge.
        list->dispatch((dispatch->constants.width + 7) / 8, (dispatch->constants.height + 7) / 8, 1);
    }
    s.barriers.clear();
    for (const ReinterpretDispatch* dispatch = first; dispatch != last; dispatch++) {
        s.barriers.push_back({dispatch->destination, gpu::RenderTextureLayout::SHADER_READ});
    }
    list->barriers(gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE, nullptr, 0, s.barriers.data(),
                   uint32_t(s.barriers.size()));
}

// Records the gathered dispatches as one run if none depends on another, which costs two barrier
// calls in total, and otherwise one by one with two barrier calls for each.
void recordReinterpretations(gpu::RenderCommandList* list, OperationScratch& s, const ShaderLibrary* library) {
    const auto& dispatches = s.reinterpretations.dispatches;
    if (dispatches.empty()) {
        return;
    }
    const ShaderRecord& pass = library->fbReinterpret;
    list->setPipeline(pass.pipeline.get());
    list->setComputePipelineLayout(pass.pipelineLayout.get());
    // A dispatch reads its source in the shader-read layout: one whose
    // source another dispatch of the batch writes gets a run of its own,
    // and one that would read the image it writes is left out.
    const auto writes = [&](const gpu::RenderTexture* texture) {
        return std::any_of(dispatches.begin(), dispatches.end(),
                           [&](const ReinterpretDispatch& d) { return d.destination == texture; });
    };
    // A dispatch whose source is its own destination also counts as chained, so the single-run
    // path below cannot meet one.
    const bool chained = std::any_of(dispatches.begin(), dispatches.end(),
                                     [&](const ReinterpretDispatch& d) { return writes(d.source); });
    // With A to B and C to D no source is written by the batch, so all destinations can sit in the
    // general layout together. With A to B and B to C, image B would have to be in two layouts at
    // once.
    if (!chained) {
        recordReinterpretationRun(list, s, dispatches.data(), dispatches.data() + dispatches.size());
        return;
    }
    // The runs follow the order of the operations. For A to B and then B to C, the first run ends
    // with B back in the shader-read layout, which is what lets the second read the finished
    // pixels.
    for (const ReinterpretDispatch& dispatch : dispatches) {
        if (dispatch.source != dispatch.destination) {
            recordReinterpretationRun(list, s, &dispatch, &dispatch + 1);
        }
    }
}

} // namespace

FramebufferManager::FramebufferManager() = default;

FramebufferManager::~FramebufferManager() = default;

// Ids are handed out as the largest existing id plus one, so after this they start again from 1.
// Operations made earlier must not be used any more, as their ids could come to mean other copies.
void FramebufferManager::destroyAllTileCopies() { tileCopies.clear(); }

// Prepares every operation before any of them is recorded. Targets that need a resolve are
// gathered in targetsToResolve for the caller, which owns the set; CPU changes need no
// preparation.
void FramebufferManager::setupOperations(RenderWorker* worker, const std::vector<FramebufferOperation>& operations,
                                         hlslpp::float2 resolutionScale, RenderTargetManager& targets,
                                         std::set<RenderTarget*>& targetsToResolve) {
    for (const FramebufferOperation& op : operations) {
        switch (op.type) {
        case FramebufferOperation::Type::TileReinterpretation:
            reinterpretTileSetup(worker, op, resolutionScale, targets.getUsesHDR());
            break;
        case FramebufferOperation::Type::TileCopyTMEM:
            createTileCopySetup(worker, op, resolutionScale, targets, targetsToResolve);
            break;
        case FramebufferOperation::Type::WriteChanges:
            break;
        }
    }
}

// Expects setupOperations to have run over the same operations with the same scale. The loop fills
// the thread's scratch, and the three phases after it turn that into commands.
void FramebufferManager::recordOperations(RenderWorker* worker, const FramebufferChangePool& changes,
                                          const FramebufferStorage& storage, const ShaderLibrary* library,
                                          TextureCache* textureCache,
                                          const std::vector<FramebufferOperation>& operations,
                                          RenderTargetManager& targets, hlslpp::float2 resolutionScale,
                                          uint32_t pairIndex, uint64_t textureCacheFrame) {
    OperationScratch& s = scratch();
    s.clear();
    for (const FramebufferOperation& op : operations) {
        switch (op.type) {
        case FramebufferOperation::Type::TileReinterpretation:
            reinterpretTileRecord(worker, op, textureCache, resolutionScale, textureCacheFrame, library->usesHDR,
                                  s.reinterpretations, s.discards);
            break;
        case FramebufferOperation::Type::TileCopyTMEM:
            createTileCopyRecord(worker, op, storage, targets, resolutionScale, pairIndex, s.copies, s.discards,
                                 library);
            break;
        case FramebufferOperation::Type::WriteChanges:
            // This gets the worker directly and no scratch list, so CPU changes are not batched:
            // they come ahead of all copies of this call, whatever their place in the operation
            // list.
            writeChanges(worker, changes, op, targets, library);
            break;
        }
    }
    gpu::RenderCommandList* list = worker->commandList.get();
    // The order of the three phases matters: discards come before the draws that fill the
    // textures, and copies before the dispatches that may read them.
    recordDiscards(list, s);
    recordCopies(list, s, library);
    recordReinterpretations(list, s, library);
}

void FramebufferManager::performOperations(RenderWorker* worker, const FramebufferChangePool& changes,
                                           const FramebufferStorage& storage, const ShaderLibrary* library,
                                           TextureCache* textureCache,
                                           const std::vector<FramebufferOperation>& operations,
                                           RenderTargetManager& targets, hlslpp::float2 resolutionScale,
                                           uint32_t pairIndex, uint64_t textureCacheFrame,
                                           std::set<RenderTarget*>& targetsToResolve) {
    // State from the previous batch is dropped before set-up, as resetting any later would throw
    // away what set-up has just prepared for recording.
    resetOperations();
    setupOperations(worker, operations, resolutionScale, targets, targetsToResolve);
    recordOperations(worker, changes, storage, library, textureCache, operations, targets, resolutionScale, pairIndex,
                     textureCacheFrame);
}

} // namespace Lantern
