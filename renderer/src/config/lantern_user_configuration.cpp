/*
 * Forces configuration values into their permitted ranges, gives the sample count of an
 * antialiasing setting, and tells whether a restart would change the graphics API.
 */
#include "lantern/config/lantern_configuration.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// Clamps through the integer value, so numbers that match no enumerator are handled too: with a
// maximum of 2, 7 becomes 2 and -1 becomes 0.
template <typename Enum>
void clampEnum(Enum& value, int32_t maximum) {
    value = Enum(std::clamp(int32_t(value), 0, maximum));
}

} // namespace

void UserConfiguration::validate() {
    // Kept from before the clamp, so that the support test at the end judges the value as it was
    // read and not the one it was clamped to.
    const GraphicsAPI read = graphicsAPI;
    clampEnum(graphicsAPI, 3);
    clampEnum(resolution, 2);
    displayBuffering = int32_t(displayBuffering) > 0 ? DisplayBuffering::Triple : DisplayBuffering::Double;
    clampEnum(antialiasing, 3);
    clampEnum(filtering, 2);
    clampEnum(aspectRatio, 2);
    clampEnum(extAspectRatio, 2);
    clampEnum(upscale2D, 2);
    clampEnum(refreshRate, 2);
    clampEnum(internalColorFormat, 2);
    clampEnum(hardwareResolve, 2);
    resolutionMultiplier = std::clamp(resolutionMultiplier, 0.0, 32.0);
    if (downsampleMultiplier < 1) {
        downsampleMultiplier = 1;
    } else if (downsampleMultiplier > 32) {
        downsampleMultiplier = ResolutionMultiplierLimit;
    }
    // The lower bound is the single-precision 0.1, as the inspector stores it.
    constexpr double minimumAspect = double(0.1f);
    aspectTarget = std::clamp(aspectTarget, minimumAspect, 100.0);
    extAspectTarget = std::clamp(extAspectTarget, minimumAspect, 100.0);
    refreshRateTarget = std::clamp(refreshRateTarget, 10, 1000);
    if (!isGraphicsAPISupported(read)) {
        graphicsAPI = GraphicsAPI::Automatic;
    }
}

uint32_t UserConfiguration::msaaSampleCount(Antialiasing antialiasing) {
    switch (antialiasing) {
    case Antialiasing::MSAA2X:
        return 2;
    case Antialiasing::MSAA4X:
        return 4;
    case Antialiasing::MSAA8X:
        return 8;
    default:
        return 1;
    }
}

// Both conditions are needed: a new choice that resolves to the API already running changes
// nothing.
bool UserConfiguration::restartChangesGraphicsAPI(GraphicsAPI chosen, GraphicsAPI setUp, GraphicsAPI running) {
    return chosen != setUp && resolveGraphicsAPI(chosen) != running;
}

} // namespace Lantern
