/*
 * Checks the backend's translations from the renderer's own enum numbers to the DXGI and D3D12
 * ones, without creating a device. The run table feeds the test that walks the format numbers from
 * zero upwards, while the other tests keep small local tables. Expected values come from the
 * system headers and are compared as plain uint32_t, because the conversion functions return raw
 * numbers.
 */
#include "gpu/d3d12/d3d12_format.hpp"

#include <windows.h>

#include <d3d12.h>
#include <dxgiformat.h>

#include <gtest/gtest.h>

namespace {

using gpu::RenderFormat;

// A stretch of consecutive RenderFormat numbers: expected[i] belongs to the number first + i, so
// the order of the list matters. count repeats the length of expected, which makes a dropped or
// doubled entry fail instead of shifting the rows after it.
struct FormatRun {
    RenderFormat first;
    int count;
    std::vector<DXGI_FORMAT> expected;
};

// Each row of the table, written with the system header's names so that a
// slip of one number in the backend's table shows.
const std::vector<FormatRun>& formatRuns() {
    // Each run has to start where the one before it ends. The numeric rows show the chain: 31 + 6
    // = 37, 37 + 5 = 42, 42 + 7 = 49, 49 + 5 = 54, 54 + 15 = 69, and 69 + 6 = 75 is the first
    // number past the table.
    static const std::vector<FormatRun> runs = {
        {RenderFormat::UNKNOWN,
         19,
         {DXGI_FORMAT_UNKNOWN, DXGI_FORMAT_R32G32B32A32_TYPELESS, DXGI_FORMAT_R32G32B32A32_FLOAT,
          DXGI_FORMAT_R32G32B32A32_UINT, DXGI_FORMAT_R32G32B32A32_SINT, DXGI_FORMAT_R32G32B32_TYPELESS,
          DXGI_FORMAT_R32G32B32_FLOAT, DXGI_FORMAT_R32G32B32_UINT, DXGI_FORMAT_R32G32B32_SINT,
          DXGI_FORMAT_R16G16B16A16_TYPELESS, DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_R16G16B16A16_UNORM,
          DXGI_FORMAT_R16G16B16A16_UINT, DXGI_FORMAT_R16G16B16A16_SNORM, DXGI_FORMAT_R16G16B16A16_SINT,
          DXGI_FORMAT_R32G32_TYPELESS, DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32_UINT, DXGI_FORMAT_R32G32_SINT}},
        {RenderFormat::R8G8B8A8_TYPELESS,
         5,
         {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_UINT,
          DXGI_FORMAT_R8G8B8A8_SNORM, DXGI_FORMAT_R8G8B8A8_SINT}},
        {RenderFormat::B8G8R8A8_UNORM, 1, {DXGI_FORMAT_B8G8R8A8_UNORM}},
        {RenderFormat::R16G16_TYPELESS,
         6,
         {DXGI_FORMAT_R16G16_TYPELESS, DXGI_FORMAT_R16G16_FLOAT, DXGI_FORMAT_R16G16_UNORM, DXGI_FORMAT_R16G16_UINT,
          DXGI_FORMAT_R16G16_SNORM, DXGI_FORMAT_R16G16_SINT}},
        {static_cast<RenderFormat>(31),
         6,
         {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_R32G8X24_TYPELESS, DXGI_FORMAT_R32_FLOAT,
          DXGI_FORMAT_R32_UINT, DXGI_FORMAT_R32_SINT}},
        {static_cast<RenderFormat>(37),
         5,
         {DXGI_FORMAT_R8G8_TYPELESS, DXGI_FORMAT_R8G8_UNORM, DXGI_FORMAT_R8G8_UINT, DXGI_FORMAT_R8G8_SNORM,
          DXGI_FORMAT_R8G8_SINT}},
        {static_cast<RenderFormat>(42),
         7,
         {DXGI_FORMAT_R16_TYPELESS, DXGI_FORMAT_R16_FLOAT, DXGI_FORMAT_D16_UNORM, DXGI_FORMAT_R16_UNORM,
          DXGI_FORMAT_R16_UINT, DXGI_FORMAT_R16_SNORM, DXGI_FORMAT_R16_SINT}},
        {static_cast<RenderFormat>(49),
         5,
         {DXGI_FORMAT_R8_TYPELESS, DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8_UINT, DXGI_FORMAT_R8_SNORM,
          DXGI_FORMAT_R8_SINT}},
        {static_cast<RenderFormat>(54),
         15,
         {DXGI_FORMAT_BC1_TYPELESS, DXGI_FORMAT_BC1_UNORM, DXGI_FORMAT_BC1_UNORM_SRGB, DXGI_FORMAT_BC2_TYPELESS,
          DXGI_FORMAT_BC2_UNORM, DXGI_FORMAT_BC2_UNORM_SRGB, DXGI_FORMAT_BC3_TYPELESS, DXGI_FORMAT_BC3_UNORM,
          DXGI_FORMAT_BC3_UNORM_SRGB, DXGI_FORMAT_BC4_TYPELESS, DXGI_FORMAT_BC4_UNORM, DXGI_FORMAT_BC4_SNORM,
          DXGI_FORMAT_BC5_TYPELESS, DXGI_FORMAT_BC5_UNORM, DXGI_FORMAT_BC5_SNORM}},
        {static_cast<RenderFormat>(69),
         6,
         {DXGI_FORMAT_BC6H_TYPELESS, DXGI_FORMAT_BC6H_UF16, DXGI_FORMAT_BC6H_SF16, DXGI_FORMAT_BC7_TYPELESS,
          DXGI_FORMAT_BC7_UNORM, DXGI_FORMAT_BC7_UNORM_SRGB}},
    };
    return runs;
}

// In the run that starts at 31, offset 3 asks for format 34 and expects DXGI_FORMAT_R32_FLOAT.
TEST(D3D12FormatTable, EveryRowMapsToItsDxgiFormat) {
    int covered = 0;
    for (const FormatRun& run : formatRuns()) {
        // This has to be an ASSERT: the loop below indexes expected up to count, so a shorter list
        // would be read past its end.
        ASSERT_EQ(run.expected.size(), static_cast<size_t>(run.count));
        for (int offset = 0; offset < run.count; offset++) {
            const auto format = static_cast<RenderFormat>(static_cast<uint32_t>(run.first) + offset);
            EXPECT_EQ(gpu::toDxgiFormat(format), static_cast<uint32_t>(run.expected[offset]))
                << "RenderFormat " << static_cast<uint32_t>(format);
            covered++;
        }
    }
    // The counts of the runs add up to 75. A run deleted from the table fails here rather than
    // quietly leaving its formats untested.
    EXPECT_EQ(covered, 75);
}

TEST(D3D12FormatTable, ValuesAboveTheTableAreInvalid) {
    // 75 is the first number after the last run, and 0xFFFFFFFF is the largest a uint32_t holds.
    // Both must give the all-ones result, which differs from DXGI_FORMAT_UNKNOWN (0), so callers
    // can tell an invalid format from an unknown one.
    for (uint32_t value : {75u, 76u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(gpu::toDxgiFormat(static_cast<RenderFormat>(value)), 0xFFFFFFFFu) << value;
    }
}

TEST(D3D12FormatTable, DepthFormatsHaveTheirViewTwins) {
    struct Case {
        RenderFormat format;
        DXGI_FORMAT shaderView;
        DXGI_FORMAT depthView;
    };
    // A plain depth format reads in a shader as its float colour twin, and the depth-stencil one
    // as a float with typeless stencil bits. The RGBA8 row shows that a format without depth
    // passes through both functions unchanged.
    const Case cases[] = {
        {RenderFormat::D32_FLOAT, DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_D32_FLOAT},
        {RenderFormat::D32_FLOAT_S8_UINT, DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS, DXGI_FORMAT_D32_FLOAT_S8X24_UINT},
        {RenderFormat::D16_UNORM, DXGI_FORMAT_D16_UNORM, DXGI_FORMAT_D16_UNORM},
        {RenderFormat::R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_UNORM},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gpu::toShaderViewDxgiFormat(c.format), static_cast<uint32_t>(c.shaderView))
            << static_cast<uint32_t>(c.format);
        EXPECT_EQ(gpu::toDepthViewDxgiFormat(c.format), static_cast<uint32_t>(c.depthView))
            << static_cast<uint32_t>(c.format);
    }
}

TEST(D3D12HeapTypeTable, EveryHeapTypeMapsToItsD3D12HeapType) {
    struct Case {
        uint32_t heapType;
        D3D12_HEAP_TYPE expected;
    };
    // The heap types are raw numbers so that 0, 5 and 99 can be tried as well; they fall back to
    // the default heap. The numbers cannot simply be passed through, since D3D12 gives 4 to the
    // custom heap and 5 to GPU upload.
    const Case cases[] = {
        {0, D3D12_HEAP_TYPE_DEFAULT},  {1, D3D12_HEAP_TYPE_DEFAULT},    {2, D3D12_HEAP_TYPE_UPLOAD},
        {3, D3D12_HEAP_TYPE_READBACK}, {4, D3D12_HEAP_TYPE_GPU_UPLOAD}, {5, D3D12_HEAP_TYPE_DEFAULT},
        {99, D3D12_HEAP_TYPE_DEFAULT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gpu::toD3D12HeapType(static_cast<gpu::RenderHeapType>(c.heapType)), static_cast<uint32_t>(c.expected))
            << c.heapType;
    }
}

} // namespace
