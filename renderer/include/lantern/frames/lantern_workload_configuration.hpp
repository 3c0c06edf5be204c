// How one workload is rendered, derived when the render thread takes it:
// the aspect-ratio correction, the resolution scale and downsample
// multiplier, and the display rate that interpolation aims at, from the
// user's settings, the swap chain and the frame's video-interface size. The
// two-screen and tall views change the aspect and resolution rules.
#pragma once

#include "lantern/config/lantern_configuration.hpp"

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

struct WorkloadConfiguration {
    alignas(16) hlslpp::float2 resolutionScale = {1.0f, 1.0f};
    uint32_t downsampleMultiplier = 1;
    float aspectRatioSource = 1.0f;
    float aspectRatioTarget = 1.0f;
    float aspectRatioScale = 1.0f;
    float extAspectPercentage = 1.0f;
    uint32_t targetRate = 0;
    // The emulation switches the frame's draws follow.
    bool postBlendNoise = true;
    bool postBlendNoiseNegative = false;
};

// The state of the two-screen and tall views when the workload is taken.
struct ScreenViews {
    int32_t dsMode = 0; // 0 off, 1 split tall picture, 2 panel, 3 whole picture on the second screen
    float dsSecondRatio = 0.0f;
    bool tallAspectOn = false;
    float tallRatio = 0.0f;
    float dsSplit = 0.5f;
    bool dsSecondOnTop = false;
    int32_t dsResMax = 0;
};

struct ConfigurationSources {
    uint32_t fbSize[2] = {};
    float displayAspectRatio = 0.0f;
    uint32_t swapChainWidth = 0;
    uint32_t swapChainHeight = 0;
    uint32_t swapChainRate = 0;
    const UserConfiguration* user = nullptr;
    const EmulatorConfiguration* emulator = nullptr;
    ScreenViews views;
    // The single-resolution recipe: two-screen layouts outside the tall
    // view render at the console's resolution.
    bool flat1x = false;
};

WorkloadConfiguration computeWorkloadConfiguration(const ConfigurationSources& sources);

// Whether the environment switch QUARN_RECIPE_FLAT1X begins with '1'; read
// once per process.
bool flat1xRecipe();

} // namespace Lantern
