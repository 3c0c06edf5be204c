#pragma once

#include <cstdint>
#include <vector>

// Rewrites of SPIR-V binaries for devices without descriptor indexing. Both
// walk the instruction stream; a word count of 0 or an instruction running
// past the end abandons the rewrite and keeps the input.

namespace gpu {

// Drops the non-uniform capabilities, the descriptor-indexing extension and
// the NonUniform decorations; everything else stays.
std::vector<uint32_t> withoutDescriptorIndexing(const uint32_t* words, uint64_t byteSize);

// Shortens arrays of exactly 8192 1D or 2D images to the device's sizes,
// adding at most one length constant per dimension.
std::vector<uint32_t> withShortTextureArrays(const std::vector<uint32_t>& words, uint32_t textureArraySize2D,
                                             uint32_t textureArraySizeTMEM);

} // namespace gpu
