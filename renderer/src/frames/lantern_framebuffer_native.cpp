/*
 * Moves framebuffer pixels between console memory, the native target and render targets. On the
 * way in, RAM bytes pass through nativeBytes into nativeTarget, which fills a change taken from
 * the pool; the storage variant looks its bytes up and then takes the same path. On the way out,
 * copyRenderTargetToNative has to run before copyNativeToRAM, because the second reads back what
 * the first left in nativeTarget.
 */
#include "lantern/frames/lantern_framebuffer.hpp"

#include "lantern/shaders/lantern_shader_library.hpp"

#include <vector>

namespace Lantern {

// The unnamed parameter is the start row: it is ignored because src already begins at the first
// row to convert. nativeBytes is a member that the next call overwrites, so two calls on one
// framebuffer must not overlap.
uint32_t Framebuffer::copyRAMToNativeAndChanges(RenderWorker* worker, FramebufferChange& change,
                                                const ConsoleRange& src, uint32_t, uint32_t rowCount, uint8_t fmt,
                                                bool invalidateTargets, const ShaderLibrary* shaderLibrary) {
    copyRAMToNativeBytes(src, rowCount);
    return nativeTarget.copyFromRAM(worker, change, width, rowCount, siz, fmt, nativeBytes.data(), invalidateTargets,
                                    shaderLibrary);
}

FramebufferChange* Framebuffer::readChangeFromBytes(RenderWorker* worker, FramebufferChangePool& pool, Type type,
                                                    uint8_t fmt, const ConsoleRange& bytes, uint32_t rowStart,
                                                    uint32_t rowCount, const ShaderLibrary* shaderLibrary) {
    // Testing the size before pool.use keeps an empty rectangle from taking a change out of the
    // pool.
    if (NativeTarget::getNativeSize(width, rowCount, siz) == 0) {
        return nullptr;
    }
    const FramebufferChange::Type changeType =
        type == Type::Depth ? FramebufferChange::Type::Depth : FramebufferChange::Type::Color;
    FramebufferChange* change = pool.use(worker, changeType, width, rowCount, shaderLibrary->usesHDR);
    if (copyRAMToNativeAndChanges(worker, *change, bytes, rowStart, rowCount, fmt, true, shaderLibrary) == 0) {
        return nullptr;
    }
    return change;
}

FramebufferChange* Framebuffer::readChangeFromStorage(RenderWorker* worker, const FramebufferStorage& storage,
                                                      FramebufferChangePool& pool, Type type, uint8_t fmt,
                                                      uint32_t pairIndex, uint32_t rowStart, uint32_t rowCount,
                                                      const ShaderLibrary* shaderLibrary) {
    // The lookup needs an exact address match, so the bytes must have been stored under the same
    // start row. With 640 bytes a row, row 10 is looked up at addressStart + 6400.
    const FramebufferStorage::Handle* handle = storage.get(pairIndex, addressStart + rowStart * imageRowBytes(width));
    if (handle == nullptr) {
        return nullptr;
    }
    return readChangeFromBytes(worker, pool, type, fmt, storage.consoleRange(*handle), rowStart, rowCount,
                               shaderLibrary);
}

void Framebuffer::copyRenderTargetToNative(RenderWorker* worker, RenderTarget* target, uint32_t rowWidth,
                                           uint32_t rowStart, uint32_t rowEnd, uint8_t fmt, uint32_t ditherRandomSeed,
                                           const ShaderLibrary* shaderLibrary) {
    nativeTarget.copyToNative(worker, target, rowWidth, rowStart, rowEnd, siz, fmt, bestDitherPattern(),
                              ditherRandomSeed, shaderLibrary);
}

void Framebuffer::copyNativeToRAM(uint8_t* rdram, uint64_t rdramSize, uint32_t rowWidth, uint32_t rowStart,
                                  uint32_t rowEnd) {
    // The rows arrive in console byte order and are placed word by word.
    thread_local std::vector<uint8_t> written;
    // An empty or reversed row range gives size 0 instead of letting the unsigned subtraction wrap
    // to a huge allocation.
    written.resize(rowEnd > rowStart ? size_t(imageRowBytes(rowWidth)) * (rowEnd - rowStart) : 0);
    const uint32_t copied = nativeTarget.copyToRAM(rowStart, rowEnd, rowWidth, siz, written.data());
    copyNativeBytesToRAM(rdram, rdramSize, written.data(), rowWidth, rowStart, copied);
}

} // namespace Lantern
