// One Vulkan device and shader library per suite and a framebuffer worker
// per test, for the paths between console memory and render targets.
#pragma once

#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/frames/lantern_framebuffer_change.hpp>
#include <lantern/render/lantern_native_target.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern_test {

inline constexpr uint8_t FmtRGBA = 0;
inline constexpr uint8_t Siz16 = 2;
inline constexpr uint32_t NoDither = 3;

// A 16-bit image in console byte order, RGBA5551 with alpha set; images of
// different seeds differ in every pixel.
inline std::vector<uint8_t> rgba16Image(uint32_t width, uint32_t height, uint32_t seed) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < width * height; i++) {
        const uint16_t value = uint16_t(((i * 0x9E37u + seed * 0x2A2Au) & 0xFFFE) | 1);
        bytes.push_back(uint8_t(value >> 8));
        bytes.push_back(uint8_t(value));
    }
    return bytes;
}

inline gpu::RenderMultisampling singleSample() {
    gpu::RenderMultisampling multisampling;
    multisampling.sampleCount = 1;
    return multisampling;
}

class NativeTargetTest : public velmor_test::VulkanTest {
protected:
    static void SetUpTestSuite() {
        VulkanTest::SetUpTestSuite();
        ASSERT_NE(device, nullptr);
        library = std::make_unique<Lantern::ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface->get(), device.get());
        library->setupMultisamplingShaders(renderInterface->get(), device.get(), singleSample());
    }

    static void TearDownTestSuite() {
        library.reset();
        VulkanTest::TearDownTestSuite();
    }

    void SetUp() override {
        VulkanTest::SetUp();
        worker = std::make_unique<Lantern::RenderWorker>(device.get(), "Framebuffer Graphics",
                                                         gpu::RenderCommandListType::DIRECT);
    }

    void TearDown() override {
        worker.reset();
        VulkanTest::TearDown();
    }

    // One upload from console memory in its own submission.
    uint32_t upload(Lantern::NativeTarget& native, uint32_t width, uint32_t height, const std::vector<uint8_t>& bytes,
                    bool noComparison = false) {
        Lantern::RenderWorkerExecution execution(worker.get());
        Lantern::FramebufferChange* change =
            pool.use(worker.get(), Lantern::FramebufferChange::Type::Color, width, height, false);
        return native.copyFromRAM(worker.get(), *change, width, height, Siz16, FmtRGBA, bytes.data(), noComparison,
                                  library.get());
    }

    static inline std::unique_ptr<Lantern::ShaderLibrary> library;
    std::unique_ptr<Lantern::RenderWorker> worker;
    Lantern::FramebufferChangePool pool;
};

} // namespace lantern_test
