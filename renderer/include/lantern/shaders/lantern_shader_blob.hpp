// Compiled shaders are data: one blob per shader and shader format. A blob
// is picked by the interface's format; a format the build does not carry
// gives no blob (null, size 0).
#pragma once

#include <gpu/render_enums.hpp>

#include <cstdint>

namespace Lantern {

struct ShaderBlob {
    const void* data = nullptr;
    uint64_t size = 0;
};

inline ShaderBlob selectShaderBlob(gpu::RenderShaderFormat format, const void* spirv, uint64_t spirvSize,
                                   const void* metal, uint64_t metalSize) {
    switch (format) {
    case gpu::RenderShaderFormat::SPIRV:
        return {spirv, spirvSize};
    case gpu::RenderShaderFormat::METAL:
        return {metal, metalSize};
    default:
        return {};
    }
}

} // namespace Lantern

// The blob of a shader stem (StemBlobSPIRV, StemBlobMSL and their sizes) for
// a shader format.
#define LANTERN_SHADER_BLOB(format, stem) \
    ::Lantern::selectShaderBlob(format, stem##BlobSPIRV, stem##BlobSPIRV_size, stem##BlobMSL, stem##BlobMSL_size)
