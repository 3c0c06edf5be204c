// The upload of a DDS image: where each mip level lies in the file and in
// the upload buffer. Planning checks the header and that every level lies
// within the file, so that filling the buffer reads only the file's bytes.
#pragma once

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Lantern {

struct DDSLevel {
    // Buffer layout: rows rowPitch bytes apart from start.
    uint64_t start = 0;
    uint64_t rowBytes = 0;
    uint64_t rowPitch = 0;
    uint64_t rows = 0;
    // Texels of a buffer row, as the copy counts them.
    uint32_t rowWidth = 0;
    // File layout: sourceRows rows of rowBytes bytes from sourceOffset. The
    // image padded to whole blocks can have a block row more than the file
    // stores; those rows stay zero.
    uint64_t sourceOffset = 0;
    uint64_t sourceRows = 0;
};

struct DDSUpload {
    gpu::RenderFormat format = gpu::RenderFormat::UNKNOWN;
    gpu::RenderTextureDimension dimension = gpu::RenderTextureDimension::UNKNOWN;
    // Padded up to whole blocks.
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t mipmaps = 0;
    uint64_t bufferSize = 0;
    std::vector<DDSLevel> levels;
};

// None for a header that does not decode, a format the GPU interface lacks,
// a cube map, levels that run past the file, or an upload above the limit.
std::optional<DDSUpload> planDDSUpload(const uint8_t* bytes, uint64_t byteCount);
// Writes the whole buffer of bufferSize bytes.
void fillDDSUpload(const DDSUpload& upload, const uint8_t* bytes, uint8_t* destination);

} // namespace Lantern
