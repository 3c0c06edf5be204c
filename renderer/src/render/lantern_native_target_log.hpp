// Diagnostics of write-backs into console format: the first write of each
// format and pixel size in the process, and, when QUARN_FB_WRITE_LOG is
// set, the first three writes of every render target.
#pragma once

#include <gpu/render_interface.hpp>

#include <cstdint>

namespace Lantern {

struct FramebufferWriteDescriptorBufferSet;
struct RenderTarget;
struct ShaderRecord;

struct NativeWriteLogEntry {
    const RenderTarget* target;
    const ShaderRecord* pass;
    uint32_t width;
    uint32_t rows;
    uint32_t rowStart;
    uint32_t rowEnd;
    uint8_t fmt;
    uint8_t siz;
    uint32_t groupsX;
    uint32_t groupsY;
    const gpu::RenderBuffer* readBuffer;
    uint32_t readBufferSize;
    uint32_t readBufferHistory;
    const FramebufferWriteDescriptorBufferSet* writeSet;
};

void logNativeWrite(const NativeWriteLogEntry& entry);

} // namespace Lantern
