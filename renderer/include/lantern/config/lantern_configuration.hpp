// The renderer's three configuration records with their defaults: the
// user's persistent settings, the emulation switches and the enhancement
// switches.
#pragma once

#include <cstdint>

namespace Lantern {

struct UserConfiguration {
    enum class GraphicsAPI : int32_t { D3D12, Vulkan, Metal, Automatic };
    enum class Resolution : int32_t { Original, WindowIntegerScale, Manual };
    enum class DisplayBuffering : int32_t { Double, Triple };
    enum class Antialiasing : int32_t { None, MSAA2X, MSAA4X, MSAA8X };
    enum class Filtering : int32_t { Nearest, Linear, AntiAliasedPixelScaling };
    enum class AspectRatio : int32_t { Original, Expand, Manual };
    enum class Upscale2D : int32_t { Original, ScaledOnly, All };
    enum class RefreshRate : int32_t { Original, Display, Manual };
    enum class InternalColorFormat : int32_t { Standard, High, Automatic };
    enum class HardwareResolve : int32_t { Disabled, Enabled, Automatic };

    static constexpr int32_t ResolutionMultiplierLimit = 32;

    GraphicsAPI graphicsAPI = GraphicsAPI::Automatic;
    Resolution resolution = Resolution::WindowIntegerScale;
    DisplayBuffering displayBuffering = DisplayBuffering::Double;
    Antialiasing antialiasing = Antialiasing::None;
    double resolutionMultiplier = 2.0;
    int32_t downsampleMultiplier = 1;
    Filtering filtering = Filtering::AntiAliasedPixelScaling;
    AspectRatio aspectRatio = AspectRatio::Original;
    // 16/9 computed in single precision, then widened.
    double aspectTarget = double(16.0f / 9.0f);
    AspectRatio extAspectRatio = AspectRatio::Original;
    double extAspectTarget = double(16.0f / 9.0f);
    Upscale2D upscale2D = Upscale2D::ScaledOnly;
    bool threePointFiltering = true;
    RefreshRate refreshRate = RefreshRate::Original;
    int32_t refreshRateTarget = 60;
    InternalColorFormat internalColorFormat = InternalColorFormat::Automatic;
    HardwareResolve hardwareResolve = HardwareResolve::Automatic;
    bool idleWorkActive = true;
    bool developerMode = false;

    // Brings every field into its range; an interface this build cannot
    // create becomes Automatic.
    void validate();
    uint32_t msaaSampleCount() const { return msaaSampleCount(antialiasing); }
    // 2, 4 or 8 for the multisampling levels, 1 for None and anything else.
    static uint32_t msaaSampleCount(Antialiasing antialiasing);
    // Whether this build can create the interface (Automatic always).
    static bool isGraphicsAPISupported(GraphicsAPI graphicsAPI);
    // The interface this build creates for the choice.
    static GraphicsAPI resolveGraphicsAPI(GraphicsAPI graphicsAPI);
    // Whether this build draws with the interface: it creates it and
    // carries the renderer's shaders in its format (Automatic always).
    static bool canDrawWith(GraphicsAPI graphicsAPI);
    // Whether a restart would draw with another interface than `running`,
    // which set-up made when asked for `setUp`: only a choice other than
    // that one does (after a fallback a restart falls back again).
    static bool restartChangesGraphicsAPI(GraphicsAPI chosen, GraphicsAPI setUp, GraphicsAPI running);

    friend bool operator==(const UserConfiguration&, const UserConfiguration&) = default;
};

struct EmulatorConfiguration {
    struct {
        bool postBlendNoise = true;
        bool postBlendNoiseNegative = false;
    } dither;
    struct {
        bool renderToRAM = true;
        bool copyWithGPU = true;
    } framebuffer;
};

struct EnhancementConfiguration {
    enum class PresentationMode : int32_t { Console, SkipBuffering, PresentEarly };

    struct {
        bool reinterpretationFixULS = true;
    } framebuffer;
    struct {
        PresentationMode mode = PresentationMode::SkipBuffering;
        bool removeBlackBorders = true;
    } presentation;
    struct {
        bool fixLRWithScissor = true;
    } rect;
    struct {
        bool forceBranch = false;
    } f3dex;
    struct {
        bool fixBilerpMismatch = true;
        bool framebufferFastPath = true;
    } s2dex;
    struct {
        bool scaleLOD = false;
    } textures;
};

} // namespace Lantern
