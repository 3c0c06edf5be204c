// DXGI format numbers, as DDS files and the low-mip cache store them, to the
// GPU interface's formats of the same name.
#include "lantern/textures/lantern_replacement_image.hpp"

#include <array>
#include <utility>

namespace Lantern {

// Returns UNKNOWN for a number the table lacks, and both the DDS planner and the low-mip cache
// reader refuse an image on that result. Entries are therefore what decides which formats a
// replacement may have.
gpu::RenderFormat toRenderFormat(uint32_t dxgiFormat) {
    using F = gpu::RenderFormat;
    // The size must equal the number of entries: one entry too many fails to compile, while one
    // too few leaves a zero-filled pair that would match format number 0. The table is narrower
    // than what ddspp decodes: 24, 65, 85, 86, 88 and 115, which its legacy mapping can return,
    // are absent here, so such files decode but are not uploaded.
    static constexpr std::array<std::pair<uint32_t, F>, 73> formats = {{
        {1, F::R32G32B32A32_TYPELESS},
        {2, F::R32G32B32A32_FLOAT},
        {3, F::R32G32B32A32_UINT},
        {4, F::R32G32B32A32_SINT},
        {5, F::R32G32B32_TYPELESS},
        {6, F::R32G32B32_FLOAT},
        {7, F::R32G32B32_UINT},
        {8, F::R32G32B32_SINT},
        {9, F::R16G16B16A16_TYPELESS},
        {10, F::R16G16B16A16_FLOAT},
        {11, F::R16G16B16A16_UNORM},
        {12, F::R16G16B16A16_UINT},
        {13, F::R16G16B16A16_SNORM},
        {14, F::R16G16B16A16_SINT},
        {15, F::R32G32_TYPELESS},
        {16, F::R32G32_FLOAT},
        {17, F::R32G32_UINT},
        {18, F::R32G32_SINT},
        {27, F::R8G8B8A8_TYPELESS},
        {28, F::R8G8B8A8_UNORM},
        {30, F::R8G8B8A8_UINT},
        {31, F::R8G8B8A8_SNORM},
        {32, F::R8G8B8A8_SINT},
        {33, F::R16G16_TYPELESS},
        {34, F::R16G16_FLOAT},
        {35, F::R16G16_UNORM},
        {36, F::R16G16_UINT},
        {37, F::R16G16_SNORM},
        {38, F::R16G16_SINT},
        {39, F::R32_TYPELESS},
        {40, F::D32_FLOAT},
        {41, F::R32_FLOAT},
        {42, F::R32_UINT},
        {43, F::R32_SINT},
        {48, F::R8G8_TYPELESS},
        {49, F::R8G8_UNORM},
        {50, F::R8G8_UINT},
        {51, F::R8G8_SNORM},
        {52, F::R8G8_SINT},
        {53, F::R16_TYPELESS},
        {54, F::R16_FLOAT},
        {55, F::D16_UNORM},
        {56, F::R16_UNORM},
        {57, F::R16_UINT},
        {58, F::R16_SNORM},
        {59, F::R16_SINT},
        {60, F::R8_TYPELESS},
        {61, F::R8_UNORM},
        {62, F::R8_UINT},
        {63, F::R8_SNORM},
        {64, F::R8_SINT},
        {70, F::BC1_TYPELESS},
        {71, F::BC1_UNORM},
        {72, F::BC1_UNORM_SRGB},
        {73, F::BC2_TYPELESS},
        {74, F::BC2_UNORM},
        {75, F::BC2_UNORM_SRGB},
        {76, F::BC3_TYPELESS},
        {77, F::BC3_UNORM},
        {78, F::BC3_UNORM_SRGB},
        {79, F::BC4_TYPELESS},
        {80, F::BC4_UNORM},
        {81, F::BC4_SNORM},
        {82, F::BC5_TYPELESS},
        {83, F::BC5_UNORM},
        {84, F::BC5_SNORM},
        {87, F::B8G8R8A8_UNORM},
        {94, F::BC6H_TYPELESS},
        {95, F::BC6H_UF16},
        {96, F::BC6H_SF16},
        {97, F::BC7_TYPELESS},
        {98, F::BC7_UNORM},
        {99, F::BC7_UNORM_SRGB},
    }};
    // A linear search, so the entries need no particular order. Each number appears once; if one
    // were repeated, the earlier entry would win.
    for (const auto& [number, format] : formats) {
        if (number == dxgiFormat) {
            return format;
        }
    }
    // Reached for gaps inside the range as well, such as 29, not only for numbers past the end.
    return F::UNKNOWN;
}

} // namespace Lantern
