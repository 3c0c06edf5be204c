/*
 * Carries framebuffer images between console memory and the GPU in the console's pixel layout.
 * copyFromRAM uploads an image and can count the pixels that differ from the one before it.
 * copyToNative writes rows of a render target into the latest such image and records a copy of
 * them into a readback buffer, from which copyToRAM later fetches them. Read and write records are
 * kept in numbered lists that are reused from frame to frame, and resetBufferHistory starts the
 * numbering again. The command list must be open when either of the two recording methods is
 * called.
 */
#include "lantern/render/lantern_native_target.hpp"

#include "lantern_native_target_log.hpp"

#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace Lantern {

namespace {

constexpr uint32_t ChangesCounterSize = 4;
constexpr uint8_t DepthFmt = 5;
// The most bytes an image's buffer holds: a whole number of pixels of
// every size within 32 bits.
constexpr uint64_t MaxImageBytes = std::numeric_limits<uint32_t>::max() & ~3u;

std::unique_ptr<gpu::RenderBuffer> createBuffer(gpu::RenderDevice* device, uint64_t size, gpu::RenderHeapType heap,
                                                gpu::RenderBufferFlags flags = gpu::RenderBufferFlag::NONE) {
    gpu::RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = heap;
    desc.flags = flags;
    return device->createBuffer(desc);
}

// The offset is the image row at which the pass starts and the second pair is the size of the area
// it covers. An upload passes offset 0 and the whole height; a write-back passes its first row and
// its number of rows.
void pushCommon(gpu::RenderCommandList* list, int32_t offsetY, uint32_t width, uint32_t rows, uint8_t fmt, uint8_t siz,
                uint32_t ditherPattern, uint32_t ditherRandomSeed, bool usesHDR) {
    const interop::FbCommonCB constants = {
        {0, offsetY}, {int32_t(width), int32_t(rows)}, fmt, siz, ditherPattern, ditherRandomSeed, usesHDR ? 1u : 0u};
    list->setComputePushConstants(0, &constants);
}

} // namespace

const gpu::RenderBufferFormattedView* NativeTarget::ReadBuffer::view(const NativeTarget& target, uint8_t siz) {
    // Views are made on first use and kept with the buffer. Sizes 0 and 1 share the first slot
    // because both are read as single bytes; size 2 takes the second slot and size 3 the third.
    std::unique_ptr<gpu::RenderBufferFormattedView>& made = views[siz <= 1 ? 0 : std::min<uint8_t>(siz, 3) - 1];
    if (made == nullptr) {
        made = buffer->createBufferFormattedView(target.getBufferFormat(siz));
    }
    return made.get();
}

uint32_t NativeTarget::getNativeSize(uint32_t width, uint32_t height, uint8_t siz) {
    // A pixel takes 4 bits at size 0 and twice as many at each step up. A 320 by 240 image of size
    // 2 has rows of (320 << 2) >> 1 = 640 bytes, 153600 in all. The halving rounds down for each
    // row, so a 4-bit row of 5 pixels counts as 2 bytes.
    return height * ((width << siz) >> 1);
}

gpu::RenderFormat NativeTarget::getBufferFormat(uint8_t siz) const {
    switch (siz) {
    case 0:
    case 1:
        return gpu::RenderFormat::R8_UINT;
    case 2:
        return gpu::RenderFormat::R16_UINT;
    case 3:
        return gpu::RenderFormat::R32_UINT;
    default:
        return gpu::RenderFormat::UNKNOWN;
    }
}

// Replaces the whole record, so its upload buffer, views and descriptor set go with the old
// buffer, and copyFromRAM makes new ones that match the new size. Callers keep the size at or
// below MaxImageBytes, so adding 3 for the rounding can't overflow 32 bits.
void NativeTarget::createReadBuffer(RenderWorker* worker, ReadBuffer& readBuffer, uint32_t size) {
    // The old buffer goes as a record does, its views before the buffer
    // they view; assigning a new record would free the buffer first.
    const ReadBuffer old = std::exchange(readBuffer, ReadBuffer());
    // Whole pixels of every size, as the image may be viewed in any of them.
    size = (size + 3) & ~3u;
    readBuffer.buffer = createBuffer(worker->device, size, gpu::RenderHeapType::DEFAULT,
                                     gpu::RenderBufferFlag::FORMATTED | gpu::RenderBufferFlag::STORAGE |
                                         gpu::RenderBufferFlag::UNORDERED_ACCESS);
    readBuffer.size = size;
    // A number that no earlier buffer of this object had. copyToNative compares it to notice a
    // remade buffer even if the new one or its view lies at the old address.
    readBuffer.generation = ++buffersMade;
}

// Returns how many pixels changed: the shader's count after a comparison, width times height
// without one, and 0 for an image it refuses. A comparison submits the command list and waits for
// it; without one the work is just recorded, and the caller has to submit it.
uint32_t NativeTarget::copyFromRAM(RenderWorker* worker, FramebufferChange& change, uint32_t width, uint32_t height,
                                   uint8_t siz, uint8_t fmt, const uint8_t* bytes, bool noComparison,
                                   const ShaderLibrary* shaderLibrary) {
    // An image without a byte (no rows, or a 4-bit image one pixel wide)
    // holds no pixel that could have changed; no console image is near
    // the largest buffer.
    const uint32_t byteCount = getNativeSize(width, height, siz);
    if (byteCount == 0 || byteCount > MaxImageBytes) {
        return 0;
    }
    gpu::RenderDevice* device = worker->device;
    gpu::RenderCommandList* list = worker->commandList.get();
    // One counter serves all images. It can be shared because each comparison clears it first and
    // reads it back before the call returns.
    if (changesBuffer == nullptr) {
        changesBuffer = createBuffer(device, ChangesCounterSize, gpu::RenderHeapType::DEFAULT,
                                     gpu::RenderBufferFlag::STORAGE | gpu::RenderBufferFlag::UNORDERED_ACCESS);
        changesReadbackBuffer = createBuffer(device, ChangesCounterSize, gpu::RenderHeapType::READBACK);
        clearChangesSet = std::make_unique<FramebufferClearChangesDescriptorSet>(device);
        clearChangesSet->get()->setBuffer(clearChangesSet->gOutputCount, changesBuffer.get(), ChangesCounterSize);
    }

    // The first image has nothing before it to be compared with and so counts as changed
    // throughout, just as when the caller asks for no comparison.
    const bool compare = readBufferHistory > 0 && !noComparison;
    const uint32_t index = readBufferHistory++;
    // The list grows before references into it are taken, since growing may move its records.
    if (readBuffers.size() <= index) {
        readBuffers.resize(index + 1);
    }
    ReadBuffer& readBuffer = readBuffers[index];
    // A buffer that is larger than needed is kept, so records stop being remade once they have
    // reached the size of the images they serve.
    if (readBuffer.buffer == nullptr || readBuffer.size < byteCount) {
        createReadBuffer(worker, readBuffer, byteCount);
    }
    // Made apart from the buffer, as a record first filled by copyToNative has none yet. It takes
    // the record's size rather than this image's, so that a later, larger image that still fits
    // the record fits here too.
    if (readBuffer.uploadBuffer == nullptr) {
        readBuffer.uploadBuffer = createBuffer(device, readBuffer.size, gpu::RenderHeapType::UPLOAD);
    }
    const gpu::RenderBufferFormattedView* readView = readBuffer.view(*this, siz);
    if (readBuffer.readChangesSet == nullptr) {
        readBuffer.readChangesSet = std::make_unique<FramebufferReadChangesDescriptorBufferSet>(device);
    }
    FramebufferReadChangesDescriptorBufferSet& readSet = *readBuffer.readChangesSet;
    // Bound anew in each call, because the record may meanwhile have a new buffer or be viewed in
    // another pixel size.
    readSet.get()->setBuffer(readSet.gNewInput, readBuffer.buffer.get(), readBuffer.size, nullptr, readView);
    readSet.get()->setBuffer(readSet.gOutputCount, changesBuffer.get(), ChangesCounterSize);
    // The set stays with its image when the images take turns as the base
    // of the comparison; without a comparison it names its own image, so
    // that it never names one that this frame may still remake.
    ReadBuffer& compared = compare ? readBuffers[index - 1] : readBuffer;
    readSet.get()->setBuffer(readSet.gCurInput, compared.buffer.get(), compared.size, nullptr,
                             compared.view(*this, siz));

    void* mapped = readBuffer.uploadBuffer->map();
    std::memcpy(mapped, bytes, byteCount);
    readBuffer.uploadBuffer->unmap();

    const gpu::RenderBufferBarrier counterToCompute = {changesBuffer.get(), gpu::RenderBufferAccess::WRITE};
    // The counter still holds the last comparison's result, so a one-group pass clears it. The
    // barrier before it orders the clear after earlier use, and the one after it keeps the
    // counting pass from starting on a value not yet cleared.
    if (compare) {
        list->barriers(gpu::RenderBarrierStage::COMPUTE, &counterToCompute, 1, nullptr, 0);
        list->setPipeline(shaderLibrary->fbChangesClear.pipeline.get());
        list->setComputePipelineLayout(shaderLibrary->fbChangesClear.pipelineLayout.get());
        list->setComputeDescriptorSet(clearChangesSet->get(), 0);
        list->dispatch(1, 1, 1);
        list->barriers(gpu::RenderBarrierStage::COMPUTE, &counterToCompute, 1, nullptr, 0);
    }

    // The image has to be writable for the copy and readable for the pass after it. Without the
    // second barrier the shader could read bytes that the copy hasn't delivered.
    const gpu::RenderBufferBarrier toCopy = {readBuffer.buffer.get(), gpu::RenderBufferAccess::WRITE};
    list->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
    list->copyBufferRegion({readBuffer.buffer.get(), 0}, {readBuffer.uploadBuffer.get(), 0}, byteCount);
    const gpu::RenderBufferBarrier toRead = {readBuffer.buffer.get(), gpu::RenderBufferAccess::READ};
    list->barriers(gpu::RenderBarrierStage::COMPUTE, &toRead, 1, nullptr, 0);

    // Both textures are opened for shader writes here and turned back to readable after the
    // dispatch, for compute as well as graphics work that samples the change.
    const gpu::RenderTextureBarrier changesToGeneral[] = {
        {change.pixelTexture.get(), gpu::RenderTextureLayout::GENERAL},
        {change.booleanTexture.get(), gpu::RenderTextureLayout::GENERAL},
    };
    list->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, changesToGeneral, 2);
    const ShaderRecord& pass = compare ? shaderLibrary->fbReadAnyChanges : shaderLibrary->fbReadAnyFull;
    list->setPipeline(pass.pipeline.get());
    list->setComputePipelineLayout(pass.pipelineLayout.get());
    list->setComputeDescriptorSet(readSet.get(), 0);
    list->setComputeDescriptorSet(change.readSet->get(), 1);
    pushCommon(list, 0, width, height, fmt, siz, 0, 0, shaderLibrary->usesHDR);
    // Divides by eight and rounds up, so that a width of 321 gives 41 groups and the last column
    // is not lost; 320 gives 40.
    list->dispatch((width + 7) / 8, (height + 7) / 8, 1);
    const gpu::RenderTextureBarrier changesToRead[] = {
        {change.pixelTexture.get(), gpu::RenderTextureLayout::SHADER_READ},
        {change.booleanTexture.get(), gpu::RenderTextureLayout::SHADER_READ},
    };
    list->barriers(gpu::RenderBarrierStage::COMPUTE | gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, changesToRead, 2);

    // With no comparison nothing has to be read back, so the list stays open and unsubmitted.
    if (!compare) {
        return width * height;
    }
    const gpu::RenderBufferBarrier counterToCopy = {changesBuffer.get(), gpu::RenderBufferAccess::READ};
    list->barriers(gpu::RenderBarrierStage::COPY, &counterToCopy, 1, nullptr, 0);
    list->copyBufferRegion({changesReadbackBuffer.get(), 0}, {changesBuffer.get(), 0}, ChangesCounterSize);
    // The count is needed on the CPU before returning, so everything recorded so far, including
    // the caller's earlier work, is submitted and waited for. The list is then opened again, as
    // callers go on recording into it.
    list->end();
    worker->execute();
    worker->wait();
    list->begin();
    const gpu::RenderRange range = {0, ChangesCounterSize};
    uint32_t changed = 0;
    std::memcpy(&changed, changesReadbackBuffer->map(0, &range), sizeof(changed));
    changesReadbackBuffer->unmap(0, nullptr);
    return changed;
}

// Records the write-back of rows rowStart up to, but not including, rowEnd. The bytes reach the
// readback buffer once the list has run, so copyToRAM may be called only after the caller has
// submitted the list and waited for it.
void NativeTarget::copyToNative(RenderWorker* worker, RenderTarget* target, uint32_t width, uint32_t rowStart,
                                uint32_t rowEnd, uint8_t siz, uint8_t fmt, uint32_t ditherPattern,
                                uint32_t ditherRandomSeed, const ShaderLibrary* shaderLibrary) {
    // Every call takes the next write buffer, so that the copies into
    // console memory meet theirs in the same order, also those of rows that
    // hold no byte.
    const uint32_t writeIndex = writeBufferHistory++;
    if (writeBuffers.size() <= writeIndex) {
        writeBuffers.resize(writeIndex + 1);
    }
    WriteBuffer& writeBuffer = writeBuffers[writeIndex];
    // Cleared before any early return, so that the matching copyToRAM finds an empty range instead
    // of the rows of an earlier frame.
    writeBuffer.writtenStart = 0;
    writeBuffer.writtenLength = 0;
    const uint64_t rowBytes = (uint64_t(width) << siz) >> 1;
    const uint32_t rows = rowEnd > rowStart ? rowEnd - rowStart : 0;
    // Counted from the top of the image, not from rowStart, since buffers are addressed by
    // whole-image offsets. Rows 100 to 120 of a 320 pixel wide image of size 2 need 640 * 120 =
    // 76800 bytes, though just 12800 of them are written. The 64-bit arithmetic lets the limit
    // check see sizes beyond 32 bits.
    const uint64_t byteCount = rowBytes * rowEnd;
    if (rows == 0 || rowBytes == 0 || byteCount > MaxImageBytes) {
        return;
    }

    gpu::RenderDevice* device = worker->device;
    gpu::RenderCommandList* list = worker->commandList.get();
    // Comes before the descriptor set is built, which takes the resolved texture and its view from
    // the target.
    target->resolveTarget(worker, shaderLibrary);
    if (target->writeDescriptorSet == nullptr) {
        target->writeDescriptorSet = std::make_unique<FramebufferWriteDescriptorTextureSet>(device);
        target->writeDescriptorSet->get()->setTexture(target->writeDescriptorSet->gInput, target->getResolvedTexture(),
                                                      gpu::RenderTextureLayout::SHADER_READ,
                                                      target->getResolvedTextureView());
    }
    // Colour uses one pass whatever the sample count, while depth has a separate one for targets
    // with two or more samples.
    const ShaderRecord* pass = &shaderLibrary->fbWriteColor;
    if (fmt == DepthFmt) {
        pass = target->multisampling.sampleCount >= 2 ? &shaderLibrary->fbWriteDepthMS : &shaderLibrary->fbWriteDepth;
    }

    // A write-back may come before any upload. It then starts the history with an empty record,
    // whose buffer is made below.
    if (readBuffers.empty()) {
        readBuffers.emplace_back();
        readBufferHistory = 1;
    }

    // The history is at least 1 as soon as the list holds a record, and resetBufferHistory never
    // takes it below that, so the index is valid.
    ReadBuffer* latest = &readBuffers[readBufferHistory - 1];
    ReadBuffer* grownFrom = nullptr;
    if (latest->size < byteCount) {
        if (latest->buffer != nullptr) {
            // The old image stays where a submitted command list may read
            // it; the grown image starts as a copy of it.
            const uint32_t newIndex = readBufferHistory++;
            if (readBuffers.size() <= newIndex) {
                readBuffers.resize(newIndex + 1);
            }
            createReadBuffer(worker, readBuffers[newIndex], uint32_t(byteCount));
            // Both pointers are taken after the resize, which may have moved the records and left
            // the earlier pointer dangling.
            grownFrom = &readBuffers[newIndex - 1];
            latest = &readBuffers[newIndex];
        } else {
            // No buffer exists here that a command list could still use, so the record is filled
            // in place and the history doesn't advance.
            createReadBuffer(worker, *latest, uint32_t(byteCount));
        }
    }
    // Fetched after any growth, as a remade record starts without views.
    const gpu::RenderBufferFormattedView* writeView = latest->view(*this, siz);
    if (writeBuffer.readbackBuffer == nullptr || writeBuffer.readbackSize < byteCount) {
        writeBuffer.readbackBuffer = createBuffer(device, byteCount, gpu::RenderHeapType::READBACK);
        writeBuffer.readbackSize = uint32_t(byteCount);
    }
    // The set is reused while it names the same buffer, view and size. The view's address alone
    // would not do, since a new view may be given the address of a freed one; the generation tells
    // them apart.
    if (writeBuffer.writeSet == nullptr || writeBuffer.boundGeneration != latest->generation ||
        writeBuffer.boundView != writeView || writeBuffer.boundSize != byteCount) {
        if (writeBuffer.writeSet != nullptr) {
            // A replaced set is kept for a while, as a command list recorded earlier may still
            // refer to it. Once the queue exceeds MaxRetiredSets, the oldest goes.
            writeBuffer.retiredSets.push_back(std::move(writeBuffer.writeSet));
            if (writeBuffer.retiredSets.size() > WriteBuffer::MaxRetiredSets) {
                writeBuffer.retiredSets.pop_front();
            }
        }
        writeBuffer.writeSet = std::make_unique<FramebufferWriteDescriptorBufferSet>(device);
        writeBuffer.writeSet->get()->setBuffer(writeBuffer.writeSet->gOutput, latest->buffer.get(), byteCount, nullptr,
                                               writeView);
        writeBuffer.boundGeneration = latest->generation;
        writeBuffer.boundView = writeView;
        writeBuffer.boundSize = uint32_t(byteCount);
    }

    // The old image is copied whole, so that rows outside this write keep their contents. It fits,
    // because growth happens just when the old size is below the new one.
    if (grownFrom != nullptr) {
        const gpu::RenderBufferBarrier copyBarriers[] = {
            {grownFrom->buffer.get(), gpu::RenderBufferAccess::READ},
            {latest->buffer.get(), gpu::RenderBufferAccess::WRITE},
        };
        list->barriers(gpu::RenderBarrierStage::COPY, copyBarriers, 2, nullptr, 0);
        list->copyBufferRegion({latest->buffer.get(), 0}, {grownFrom->buffer.get(), 0}, grownFrom->size);
    }
    const gpu::RenderBufferBarrier bufferToCompute = {latest->buffer.get(),
                                                      gpu::RenderBufferAccess::READ | gpu::RenderBufferAccess::WRITE};
    const gpu::RenderTextureBarrier textureToCompute = {target->getResolvedTexture(),
                                                        gpu::RenderTextureLayout::SHADER_READ};
    list->barriers(gpu::RenderBarrierStage::COMPUTE, &bufferToCompute, 1, &textureToCompute, 1);

    const uint32_t groupsX = (width + 7) / 8;
    // Based on the rows to write, not on the image height; rowStart reaches the shader as an
    // offset instead. Twenty rows give (20 + 7) / 8 = 3 groups.
    const uint32_t groupsY = (rows + 7) / 8;
    logNativeWrite({target, pass, width, rows, rowStart, rowEnd, fmt, siz, groupsX, groupsY, latest->buffer.get(),
                    latest->size, readBufferHistory, writeBuffer.writeSet.get()});

    list->setPipeline(pass->pipeline.get());
    list->setComputePipelineLayout(pass->pipelineLayout.get());
    pushCommon(list, int32_t(rowStart), width, rows, fmt, siz, ditherPattern, ditherRandomSeed, shaderLibrary->usesHDR);
    list->setComputeDescriptorSet(writeBuffer.writeSet->get(), 0);
    list->setComputeDescriptorSet(target->writeDescriptorSet->get(), 1);
    list->dispatch(groupsX, groupsY, 1);

    // Makes the copy below wait for the shader's writes.
    const gpu::RenderBufferBarrier toCopy = {latest->buffer.get(), gpu::RenderBufferAccess::READ};
    list->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
    // Tells copyToRAM which bytes are valid. Source and readback buffer use the same offset, and
    // both values fit in 32 bits because the end of the range is at most MaxImageBytes.
    writeBuffer.writtenStart = uint32_t(rowStart * rowBytes);
    writeBuffer.writtenLength = uint32_t(rows * rowBytes);
    list->copyBufferRegion({writeBuffer.readbackBuffer.get(), writeBuffer.writtenStart},
                           {latest->buffer.get(), writeBuffer.writtenStart}, writeBuffer.writtenLength);
}

// Copies the rows so that rowStart lands at the first byte of the destination, and returns the
// number of bytes. It doesn't wait for the GPU. The destination must have room for all the rows
// asked for.
uint32_t NativeTarget::copyToRAM(uint32_t rowStart, uint32_t rowEnd, uint32_t width, uint8_t siz,
                                 uint8_t* destination) {
    // The cursor pairs the first call with the first copyToNative, the second with the second, and
    // so on. It advances even when nothing is copied, as a skipped step would hand later calls the
    // wrong buffer.
    const uint32_t index = writeBufferCursor++;
    if (index >= writeBufferHistory || rowEnd <= rowStart) {
        return 0;
    }
    // Only rows the matching write-back read back are there to copy.
    const WriteBuffer& writeBuffer = writeBuffers[index];
    const uint64_t rowBytes = (uint64_t(width) << siz) >> 1;
    const uint64_t start = rowStart * rowBytes;
    // Cuts the request at the end of what was read back. If rows 100 to 120 of 640 bytes were
    // written, the range is 64000 to 76800; asking for rows 110 to 130 then gives 70400 to 76800,
    // ten rows.
    const uint64_t end = std::min(rowEnd * rowBytes, uint64_t(writeBuffer.writtenStart) + writeBuffer.writtenLength);
    // A request that starts before the written range is refused, as its first rows were not read
    // back. A skipped write has start and length 0 and ends here too, before a readback buffer
    // that may not exist is mapped.
    if (start < writeBuffer.writtenStart || end <= start) {
        return 0;
    }
    const gpu::RenderRange range = {start, end};
    const uint8_t* mapped = static_cast<const uint8_t*>(writeBuffer.readbackBuffer->map(0, &range));
    std::memcpy(destination, mapped + start, end - start);
    writeBuffer.readbackBuffer->unmap(0, nullptr);
    return uint32_t(end - start);
}

// Belongs after the frame's last copyToRAM, since it breaks the pairing of pending writes. Records
// keep their buffers for reuse.
void NativeTarget::resetBufferHistory() {
    // The image last used this frame is the base of the next comparison.
    if (readBufferHistory >= 2) {
        // After three images the third moves to the front and the history becomes 1, so the next
        // upload takes the second record and is compared with the first. Swapping rather than
        // moving keeps the displaced record's buffers.
        std::swap(readBuffers[0], readBuffers[readBufferHistory - 1]);
        readBufferHistory = 1;
    }
    // Count and cursor return to zero together; resetting just one would pair copies with the
    // wrong write buffers.
    writeBufferHistory = 0;
    writeBufferCursor = 0;
}

} // namespace Lantern
