// One Vulkan device, shader library and shader compilation cache per test
// suite, with every validation error a failure.
#pragma once

#include "velmor_test/vulkan_fixture.hpp"
#include "velmor_test/waits.hpp"

#include <lantern/shaders/lantern_raster_shader.hpp>
#include <lantern/shaders/lantern_raster_shader_cache.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <chrono>
#include <memory>
#include <thread>

namespace lantern_test {

// The library, cache and sample pattern are static, so the tests of a suite share one set of them,
// made before the first test and released after the last.
class RasterTest : public velmor_test::VulkanTest {
protected:
    static void SetUpTestSuite() {
        VulkanTest::SetUpTestSuite();
        // A failed ASSERT returns from this function, so the setup below never runs with a null
        // device.
        ASSERT_NE(device, nullptr);
        library = std::make_unique<Lantern::ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface->get(), device.get());
        // The library and the cache get the same pattern, for one sample per pixel, so that the
        // pipelines of both agree.
        multisampling =
            Lantern::RasterShader::generateMultisamplingPattern(1, device->getCapabilities().sampleLocations);
        library->setupMultisamplingShaders(renderInterface->get(), device.get(), multisampling);
        cache = std::make_unique<Lantern::RasterShaderCache>(2, 3);
        cache->setup(device.get(), gpu::RenderShaderFormat::SPIRV, library.get(), multisampling);
    }

    static void TearDownTestSuite() {
        // The cache goes first because it was set up with plain pointers to the library and the
        // device; the base class tears down last.
        cache.reset();
        library.reset();
        VulkanTest::TearDownTestSuite();
    }

    // The specialised shader of the description once a compilation thread
    // has made it.
    static Lantern::RasterShader* compiledShader(const Lantern::ShaderDescription& description) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        Lantern::RasterShader* shader = cache->getGPUShader(description);
        while (shader == nullptr && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            shader = cache->getGPUShader(description);
        }
        // Null if the deadline passed first, so a caller must check the result before using it.
        return shader;
    }

    static inline std::unique_ptr<Lantern::ShaderLibrary> library;
    static inline std::unique_ptr<Lantern::RasterShaderCache> cache;
    static inline gpu::RenderMultisampling multisampling;
};

} // namespace lantern_test
