#include "gpu/d3d12/d3d12_format.hpp"

#include <array>

namespace gpu {

namespace {

// DXGI numbers in RenderFormat order. RenderFormat keeps no sRGB variant of
// the 8-bit RGBA formats, so that family skips DXGI's sRGB number.
constexpr std::array<uint8_t, 75> dxgiFormats = {
    0,                                  // UNKNOWN
    1,  2,  3,  4,                      // R32G32B32A32
    5,  6,  7,  8,                      // R32G32B32
    9,  10, 11, 12, 13, 14,             // R16G16B16A16
    15, 16, 17, 18,                     // R32G32
    27, 28, 30, 31, 32,                 // R8G8B8A8
    87,                                 // B8G8R8A8_UNORM
    33, 34, 35, 36, 37, 38,             // R16G16
    39, 40,                             // R32_TYPELESS, D32_FLOAT
    19,                                 // R32G8X24_TYPELESS
    41, 42, 43,                         // R32
    48, 49, 50, 51, 52,                 // R8G8
    53, 54, 55, 56, 57, 58, 59,         // R16, D16_UNORM
    60, 61, 62, 63, 64,                 // R8
    70, 71, 72, 73, 74, 75, 76, 77, 78, // BC1, BC2, BC3
    79, 80, 81, 82, 83, 84,             // BC4, BC5
    94, 95, 96, 97, 98, 99,             // BC6H, BC7
};

constexpr uint32_t dxgiD32Float = 40;
constexpr uint32_t dxgiR32Float = 41;
constexpr uint32_t dxgiR32G8X24Typeless = 19;
constexpr uint32_t dxgiD32FloatS8X24Uint = 20;
constexpr uint32_t dxgiR32FloatX8X24Typeless = 21;

} // namespace

uint32_t toDxgiFormat(RenderFormat format) {
    const auto index = static_cast<uint32_t>(format);
    return index < dxgiFormats.size() ? dxgiFormats[index] : invalidDxgiFormat;
}

uint32_t toShaderViewDxgiFormat(RenderFormat format) {
    const uint32_t dxgiFormat = toDxgiFormat(format);
    if (dxgiFormat == dxgiD32Float) {
        return dxgiR32Float;
    }
    if (dxgiFormat == dxgiR32G8X24Typeless) {
        return dxgiR32FloatX8X24Typeless;
    }
    return dxgiFormat;
}

uint32_t toDepthViewDxgiFormat(RenderFormat format) {
    const uint32_t dxgiFormat = toDxgiFormat(format);
    return dxgiFormat == dxgiR32G8X24Typeless ? dxgiD32FloatS8X24Uint : dxgiFormat;
}

uint32_t toD3D12HeapType(RenderHeapType heapType) {
    // D3D12_HEAP_TYPE: DEFAULT 1, UPLOAD 2, READBACK 3, GPU_UPLOAD 5.
    switch (heapType) {
    case RenderHeapType::UPLOAD:
        return 2;
    case RenderHeapType::READBACK:
        return 3;
    case RenderHeapType::GPU_UPLOAD:
        return 5;
    default:
        return 1;
    }
}

} // namespace gpu
