// Gathers, per projection, the console lights that its draws used and
// condenses them into one far-away "sun": the strongest light direction
// with its averaged colour.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

class State;

class LightManager {
public:
    struct Directional {
        interop::float4 direction; // w is 0
        interop::float3 colorSum;  // colours weighted by their squared length
        float weight;
    };

    std::vector<Directional> directionals;
    std::vector<interop::PointLight> pointLights; // point lights are not gathered
    interop::float3 ambientSum;
    int32_t ambientCount = 0;

    void reset();
    // A light marked as a point light is skipped while positional lighting
    // is on; any other light counts as directional.
    void processLight(State* state, unsigned char index, bool positional);
    void processDirLight(State* state, unsigned char index);
    void processAmbientLight(State* state, unsigned char index);
    void processPointLight(State* state, unsigned char index);
    interop::PointLight estimatedSunLight(float intensity, float distance) const;
    // Zero when no ambient light was gathered.
    interop::float3 estimatedAmbientLight(float intensity) const;
};

} // namespace Lantern
