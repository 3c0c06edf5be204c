// A swap chain that only has a size, for the passes that fit a picture into
// one; it has no images and presents nothing.
#pragma once

#include <gpu/render_interface.hpp>

#include <cstdint>

namespace lantern_test {

class SizedSwapChain : public gpu::RenderSwapChain {
public:
    SizedSwapChain(uint32_t width, uint32_t height) : width(width), height(height) {}

    bool present(uint32_t, gpu::RenderCommandSemaphore**, uint32_t) override { return false; }
    void wait() override {}
    bool resize() override { return false; }
    bool needsResize() const override { return false; }
    void setVsyncEnabled(bool) override {}
    bool isVsyncEnabled() const override { return false; }
    uint32_t getWidth() const override { return width; }
    uint32_t getHeight() const override { return height; }
    gpu::RenderTexture* getTexture(uint32_t) override { return nullptr; }
    uint32_t getTextureCount() const override { return 0; }
    bool acquireTexture(gpu::RenderCommandSemaphore*, uint32_t*) override { return false; }
    gpu::RenderWindow getWindow() const override { return {}; }
    bool isEmpty() const override { return width == 0 || height == 0; }
    uint32_t getRefreshRate() const override { return 60; }

private:
    uint32_t width;
    uint32_t height;
};

} // namespace lantern_test
