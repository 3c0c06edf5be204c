// The GPU copy of a framebuffer in the console's own pixel format. It takes
// the bytes the CPU wrote into console memory, counts on the GPU how many
// pixels differ from the image seen before, converts a render target back
// into console format and reads it back for console memory. Not
// thread-safe: every call records on its caller's worker.
#pragma once

#include "lantern/render/lantern_native_target_sets.hpp"

#include <gpu/render_format.hpp>
#include <gpu/render_interface.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Lantern {

struct FramebufferChange;
struct RenderTarget;
struct RenderWorker;
class ShaderLibrary;

struct NativeTarget {
    // One image of the framebuffer in console format.
    struct ReadBuffer {
        std::unique_ptr<gpu::RenderBuffer> buffer;
        std::unique_ptr<gpu::RenderBuffer> uploadBuffer;
        // One formatted view of the buffer per element size (8, 16 and 32
        // bits), made on first use and kept with the buffer: commands
        // recorded for one pixel size may still use theirs when the same
        // frame reads or writes the image with another.
        std::unique_ptr<gpu::RenderBufferFormattedView> views[3];
        std::unique_ptr<FramebufferReadChangesDescriptorBufferSet> readChangesSet;
        uint32_t size = 0;
        // Which buffer this is, of all the target made: a view's address may
        // come again once its buffer is gone, a generation never does.
        uint64_t generation = 0;

        const gpu::RenderBufferFormattedView* view(const NativeTarget& target, uint8_t siz);
    };

    struct WriteBuffer {
        static constexpr size_t MaxRetiredSets = 8;

        std::unique_ptr<FramebufferWriteDescriptorBufferSet> writeSet;
        uint64_t boundGeneration = 0;
        const gpu::RenderBufferFormattedView* boundView = nullptr;
        uint32_t boundSize = 0;
        // Sets the GPU may still read from a submitted command list.
        std::deque<std::unique_ptr<FramebufferWriteDescriptorBufferSet>> retiredSets;
        std::unique_ptr<gpu::RenderBuffer> readbackBuffer;
        uint32_t readbackSize = 0;
        // The bytes the latest write-back reads back; none when its rows
        // hold no byte.
        uint32_t writtenStart = 0;
        uint32_t writtenLength = 0;
    };

    std::unique_ptr<gpu::RenderBuffer> changesBuffer;
    std::unique_ptr<gpu::RenderBuffer> changesReadbackBuffer;
    std::unique_ptr<FramebufferClearChangesDescriptorSet> clearChangesSet;
    std::vector<ReadBuffer> readBuffers;
    std::vector<WriteBuffer> writeBuffers;
    uint32_t readBufferHistory = 0;
    uint32_t writeBufferHistory = 0;
    uint32_t writeBufferCursor = 0;
    uint64_t buffersMade = 0;

    // The bytes an image of width x height takes in console memory.
    static uint32_t getNativeSize(uint32_t width, uint32_t height, uint8_t siz);
    gpu::RenderFormat getBufferFormat(uint8_t siz) const;
    void createReadBuffer(RenderWorker* worker, ReadBuffer& readBuffer, uint32_t size);
    // Uploads an image from console memory and decodes it into the change's
    // textures. Returns how many pixels differ from the image before it; with
    // no image before it, or when told not to compare, every pixel counts and
    // nothing waits for the GPU.
    uint32_t copyFromRAM(RenderWorker* worker, FramebufferChange& change, uint32_t width, uint32_t height, uint8_t siz,
                         uint8_t fmt, const uint8_t* bytes, bool noComparison, const ShaderLibrary* shaderLibrary);
    // Records converting rows [rowStart, rowEnd) of the target into console
    // format and reading them back into the next write buffer. Rows that
    // hold no byte (none, or a 4-bit image one pixel wide) record nothing
    // but still take their write buffer.
    void copyToNative(RenderWorker* worker, RenderTarget* target, uint32_t width, uint32_t rowStart, uint32_t rowEnd,
                      uint8_t siz, uint8_t fmt, uint32_t ditherPattern, uint32_t ditherRandomSeed,
                      const ShaderLibrary* shaderLibrary);
    // Copies rows [rowStart, rowEnd) of the next write buffer, once its work
    // completed, to destination (which points at row rowStart), as far as
    // its write-back read them back. Returns the bytes copied.
    uint32_t copyToRAM(uint32_t rowStart, uint32_t rowEnd, uint32_t width, uint8_t siz, uint8_t* destination);
    // Starts a frame with the latest image as the base of the next comparison.
    void resetBufferHistory();
};

} // namespace Lantern
