/*
 * Checks three pure translations into D3D12 terms: barrier stages and layouts into resource
 * states, a placed copy location into a footprint, and queue ticks into nanoseconds. No device is
 * created, as the functions work from their arguments alone. The state and footprint tests are
 * tables with the expected result at the end of a row, so a new rule is covered by adding a row.
 */
#include "d3d12_barrier_states.hpp"
#include "d3d12_copy_location.hpp"
#include "d3d12_query_pool.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;
namespace Stage = RenderBarrierStage;
namespace Access = RenderBufferAccess;
namespace Flag = RenderBufferFlag;

// The rows fix which input wins when several apply. The acceleration structure flag beats the
// graphics stage, and a copy read stays COPY_SOURCE even on a buffer with unordered access. The
// vertex, constant and index flags count only when graphics is the sole stage: with compute added,
// a vertex buffer gets the two shader resource states instead. Combinations without a state of
// their own, such as a compute write without unordered access, fall back to COMMON.
TEST(D3D12BarrierStates, BufferStatesFollowStagesAccessAndFlags) {
    struct Case {
        uint32_t stages, access, flags;
        D3D12_RESOURCE_STATES expected;
    };
    const Case cases[] = {
        {Stage::GRAPHICS, Access::READ, Flag::ACCELERATION_STRUCTURE,
         D3D12_RESOURCE_STATE_RAYTRACING_ACCELERATION_STRUCTURE},
        {Stage::COPY, Access::WRITE, Flag::NONE, D3D12_RESOURCE_STATE_COPY_DEST},
        {Stage::COPY, Access::READ, Flag::UNORDERED_ACCESS, D3D12_RESOURCE_STATE_COPY_SOURCE},
        {Stage::COPY, Access::READ | Access::WRITE, Flag::NONE, D3D12_RESOURCE_STATE_COMMON},
        {Stage::COMPUTE, Access::READ | Access::WRITE, Flag::UNORDERED_ACCESS, D3D12_RESOURCE_STATE_UNORDERED_ACCESS},
        {Stage::COMPUTE, Access::WRITE, Flag::NONE, D3D12_RESOURCE_STATE_COMMON},
        {Stage::GRAPHICS | Stage::COMPUTE, Access::READ, Flag::VERTEX,
         D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE},
        {Stage::GRAPHICS, Access::READ, Flag::VERTEX, D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER},
        {Stage::GRAPHICS, Access::READ, Flag::CONSTANT, D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER},
        {Stage::GRAPHICS, Access::READ, Flag::INDEX, D3D12_RESOURCE_STATE_INDEX_BUFFER},
        {Stage::GRAPHICS, Access::READ, Flag::NONE, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE},
        {Stage::COMPUTE, Access::READ, Flag::NONE, D3D12_RESOURCE_STATE_COMMON},
    };
    for (const Case& c : cases) {
        // The inputs are streamed because the rows have no names; a failure then shows which
        // combination broke.
        EXPECT_EQ(bufferStateFor(c.stages, c.access, c.flags), c.expected)
            << c.stages << " " << c.access << " " << c.flags;
    }
}

// GENERAL depends on the unordered access flag and SHADER_READ on the stages; the other rows are
// told apart by layout. DEPTH_READ carries both shader states even for graphics alone, so the
// depth texture can be sampled while it is bound for reading. PRESENT expects COMMON because D3D12
// gives both states the same value.
TEST(D3D12BarrierStates, TextureStatesFollowTheLayout) {
    using L = RenderTextureLayout;
    struct Case {
        uint32_t stages;
        L layout;
        uint32_t flags;
        D3D12_RESOURCE_STATES expected;
    };
    const auto bothShaders =
        D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
    const Case cases[] = {
        {Stage::COMPUTE, L::GENERAL, RenderTextureFlag::UNORDERED_ACCESS, D3D12_RESOURCE_STATE_UNORDERED_ACCESS},
        {Stage::COMPUTE, L::GENERAL, RenderTextureFlag::NONE, D3D12_RESOURCE_STATE_COMMON},
        {Stage::GRAPHICS, L::SHADER_READ, 0, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE},
        {Stage::COMPUTE, L::SHADER_READ, 0, D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE},
        {Stage::GRAPHICS | Stage::COMPUTE, L::SHADER_READ, 0, bothShaders},
        {Stage::GRAPHICS, L::COLOR_WRITE, 0, D3D12_RESOURCE_STATE_RENDER_TARGET},
        {Stage::GRAPHICS, L::DEPTH_WRITE, 0, D3D12_RESOURCE_STATE_DEPTH_WRITE},
        {Stage::GRAPHICS, L::DEPTH_READ, 0, D3D12_RESOURCE_STATE_DEPTH_READ | bothShaders},
        {Stage::COPY, L::COPY_SOURCE, 0, D3D12_RESOURCE_STATE_COPY_SOURCE},
        {Stage::COPY, L::COPY_DEST, 0, D3D12_RESOURCE_STATE_COPY_DEST},
        {Stage::COPY, L::RESOLVE_SOURCE, 0, D3D12_RESOURCE_STATE_RESOLVE_SOURCE},
        {Stage::COPY, L::RESOLVE_DEST, 0, D3D12_RESOURCE_STATE_RESOLVE_DEST},
        {Stage::GRAPHICS, L::PRESENT, 0, D3D12_RESOURCE_STATE_COMMON},
        {Stage::GRAPHICS, L::UNKNOWN, 0, D3D12_RESOURCE_STATE_COMMON},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textureStateFor(c.stages, c.layout, c.flags), c.expected)
            << static_cast<int>(c.layout) << " " << c.stages;
    }
}

// Sizes and row widths go in as texels, but a block-compressed footprint has to be made of whole
// 4x4 blocks. For the 8-byte format, 5x3 becomes 8x4, and a row of 5 texels takes 2 blocks, or 16
// bytes. For the 16-byte format, 64 texels are 16 blocks, or 256 bytes. The uncompressed row keeps
// its 5x3 size, with 64 texels of 4 bytes giving 256.
TEST(D3D12CopyLocation, BlockCompressedFootprintsCoverWholeBlocks) {
    struct Case {
        RenderFormat format;
        uint32_t width, height, rowWidth;
        UINT footprintWidth, footprintHeight, rowPitch;
    };
    const Case cases[] = {
        {RenderFormat::R8G8B8A8_UNORM, 5, 3, 64, 5, 3, 256},
        {static_cast<RenderFormat>(55), 5, 3, 5, 8, 4, 16},     // BC1: 8-byte blocks
        {static_cast<RenderFormat>(73), 16, 8, 64, 16, 8, 256}, // BC7: 16-byte blocks
    };
    for (const Case& c : cases) {
        // The null buffer is enough here, as the location only carries the pointer along and the
        // test expects it back unchanged.
        const auto location =
            RenderTextureCopyLocation::PlacedFootprint(nullptr, c.format, c.width, c.height, 1, c.rowWidth, 512);
        const D3D12_TEXTURE_COPY_LOCATION copy = makeCopyLocation(location);
        EXPECT_EQ(copy.Type, D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT);
        EXPECT_EQ(copy.pResource, nullptr);
        EXPECT_EQ(copy.PlacedFootprint.Offset, 512u);
        EXPECT_EQ(copy.PlacedFootprint.Footprint.Width, c.footprintWidth) << static_cast<int>(c.format);
        EXPECT_EQ(copy.PlacedFootprint.Footprint.Height, c.footprintHeight) << static_cast<int>(c.format);
        EXPECT_EQ(copy.PlacedFootprint.Footprint.RowPitch, c.rowPitch) << static_cast<int>(c.format);
    }
}

// At 10 MHz a tick lasts 100 ns, so 25 ticks make 2500.
TEST(D3D12QueryPool, TicksBecomeNanosecondsAtTheClocksRate) {
    EXPECT_EQ(queueTicksToNanoseconds(25, 10000000), 2500u);
    EXPECT_EQ(queueTicksToNanoseconds(7, 1000000000), 7u);
    // A rate that doesn't divide a second evenly: a whole number of nanoseconds per tick would be
    // 333333333, and three of them would fall one short of the full second.
    EXPECT_EQ(queueTicksToNanoseconds(3, 3), 1000000000u);
}

} // namespace
