/*
 * Tests graphics pipelines on two levels. The first group calls the translation functions alone
 * and compares the D3D12 structures they fill, with no device involved. The second group builds
 * real pipelines on the shared test device from the shaders and descriptions that ColourPipelines
 * holds, then checks their stored state, the pixels they draw and how bad input is reported.
 */
#include "d3d12_pipeline_states.hpp"
#include "d3d12_pipelines.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_test_shaders.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace gpu;

// from is a raw number instead of an enumerator, so a table can also hold values just outside the
// enumeration.
template <typename To>
struct MapCase {
    uint32_t from;
    To to;
};

// The tables probe zero and the first number past the end, and both must give a fixed default
// instead of an undefined native value. Each check prints the source number, since a loop would
// otherwise not tell which row failed.
TEST(D3D12PipelineStates, EnumerationMapsKeepTheSharedNumbersAndDefaultTheRest) {
    const MapCase<D3D12_STENCIL_OP> stencil[] = {
        {0, D3D12_STENCIL_OP_KEEP},    {1, D3D12_STENCIL_OP_KEEP},     {2, D3D12_STENCIL_OP_ZERO},
        {3, D3D12_STENCIL_OP_REPLACE}, {4, D3D12_STENCIL_OP_INCR_SAT}, {5, D3D12_STENCIL_OP_DECR_SAT},
        {6, D3D12_STENCIL_OP_INVERT},  {7, D3D12_STENCIL_OP_INCR},     {8, D3D12_STENCIL_OP_DECR},
        {9, D3D12_STENCIL_OP_KEEP},
    };
    for (const auto& c : stencil) {
        EXPECT_EQ(toStencilOp(static_cast<RenderStencilOp>(c.from)), c.to) << c.from;
    }

    // Numbers up to 11 match D3D12_BLEND, but the native enumeration skips 12 and 13, so from 12
    // on the result is two higher: 12 becomes BLEND_FACTOR (14) and 17 becomes INV_SRC1_ALPHA
    // (19). 18 must give ZERO although it is a valid native number, SRC1_ALPHA.
    const MapCase<D3D12_BLEND> blend[] = {
        {0, D3D12_BLEND_ZERO},
        {1, D3D12_BLEND_ZERO},
        {2, D3D12_BLEND_ONE},
        {6, D3D12_BLEND_INV_SRC_ALPHA},
        {11, D3D12_BLEND_SRC_ALPHA_SAT},
        {12, D3D12_BLEND_BLEND_FACTOR},
        {13, D3D12_BLEND_INV_BLEND_FACTOR},
        {14, D3D12_BLEND_SRC1_COLOR},
        {15, D3D12_BLEND_INV_SRC1_COLOR},
        {16, D3D12_BLEND_SRC1_ALPHA},
        {17, D3D12_BLEND_INV_SRC1_ALPHA},
        {18, D3D12_BLEND_ZERO},
    };
    for (const auto& c : blend) {
        EXPECT_EQ(toBlend(static_cast<RenderBlend>(c.from)), c.to) << c.from;
    }

    const MapCase<D3D12_BLEND_OP> blendOp[] = {
        {0, D3D12_BLEND_OP_ADD},          {1, D3D12_BLEND_OP_ADD}, {2, D3D12_BLEND_OP_SUBTRACT},
        {3, D3D12_BLEND_OP_REV_SUBTRACT}, {4, D3D12_BLEND_OP_MIN}, {5, D3D12_BLEND_OP_MAX},
        {6, D3D12_BLEND_OP_ADD},
    };
    for (const auto& c : blendOp) {
        EXPECT_EQ(toBlendOp(static_cast<RenderBlendOperation>(c.from)), c.to) << c.from;
    }

    // D3D12_LOGIC_OP starts at CLEAR = 0, so here the native number is one lower than the source:
    // 11 becomes XOR (10) and 16 becomes OR_INVERTED (15). Zero and 17 fall back to CLEAR.
    const MapCase<D3D12_LOGIC_OP> logicOp[] = {
        {0, D3D12_LOGIC_OP_CLEAR},  {1, D3D12_LOGIC_OP_CLEAR}, {2, D3D12_LOGIC_OP_SET},
        {3, D3D12_LOGIC_OP_COPY},   {11, D3D12_LOGIC_OP_XOR},  {16, D3D12_LOGIC_OP_OR_INVERTED},
        {17, D3D12_LOGIC_OP_CLEAR},
    };
    for (const auto& c : logicOp) {
        EXPECT_EQ(toLogicOp(static_cast<RenderLogicOperation>(c.from)), c.to) << c.from;
    }

    // A topology is translated twice: the pipeline state takes only the broad type, while the
    // command list needs the exact topology when it draws. Lists and strips therefore share a type
    // but differ in drawn, and a fan has a type but nothing to draw with.
    struct TopologyCase {
        RenderPrimitiveTopology topology;
        D3D12_PRIMITIVE_TOPOLOGY_TYPE type;
        D3D_PRIMITIVE_TOPOLOGY drawn;
    };
    const TopologyCase topologies[] = {
        {RenderPrimitiveTopology::UNKNOWN, D3D12_PRIMITIVE_TOPOLOGY_TYPE_UNDEFINED, D3D_PRIMITIVE_TOPOLOGY_UNDEFINED},
        {RenderPrimitiveTopology::POINT_LIST, D3D12_PRIMITIVE_TOPOLOGY_TYPE_POINT, D3D_PRIMITIVE_TOPOLOGY_POINTLIST},
        {RenderPrimitiveTopology::LINE_LIST, D3D12_PRIMITIVE_TOPOLOGY_TYPE_LINE, D3D_PRIMITIVE_TOPOLOGY_LINELIST},
        {RenderPrimitiveTopology::LINE_STRIP, D3D12_PRIMITIVE_TOPOLOGY_TYPE_LINE, D3D_PRIMITIVE_TOPOLOGY_LINESTRIP},
        {RenderPrimitiveTopology::TRIANGLE_LIST, D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE,
         D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST},
        {RenderPrimitiveTopology::TRIANGLE_STRIP, D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE,
         D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP},
        {RenderPrimitiveTopology::TRIANGLE_FAN, D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE,
         D3D_PRIMITIVE_TOPOLOGY_UNDEFINED},
    };
    for (const TopologyCase& c : topologies) {
        EXPECT_EQ(toTopologyType(c.topology), c.type) << static_cast<int>(c.topology);
        EXPECT_EQ(toPrimitiveTopology(c.topology), c.drawn) << static_cast<int>(c.topology);
    }
}

// Fills nearly every part of a description and follows each value into the D3D12 structure.
// Neighbouring fields get different values where possible, so that two swapped assignments in the
// translation show up.
TEST(D3D12PipelineStates, ADescriptionCarriesBlendRasterDepthStencilAndInput) {
    // Index 1 is listed twice with different classes, and no entry has index 5, which the third
    // element uses. COLOR reads slot 1 and must take the per-instance class of the earlier entry.
    const RenderInputSlot slots[] = {{1, 16, RenderInputSlotClassification::PER_INSTANCE_DATA},
                                     {0, 12, RenderInputSlotClassification::PER_VERTEX_DATA},
                                     {1, 16, RenderInputSlotClassification::PER_VERTEX_DATA}};
    const RenderInputElement elements[] = {{"POSITION", 0, 0, RenderFormat::R32G32B32_FLOAT, 0, 0},
                                           {"COLOR", 1, 1, RenderFormat::R8G8B8A8_UNORM, 1, 4},
                                           {"TEXCOORD", 2, 2, RenderFormat::R32G32_FLOAT, 5, 8}};
    RenderGraphicsPipelineDesc desc;
    desc.depthFunction = RenderComparisonFunction::GREATER_EQUAL;
    desc.depthClipEnabled = true;
    desc.depthBias = -3;
    desc.depthBiasClamp = 0.5f;
    desc.slopeScaledDepthBias = 2.0f;
    desc.depthEnabled = true;
    desc.depthWriteEnabled = false;
    desc.stencilEnabled = true;
    desc.stencilReadMask = 0x1F0;
    desc.stencilWriteMask = 0x0F;
    // The order here is pass, fail, depth fail, then the comparison, as the checks on FrontFace
    // show. D3D12's own structure starts with the fail operation, so the values have to be
    // assigned by name and not copied in order.
    desc.stencilFrontFace = {RenderStencilOp::REPLACE, RenderStencilOp::ZERO, RenderStencilOp::INVERT,
                             RenderComparisonFunction::EQUAL};
    // The UNKNOWN values exercise the defaults: the pass operation must become KEEP and the
    // comparison NEVER.
    desc.stencilBackFace = {RenderStencilOp::UNKNOWN, RenderStencilOp::DECREMENT_AND_WRAP, RenderStencilOp::KEEP,
                            RenderComparisonFunction::UNKNOWN};
    desc.multisampling.sampleCount = 4;
    desc.alphaToCoverageEnabled = true;
    desc.primitiveTopology = RenderPrimitiveTopology::TRIANGLE_STRIP;
    desc.cullMode = RenderCullMode::FRONT;
    desc.frontFace = RenderFrontFace::COUNTER_CLOCKWISE;
    desc.renderTargetCount = 2;
    desc.renderTargetFormat[0] = RenderFormat::B8G8R8A8_UNORM;
    desc.renderTargetFormat[1] = RenderFormat::R16G16B16A16_FLOAT;
    // Colour and alpha get different factors and operations, so a translation that used the colour
    // set for both would fail.
    desc.renderTargetBlend[0] = {true,
                                 RenderBlend::SRC_ALPHA,
                                 RenderBlend::INV_SRC_ALPHA,
                                 RenderBlendOperation::REV_SUBTRACT,
                                 RenderBlend::ONE,
                                 RenderBlend::BLEND_FACTOR,
                                 RenderBlendOperation::MAX,
                                 0xF};
    // Only the write mask is set for this target. The checks on it further down therefore also pin
    // what the description's default blend values translate to: blending off, ZERO as source
    // factor and ADD as operation.
    desc.renderTargetBlend[1].renderTargetWriteMask = 0x3;
    // A third target's blend lies past the count and stays out.
    desc.renderTargetBlend[2].blendEnabled = true;
    desc.logicOpEnabled = true;
    desc.logicOp = RenderLogicOperation::AND;
    desc.depthTargetFormat = RenderFormat::D32_FLOAT_S8_UINT;
    desc.inputSlots = slots;
    desc.inputSlotsCount = 3;
    desc.inputElements = elements;
    desc.inputElementsCount = 3;

    // The caller owns the element array and the state only points into it, so the vector has to
    // live, and must not grow, for as long as the state is used.
    std::vector<D3D12_INPUT_ELEMENT_DESC> inputElements;
    D3D12_GRAPHICS_PIPELINE_STATE_DESC state = {};
    ASSERT_TRUE(describeGraphicsPipeline(desc, inputElements, state));

    EXPECT_TRUE(state.BlendState.AlphaToCoverageEnable);
    EXPECT_FALSE(state.BlendState.IndependentBlendEnable);
    const D3D12_RENDER_TARGET_BLEND_DESC& first = state.BlendState.RenderTarget[0];
    EXPECT_TRUE(first.BlendEnable);
    EXPECT_TRUE(first.LogicOpEnable);
    EXPECT_EQ(first.SrcBlend, D3D12_BLEND_SRC_ALPHA);
    EXPECT_EQ(first.DestBlend, D3D12_BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(first.BlendOp, D3D12_BLEND_OP_REV_SUBTRACT);
    EXPECT_EQ(first.SrcBlendAlpha, D3D12_BLEND_ONE);
    EXPECT_EQ(first.DestBlendAlpha, D3D12_BLEND_BLEND_FACTOR);
    EXPECT_EQ(first.BlendOpAlpha, D3D12_BLEND_OP_MAX);
    EXPECT_EQ(first.LogicOp, D3D12_LOGIC_OP_AND);
    EXPECT_EQ(first.RenderTargetWriteMask, 0xF);
    const D3D12_RENDER_TARGET_BLEND_DESC& second = state.BlendState.RenderTarget[1];
    EXPECT_FALSE(second.BlendEnable);
    // The description has a single logic operation switch for the whole pipeline, so it has to
    // reach the second target too, even though that target does not blend.
    EXPECT_TRUE(second.LogicOpEnable);
    EXPECT_EQ(second.SrcBlend, D3D12_BLEND_ZERO);
    EXPECT_EQ(second.BlendOp, D3D12_BLEND_OP_ADD);
    EXPECT_EQ(second.RenderTargetWriteMask, 0x3);
    EXPECT_FALSE(state.BlendState.RenderTarget[2].BlendEnable);
    // The mask must be set explicitly: the state starts zeroed, and a zero mask would discard
    // every sample.
    EXPECT_EQ(state.SampleMask, 0xFFFFFFFFu);

    const D3D12_RASTERIZER_DESC& raster = state.RasterizerState;
    EXPECT_EQ(raster.FillMode, D3D12_FILL_MODE_SOLID);
    EXPECT_EQ(raster.CullMode, D3D12_CULL_MODE_FRONT);
    EXPECT_TRUE(raster.FrontCounterClockwise);
    EXPECT_EQ(raster.DepthBias, -3);
    EXPECT_EQ(raster.DepthBiasClamp, 0.5f);
    EXPECT_EQ(raster.SlopeScaledDepthBias, 2.0f);
    EXPECT_TRUE(raster.DepthClipEnable);
    // The sample count of 4 travels through SampleDesc. This flag only picks how lines are
    // antialiased, so it stays off even for a multisampled target.
    EXPECT_FALSE(raster.MultisampleEnable);
    EXPECT_FALSE(raster.AntialiasedLineEnable);
    EXPECT_EQ(raster.ForcedSampleCount, 0u);
    EXPECT_EQ(raster.ConservativeRaster, D3D12_CONSERVATIVE_RASTERIZATION_MODE_OFF);

    const D3D12_DEPTH_STENCIL_DESC& depth = state.DepthStencilState;
    EXPECT_TRUE(depth.DepthEnable);
    EXPECT_EQ(depth.DepthWriteMask, D3D12_DEPTH_WRITE_MASK_ZERO);
    EXPECT_EQ(depth.DepthFunc, D3D12_COMPARISON_FUNC_GREATER_EQUAL);
    EXPECT_TRUE(depth.StencilEnable);
    // D3D12 keeps stencil masks in 8 bits, so 0x1F0 loses its top bit and arrives as 0xF0.
    EXPECT_EQ(depth.StencilReadMask, 0xF0);
    EXPECT_EQ(depth.StencilWriteMask, 0x0F);
    EXPECT_EQ(depth.FrontFace.StencilPassOp, D3D12_STENCIL_OP_REPLACE);
    EXPECT_EQ(depth.FrontFace.StencilFailOp, D3D12_STENCIL_OP_ZERO);
    EXPECT_EQ(depth.FrontFace.StencilDepthFailOp, D3D12_STENCIL_OP_INVERT);
    EXPECT_EQ(depth.FrontFace.StencilFunc, D3D12_COMPARISON_FUNC_EQUAL);
    EXPECT_EQ(depth.BackFace.StencilPassOp, D3D12_STENCIL_OP_KEEP);
    EXPECT_EQ(depth.BackFace.StencilFailOp, D3D12_STENCIL_OP_DECR);
    EXPECT_EQ(depth.BackFace.StencilFunc, D3D12_COMPARISON_FUNC_NEVER);

    // The first slot of an index decides; an element whose slot is not
    // listed steps per vertex.
    ASSERT_EQ(state.InputLayout.NumElements, 3u);
    ASSERT_EQ(state.InputLayout.pInputElementDescs, inputElements.data());
    // D3D12 requires a step rate of 0 for per-vertex data. The rate of 1 on the instance element
    // moves it on by one entry per instance.
    const struct {
        const char* name;
        UINT index;
        DXGI_FORMAT format;
        UINT slot;
        UINT offset;
        D3D12_INPUT_CLASSIFICATION classification;
        UINT stepRate;
    } expectedElements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
        {"COLOR", 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, 4, D3D12_INPUT_CLASSIFICATION_PER_INSTANCE_DATA, 1},
        {"TEXCOORD", 2, DXGI_FORMAT_R32G32_FLOAT, 5, 8, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
    };
    for (int i = 0; i < 3; i++) {
        const D3D12_INPUT_ELEMENT_DESC& element = inputElements[i];
        EXPECT_STREQ(element.SemanticName, expectedElements[i].name);
        EXPECT_EQ(element.SemanticIndex, expectedElements[i].index);
        EXPECT_EQ(element.Format, expectedElements[i].format);
        EXPECT_EQ(element.InputSlot, expectedElements[i].slot);
        EXPECT_EQ(element.AlignedByteOffset, expectedElements[i].offset);
        EXPECT_EQ(element.InputSlotClass, expectedElements[i].classification) << i;
        EXPECT_EQ(element.InstanceDataStepRate, expectedElements[i].stepRate) << i;
    }

    // In a strip the index 0xFFFF ends the current strip and starts a new one.
    EXPECT_EQ(state.IBStripCutValue, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_0xFFFF);
    EXPECT_EQ(state.PrimitiveTopologyType, D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE);
    EXPECT_EQ(state.NumRenderTargets, 2u);
    EXPECT_EQ(state.RTVFormats[0], DXGI_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(state.RTVFormats[1], DXGI_FORMAT_R16G16B16A16_FLOAT);
    // D3D12 wants the formats past NumRenderTargets to be UNKNOWN, so the third entry must stay as
    // zeroed.
    EXPECT_EQ(state.RTVFormats[2], DXGI_FORMAT_UNKNOWN);
    // The depth format goes through the depth view translation, which gives the native name with
    // the 24 unused bits.
    EXPECT_EQ(state.DSVFormat, DXGI_FORMAT_D32_FLOAT_S8X24_UINT);
    EXPECT_EQ(state.SampleDesc.Count, 4u);
    EXPECT_EQ(state.SampleDesc.Quality, 0u);
    EXPECT_EQ(state.NodeMask, 0u);
}

// Covers the choice of the strip cut value by topology, then the one setting shown here that makes
// describeGraphicsPipeline refuse a description.
TEST(D3D12PipelineStates, StripCutsOnlyForStripsAndNoStateForAnUnknownCullMode) {
    const struct {
        RenderPrimitiveTopology topology;
        D3D12_INDEX_BUFFER_STRIP_CUT_VALUE cut;
    } cases[] = {
        {RenderPrimitiveTopology::POINT_LIST, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_DISABLED},
        {RenderPrimitiveTopology::LINE_LIST, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_DISABLED},
        {RenderPrimitiveTopology::LINE_STRIP, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_0xFFFF},
        {RenderPrimitiveTopology::TRIANGLE_LIST, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_DISABLED},
        {RenderPrimitiveTopology::TRIANGLE_STRIP, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_0xFFFF},
        {RenderPrimitiveTopology::TRIANGLE_FAN, D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_DISABLED},
    };
    for (const auto& c : cases) {
        RenderGraphicsPipelineDesc desc;
        // The description needs a known cull mode to be accepted at all, as the second loop shows.
        desc.cullMode = RenderCullMode::NONE;
        desc.primitiveTopology = c.topology;
        std::vector<D3D12_INPUT_ELEMENT_DESC> elements;
        D3D12_GRAPHICS_PIPELINE_STATE_DESC state = {};
        ASSERT_TRUE(describeGraphicsPipeline(desc, elements, state));
        EXPECT_EQ(state.IBStripCutValue, c.cut) << static_cast<int>(c.topology);
        // A description that leaves the sample count at zero draws one
        // sample.
        EXPECT_EQ(state.SampleDesc.Count, 1u);
        // Without input elements the layout must carry a null pointer and not the data() of an
        // empty vector, whose value the standard leaves open.
        EXPECT_EQ(state.InputLayout.pInputElementDescs, nullptr);
    }

    // Unlike the enumeration maps, which fall back to a default, an unknown cull mode makes the
    // whole translation return false. Callers have to check that result before they use the state.
    for (const uint32_t cullMode : {0u, 4u}) {
        RenderGraphicsPipelineDesc desc;
        desc.cullMode = static_cast<RenderCullMode>(cullMode);
        std::vector<D3D12_INPUT_ELEMENT_DESC> elements;
        D3D12_GRAPHICS_PIPELINE_STATE_DESC state = {};
        EXPECT_FALSE(describeGraphicsPipeline(desc, elements, state)) << cullMode;
    }
}

// Positions come per vertex from slot 0, colours per instance from slot 1.
constexpr const char* colourShaders = R"(
struct Varyings {
    float4 position : SV_Position;
    float4 colour : COLOR0;
};

Varyings VSMain(float3 position : POSITION, float4 colour : COLOR0) {
    Varyings varyings;
    varyings.position = float4(position, 1.0);
    varyings.colour = colour;
    return varyings;
}

float4 PSMain(Varyings varyings) : SV_Target {
    return varyings.colour;
}
)";

// Everything a colour pipeline needs, built in declaration order: the device comes first, then the
// layout, then the bytecode that the shader objects are created from. Moving a member above one it
// uses would read it before it is initialised.
struct ColourPipelines {
    D3D12Device& device = d3d12_test::device();
    std::unique_ptr<RenderPipelineLayout> layout = device.createPipelineLayout({});
    std::vector<uint8_t> vertexProgram = d3d12_test::compileHlsl(colourShaders, "VSMain", "vs_5_0");
    std::vector<uint8_t> pixelProgram = d3d12_test::compileHlsl(colourShaders, "PSMain", "ps_5_0");
    std::unique_ptr<RenderShader> vertexShader =
        device.createShader(vertexProgram.data(), vertexProgram.size(), "VSMain", RenderShaderFormat::DXIL);
    std::unique_ptr<RenderShader> pixelShader =
        device.createShader(pixelProgram.data(), pixelProgram.size(), "PSMain", RenderShaderFormat::DXIL);
    // The strides match the formats of the elements below: three floats take 12 bytes and four
    // take 16. The draw test passes the same array to setVertexBuffers, so pipeline and buffers
    // agree.
    RenderInputSlot slots[2] = {{0, 12, RenderInputSlotClassification::PER_VERTEX_DATA},
                                {1, 16, RenderInputSlotClassification::PER_INSTANCE_DATA}};
    RenderInputElement elements[2] = {{"POSITION", 0, 0, RenderFormat::R32G32B32_FLOAT, 0, 0},
                                      {"COLOR", 0, 1, RenderFormat::R32G32B32A32_FLOAT, 1, 0}};

    // Opaque, one RGBA8 target over a 32-bit depth target, no culling.
    RenderGraphicsPipelineDesc describe(RenderPrimitiveTopology topology) const {
        // The description borrows raw pointers to the layout, the shaders and the arrays of this
        // object. It may be changed freely by the caller, but must not be used after the object is
        // gone.
        RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = layout.get();
        desc.vertexShader = vertexShader.get();
        desc.pixelShader = pixelShader.get();
        desc.depthFunction = RenderComparisonFunction::LESS;
        desc.depthClipEnabled = true;
        desc.depthEnabled = true;
        desc.depthWriteEnabled = true;
        desc.multisampling.sampleCount = 1;
        desc.primitiveTopology = topology;
        desc.cullMode = RenderCullMode::NONE;
        desc.renderTargetCount = 1;
        desc.renderTargetFormat[0] = RenderFormat::R8G8B8A8_UNORM;
        desc.renderTargetBlend[0].renderTargetWriteMask = 0xF;
        desc.depthTargetFormat = RenderFormat::D32_FLOAT;
        desc.inputSlots = slots;
        desc.inputSlotsCount = 2;
        desc.inputElements = elements;
        desc.inputElementsCount = 2;
        return desc;
    }
};

// The cast is unchecked, so this is only for pipelines that came from createGraphicsPipeline of
// the D3D12 device. The reference is good for as long as the unique_ptr holds the pipeline.
const D3D12GraphicsPipeline& asGraphics(const std::unique_ptr<RenderPipeline>& pipeline) {
    return *static_cast<const D3D12GraphicsPipeline*>(pipeline.get());
}

// Compares two packed texels one byte at a time and allows each channel to be off by one, since
// blending results may round either way. The casts to int matter: 0x3F against 0x40 gives -1 and
// passes, whereas an unsigned difference would wrap to a huge number.
bool closeTo(uint32_t texel, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((texel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 1) {
            return false;
        }
    }
    return true;
}

// Draws two overlapping shapes with two pipelines into a 16 by 8 target and predicts each texel. A
// wrong topology, depth test, blend state or vertex offset changes some texel's colour.
TEST(D3D12GraphicsPipeline, DrawsWithItsTopologyDepthTestAndBlending) {
    ColourPipelines programs;
    // Checked first, because a shader that did not compile would otherwise only show later as an
    // invalid pipeline.
    ASSERT_FALSE(programs.vertexProgram.empty());
    ASSERT_FALSE(programs.pixelProgram.empty());
    D3D12Device& device = programs.device;

    // A strip that covers the left half, nearer than the cleared depth, and
    // blended list triangles behind it that do not write depth.
    const std::unique_ptr<RenderPipeline> strip =
        device.createGraphicsPipeline(programs.describe(RenderPrimitiveTopology::TRIANGLE_STRIP));
    // Starts from the shared description and changes only depth writes and blending, so the depth
    // test stays on.
    RenderGraphicsPipelineDesc blendedDesc = programs.describe(RenderPrimitiveTopology::TRIANGLE_LIST);
    blendedDesc.depthWriteEnabled = false;
    // Colour becomes source times its alpha plus target times one minus that alpha. Alpha takes
    // the source value alone, so the target's alpha of 1 does not enter the result.
    blendedDesc.renderTargetBlend[0] = {true,
                                        RenderBlend::SRC_ALPHA,
                                        RenderBlend::INV_SRC_ALPHA,
                                        RenderBlendOperation::ADD,
                                        RenderBlend::ONE,
                                        RenderBlend::ZERO,
                                        RenderBlendOperation::ADD,
                                        0xF};
    const std::unique_ptr<RenderPipeline> blended = device.createGraphicsPipeline(blendedDesc);
    ASSERT_TRUE(asGraphics(strip).isValid());
    ASSERT_TRUE(asGraphics(blended).isValid());
    EXPECT_EQ(asGraphics(strip).topology, D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    ASSERT_EQ(asGraphics(blended).inputSlots.size(), 2u);
    // The pipeline has to keep the strides from the description: 16 bytes for the colour slot.
    EXPECT_EQ(asGraphics(blended).inputSlots[1].stride, 16u);
    asGraphics(blended).setName("blended colour");

    // Four vertices each: as a strip they make two triangles, as a list
    // one, the upper-left half of the target.
    const float positions[] = {
        -1.0f, 1.0f,  0.25f, 0.0f,  1.0f, 0.25f, -1.0f, -1.0f, 0.25f, 0.0f, -1.0f, 0.25f, // strip
        -1.0f, -1.0f, 0.4f,  -1.0f, 1.0f, 0.4f,  1.0f,  1.0f,  0.4f,  1.0f, -1.0f, 0.4f,  // list
    };
    // One RGBA colour per draw: opaque red for the strip, green with a quarter alpha for the list.
    // Slot 1 steps per instance and each draw has one instance, so all vertices of a draw share a
    // colour.
    const float colours[] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.25f};
    // One buffer holds everything. Positions take 2 x 4 x 12 = 96 bytes, with the strip at 0 and
    // the list at 48; the colours follow, red at 96 and green at 112, for 128 bytes in total.
    const std::unique_ptr<RenderBuffer> vertices = device.createBuffer(
        {sizeof(positions) + sizeof(colours), RenderHeapType::UPLOAD, RenderBufferFlag::VERTEX, false});
    auto* bytes = static_cast<uint8_t*>(vertices->map());
    std::memcpy(bytes, positions, sizeof(positions));
    std::memcpy(bytes + sizeof(positions), colours, sizeof(colours));
    vertices->unmap();

    const std::unique_ptr<RenderTexture> colour =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET));
    const std::unique_ptr<RenderTexture> depth =
        device.createTexture(d3d12_test::texture2D(RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET));
    const RenderTexture* attachments[] = {colour.get()};
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    framebufferDesc.depthAttachment = depth.get();
    const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(framebufferDesc);

    d3d12_test::TargetReader target;
    RenderCommandList& list = *target.list;
    list.begin();
    const RenderTextureBarrier toTargets[] = {{colour.get(), RenderTextureLayout::COLOR_WRITE},
                                              {depth.get(), RenderTextureLayout::DEPTH_WRITE}};
    // Both textures have to be in their writable layouts before the clears and draws below touch
    // them.
    list.barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toTargets, 2);
    list.setFramebuffer(framebuffer.get());
    list.clearColor(0, {0.0f, 0.0f, 1.0f, 1.0f});
    // Both shapes, at depths 0.25 and 0.4, are nearer than 0.5 and pass the LESS test against the
    // clear. Where the strip has written 0.25, the list's 0.4 fails.
    list.clearDepthStencil(true, false, 0.5f);
    // Viewport and scissor span the 16 by 8 texels that the final loops walk; the expected edges
    // are worked out for that size.
    const RenderViewport viewport{0.0f, 0.0f, 16.0f, 8.0f, 0.0f, 1.0f};
    list.setViewports(&viewport, 1);
    const RenderRect scissor{0, 0, 16, 8};
    list.setScissors(&scissor, 1);
    list.setGraphicsPipelineLayout(programs.layout.get());

    // The strip goes first: it must have written its depth before the blended triangle is tested
    // against it.
    list.setPipeline(strip.get());
    // Four positions of 12 bytes make the 48, and the colour view holds just the 16 bytes of one
    // instance.
    const RenderVertexBufferView stripViews[] = {{{vertices.get(), 0}, 48}, {{vertices.get(), sizeof(positions)}, 16}};
    list.setVertexBuffers(0, stripViews, 2, programs.slots);
    list.drawInstanced(4, 1, 0, 0);

    list.setPipeline(blended.get());
    // The same buffer again, moved on by one shape: positions from byte 48 and the colour from
    // byte 96 + 16 = 112.
    const RenderVertexBufferView listViews[] = {{{vertices.get(), 48}, 48},
                                                {{vertices.get(), sizeof(positions) + 16}, 16}};
    list.setVertexBuffers(0, listViews, 2, programs.slots);
    // A list uses up three vertices per triangle, so the fourth is dropped. If the strip topology
    // were still set, it would form a second triangle and colour texels that should stay blue.
    list.drawInstanced(4, 1, 0, 0);
    const std::vector<uint32_t> texels = target.finishAndRead(colour.get(), RenderFormat::R8G8B8A8_UNORM);

    // The list triangle covers the texels whose centre lies above the
    // diagonal from the bottom-left to the top-right corner: x < 14.5 - 2y.
    // Where the strip is nearer, its red stays; elsewhere a quarter of
    // green blends over the blue clear (alpha as drawn).
    const uint32_t red = d3d12_test::rgba(255, 0, 0, 255);
    const uint32_t blue = d3d12_test::rgba(0, 0, 255, 255);
    // Green is 0.25 x 255 = 63.75, so 64; blue keeps 0.75 x 255 = 191.25, so 191; alpha is the
    // source's 0.25, again 64.
    const uint32_t blend = d3d12_test::rgba(0, 64, 191, 64);
    for (uint32_t y = 0; y < 8; y++) {
        for (uint32_t x = 0; x < 16; x++) {
            const bool inStrip = x < 8;
            // A texel centre is covered when (x + 0.5) / 16 < 1 - (y + 0.5) / 8, which gives this
            // line. The half keeps every centre off the edge, so no tie rule is involved. Right of
            // the strip only rows 0 to 3 show the blend: row 3 has the limit 8.5 and covers x = 8,
            // row 4 has 6.5.
            const bool inList = static_cast<float>(x) < 14.5f - 2.0f * static_cast<float>(y);
            const uint32_t expected = inStrip ? red : (inList ? blend : blue);
            EXPECT_TRUE(closeTo(texels[y * 16 + x], expected))
                << x << ", " << y << ": " << std::hex << texels[y * 16 + x];
        }
    }
}

// Building a bad pipeline still returns an object; the failure shows through isValid, so the
// caller has to ask.
TEST(D3D12GraphicsPipeline, FansBadCullModesAndBadProgramsAreHandledLikeThePlatform) {
    ColourPipelines programs;
    D3D12Device& device = programs.device;

    // A fan builds as triangles, but a list cannot draw it.
    const std::unique_ptr<RenderPipeline> fan =
        device.createGraphicsPipeline(programs.describe(RenderPrimitiveTopology::TRIANGLE_FAN));
    EXPECT_TRUE(asGraphics(fan).isValid());
    EXPECT_EQ(asGraphics(fan).topology, D3D_PRIMITIVE_TOPOLOGY_UNDEFINED);
    // A graphics pipeline answers a program lookup with index 0.
    EXPECT_EQ(fan->getProgram("VSMain").programIndex, 0u);

    RenderGraphicsPipelineDesc unknownCull = programs.describe(RenderPrimitiveTopology::TRIANGLE_LIST);
    unknownCull.cullMode = RenderCullMode::UNKNOWN;
    const std::unique_ptr<RenderPipeline> unculled = device.createGraphicsPipeline(unknownCull);
    EXPECT_FALSE(asGraphics(unculled).isValid());
    // Naming a pipeline that has no state object must do nothing and not crash.
    unculled->setName("nothing to name");

    // Zero bytes lack the signature of a compiled shader container. The test looks for the failure
    // at the pipeline, not at createShader.
    const uint8_t garbage[32] = {};
    const std::unique_ptr<RenderShader> badShader =
        device.createShader(garbage, sizeof(garbage), "PSMain", RenderShaderFormat::DXIL);
    RenderGraphicsPipelineDesc badProgram = programs.describe(RenderPrimitiveTopology::TRIANGLE_LIST);
    badProgram.pixelShader = badShader.get();
    // The temporary pipeline lives until the end of this statement, so the reference from
    // asGraphics is still good when isValid runs.
    EXPECT_FALSE(asGraphics(device.createGraphicsPipeline(badProgram)).isValid());
}

} // namespace
