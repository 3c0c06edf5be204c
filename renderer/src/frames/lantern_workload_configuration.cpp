/*
 * Turns the window, user and emulator settings into one workload's render configuration, without
 * changing its sources. The source picture's aspect comes first, the target aspect follows from
 * it, and the horizontal scale, extended share and resolution follow from both. An unknown window
 * size, given as zero, makes the window-dependent choices fall back to the source aspect, no
 * extension and a multiplier of 1.
 */
#include "lantern/frames/lantern_workload_configuration.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Lantern {

namespace {

struct SourceAspect {
    float referenceHeight;
    float ratio;
};

// A frame without a size is taken for the console's usual 4:3 picture of
// 240 lines; very short frames count as 60 lines.
SourceAspect sourceAspect(const uint32_t fbSize[2]) {
    if (fbSize[1] == 0) {
        return {240.0f, 4.0f / 3.0f};
    }
    const float height = float(fbSize[1]);
    return {fbSize[1] < 61 ? 60.0f : height, float(fbSize[0]) / height};
}

// The order of the tests sets the priority: a manual aspect wins over everything, a missing window
// keeps the source, and the tall view overrides the window's ratio. Outside the manual and tall
// cases the result is never narrower than the source.
float targetAspect(const ConfigurationSources& s, float source, float scaleFactor) {
    const UserConfiguration& user = *s.user;
    if (user.aspectRatio == UserConfiguration::AspectRatio::Manual) {
        return scaleFactor * float(user.aspectTarget);
    }
    if (user.aspectRatio != UserConfiguration::AspectRatio::Expand || s.swapChainWidth == 0 || s.swapChainHeight == 0) {
        return source;
    }
    float ratio = float(s.swapChainWidth) / float(s.swapChainHeight);
    if (s.views.dsMode == 3 && s.views.dsSecondRatio > 0.0f) {
        ratio = s.views.dsSecondRatio;
    }
    float expanded = ratio * scaleFactor;
    if (s.views.dsMode == 2 || s.views.dsMode == 3) {
        expanded = std::max(expanded, source);
    }
    if (s.views.tallAspectOn) {
        return scaleFactor * s.views.tallRatio;
    }
    return std::max(source, expanded);
}

// How far the wider extended picture reaches between the source and the
// target aspect, as a fraction of that span.
float extAspectPercentage(const ConfigurationSources& s, float source, float target, float scaleFactor) {
    const UserConfiguration& user = *s.user;
    if (user.extAspectRatio == UserConfiguration::AspectRatio::Expand) {
        return 1.0f;
    }
    if (user.extAspectRatio != UserConfiguration::AspectRatio::Manual || s.swapChainWidth == 0 ||
        s.swapChainHeight == 0) {
        return 0.0f;
    }
    // With a factor of 1, a 4:3 source, a 16:9 target and a manual 14:9, the reach is 2/9 and the
    // span 4/9, which gives 0.5. The test below also keeps a zero span out of the division.
    const float reach = scaleFactor * float(user.extAspectTarget) - source;
    const float span = target - source;
    if (reach <= 0.0f || span <= 0.0f) {
        return 0.0f;
    }
    return std::min(reach / span, 1.0f);
}

float resolutionMultiplier(const ConfigurationSources& s, float referenceHeight) {
    const UserConfiguration& user = *s.user;
    const ScreenViews& v = s.views;
    if (user.resolution == UserConfiguration::Resolution::Manual) {
        if (s.flat1x && v.dsMode != 0 && !v.tallAspectOn) {
            return 1.0f;
        }
        return float(user.resolutionMultiplier);
    }
    if (user.resolution != UserConfiguration::Resolution::WindowIntegerScale || s.swapChainHeight == 0) {
        return 1.0f;
    }
    // The split tall view shows the picture in part of the window's
    // height, so the whole picture is that much taller.
    const bool splitTall = v.tallAspectOn && v.dsMode == 1;
    float height = float(s.swapChainHeight);
    if (splitTall) {
        // A split of 0.5 in a window 1080 high gives 2160, so 240 lines need a multiplier of 9
        // before dsResMax caps it. The floor of 0.1 limits the growth to ten times and prevents a
        // division by zero.
        const float part = v.dsSecondOnTop ? 1.0f - v.dsSplit : v.dsSplit;
        height /= std::max(part, 0.1f);
    }
    // Rounds up so the picture is at least as tall as the window: 1080 / 240 is 4.5 and becomes 5.
    float multiplier = std::max(1.0f, std::ceil(height / referenceHeight));
    if (splitTall && v.dsResMax > 0) {
        multiplier = std::min(multiplier, float(v.dsResMax));
    }
    return multiplier;
}

uint32_t targetRate(const ConfigurationSources& s) {
    switch (s.user->refreshRate) {
    case UserConfiguration::RefreshRate::Display:
        return s.swapChainRate;
    case UserConfiguration::RefreshRate::Manual: {
        const uint32_t manual = uint32_t(std::max(s.user->refreshRateTarget, 0));
        // A manual 120 on a 60 Hz display becomes 60; with the display rate unknown it stays 120.
        return s.swapChainRate != 0 ? std::min(manual, s.swapChainRate) : manual;
    }
    default:
        return 0;
    }
}

} // namespace

WorkloadConfiguration computeWorkloadConfiguration(const ConfigurationSources& s) {
    WorkloadConfiguration c;
    const SourceAspect source = sourceAspect(s.fbSize);
    const float scaleFactor = s.displayAspectRatio > 0.0f ? source.ratio / s.displayAspectRatio : 1.0f;
    c.aspectRatioSource = source.ratio;
    c.aspectRatioTarget = targetAspect(s, source.ratio, scaleFactor);
    c.extAspectPercentage = extAspectPercentage(s, source.ratio, c.aspectRatioTarget, scaleFactor);
    c.aspectRatioScale = c.aspectRatioTarget / c.aspectRatioSource;
    const float multiplier = resolutionMultiplier(s, source.referenceHeight);
    // Only the width takes the aspect scale: widening 4:3 to 16:9 at multiplier 5 gives about 6.67
    // by 5.
    c.resolutionScale = {multiplier * c.aspectRatioScale, multiplier};
    c.downsampleMultiplier = uint32_t(std::max(s.user->downsampleMultiplier, 1));
    c.targetRate = targetRate(s);
    if (s.emulator != nullptr) {
        c.postBlendNoise = s.emulator->dither.postBlendNoise;
        c.postBlendNoiseNegative = s.emulator->dither.postBlendNoiseNegative;
    }
    return c;
}

bool flat1xRecipe() {
    // Read once, on the first call; later changes to the environment have no effect. Only the
    // first character counts.
    static const bool on = [] {
        const char* value = std::getenv("QUARN_RECIPE_FLAT1X");
        return value != nullptr && value[0] == '1';
    }();
    return on;
}

} // namespace Lantern
