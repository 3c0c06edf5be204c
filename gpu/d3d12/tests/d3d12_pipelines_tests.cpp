/*
 * Checks what shaders and pipelines hold after creation, with usable and with unusable input.
 * Objects are made through the shared test device's interface and then cast down to their D3D12
 * classes, so that their fields can be read. Shaders and compute pipelines come back as objects
 * even from bad input and report it through their state, while the ray tracing factories return
 * null when the device lacks support.
 */
#include "d3d12_pipelines.hpp"
#include "d3d12_test_device.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;

TEST(D3D12Shader, KeepsACopyOfItsProgramAndEntry) {
    std::vector<uint8_t> program = {0x44, 0x58, 0x42, 0x43, 1, 2, 3};
    const std::unique_ptr<RenderShader> shader =
        d3d12_test::device().createShader(program.data(), program.size(), "VSMain", RenderShaderFormat::DXIL);
    // Changing the source after creation tells a copy from a kept pointer: a kept pointer would
    // now show 0 instead of 0x44 as first byte.
    program[0] = 0;
    const auto* d3d12Shader = static_cast<const D3D12Shader*>(shader.get());
    EXPECT_EQ(d3d12Shader->bytes, (std::vector<uint8_t>{0x44, 0x58, 0x42, 0x43, 1, 2, 3}));
    EXPECT_EQ(d3d12Shader->entryPointName, "VSMain");
    EXPECT_EQ(d3d12Shader->format, RenderShaderFormat::DXIL);
    const std::unique_ptr<RenderShader> unnamed =
        d3d12_test::device().createShader(program.data(), 0, nullptr, RenderShaderFormat::DXIL);
    EXPECT_EQ(static_cast<const D3D12Shader*>(unnamed.get())->entryPointName, "");
}

TEST(D3D12ComputePipeline, ABadProgramGivesAPipelineWithoutState) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderPipelineLayout> layout = device.createPipelineLayout({});
    const uint8_t garbage[16] = {};
    const std::unique_ptr<RenderShader> shader =
        device.createShader(garbage, sizeof(garbage), "CSMain", RenderShaderFormat::DXIL);
    RenderComputePipelineDesc desc;
    desc.pipelineLayout = layout.get();
    desc.computeShader = shader.get();
    const std::unique_ptr<RenderPipeline> pipeline = device.createComputePipeline(desc);
    EXPECT_FALSE(static_cast<const D3D12ComputePipeline*>(pipeline.get())->isValid());
    EXPECT_EQ(pipeline->getProgram("anything").programIndex, 0u);
    pipeline->setName("nothing to name");

    // An empty description also yields an object, so a caller has to ask isValid() instead of
    // testing the pointer.
    const std::unique_ptr<RenderPipeline> withoutShader = device.createComputePipeline({});
    EXPECT_FALSE(static_cast<const D3D12ComputePipeline*>(withoutShader.get())->isValid());
}

TEST(D3D12RayTracing, WithoutSupportNoObjectIsMade) {
    D3D12Device& device = d3d12_test::device();
    // Wine's Direct3D 12 has no ray tracing.
    EXPECT_FALSE(device.getCapabilities().raytracing);
    EXPECT_EQ(device.createAccelerationStructure({}), nullptr);
    EXPECT_EQ(device.createRaytracingPipeline({}), nullptr);
}

} // namespace
