// Replacement images on their way to the GPU: PNG decoded to 8-bit RGBA,
// DDS copied as stored with all its mip levels. Each reader makes the
// texture, fills an upload buffer laid out for GPU copies (rows 256 bytes
// apart, levels on 512-byte boundaries) and records the copies on the
// caller's command list; the buffer lands in the caller's slot and must live
// until that list has run. Sizes are checked against the file, dimensions
// are capped and huge uploads are refused.
#pragma once

#include "lantern/textures/lantern_texture.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Lantern {

inline constexpr uint32_t ReplacementMaxDimension = 16384;
// No replacement image comes near this; a file that asks for more is damaged.
inline constexpr uint64_t ReplacementMaxUploadBytes = uint64_t(1) << 30;

// The render format of a DXGI format number; UNKNOWN for numbers the GPU
// interface has no format for, and for R8G8B8A8_UNORM_SRGB.
gpu::RenderFormat toRenderFormat(uint32_t dxgiFormat);

// Where upload buffers come from: a pool under its mutex, or the device.
struct UploadSource {
    gpu::RenderDevice* device = nullptr;
    gpu::RenderPool* pool = nullptr;
    std::mutex* poolMutex = nullptr;

    std::unique_ptr<gpu::RenderBuffer> createUploadBuffer(uint64_t size) const;
};

// A PNG or DDS file; null for any other file and for one that fails to
// decode or is refused.
std::unique_ptr<Texture> loadTextureFromBytes(const UploadSource& source, gpu::RenderCommandList* commandList,
                                              const std::vector<uint8_t>& fileBytes,
                                              std::unique_ptr<gpu::RenderBuffer>& uploadBuffer);
// Pixels are height rows of rowPitch bytes. False, with nothing recorded,
// when the pixels are fewer than that or the size is out of range.
bool setRGBA32(Texture* texture, const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* pixels,
               uint64_t byteCount, uint32_t width, uint32_t height, uint32_t rowPitch,
               std::unique_ptr<gpu::RenderBuffer>& uploadBuffer);
bool setDDS(Texture* texture, const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* bytes,
            uint64_t byteCount, std::unique_ptr<gpu::RenderBuffer>& uploadBuffer);

// Rounds up to a multiple of a power of two.
constexpr uint64_t alignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

} // namespace Lantern
