/*
 * Accumulates console lights slot by slot, then condenses them into one estimated sun and one
 * averaged ambient colour. Directional lights with the same direction merge into a weighted sum,
 * while ambient lights add to a running sum and a count. The two estimate methods only read what
 * has gathered since the last reset, so they give useful results only after the lights have been
 * processed.
 */
#include "lantern/state/lantern_light_manager.hpp"

#include "lantern/common/lantern_console_memory.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <bit>

namespace Lantern {

namespace {

// The raw console light at index, or null beyond the eight slots.
const uint32_t* consoleLight(const State* state, unsigned char index) {
    return index < RSP::lightSlots ? state->rsp->lights[index] : nullptr;
}

interop::float3 lightColor(const uint32_t* light) {
    return {consoleU8(light, 0) / 255.0f, consoleU8(light, 1) / 255.0f, consoleU8(light, 2) / 255.0f};
}

} // namespace

void LightManager::reset() {
    directionals.clear();
    pointLights.clear();
    ambientSum = {};
    ambientCount = 0;
}

void LightManager::processLight(State* state, unsigned char index, bool positional) {
    const uint32_t* light = consoleLight(state, index);
    // With positional set, a light whose byte 3 is nonzero is dropped; without it, byte 3 plays no
    // part.
    if (light == nullptr || (positional && consoleU8(light, 3) != 0)) {
        return;
    }
    processDirLight(state, index);
}

void LightManager::processDirLight(State* state, unsigned char index) {
    const uint32_t* light = consoleLight(state, index);
    if (light == nullptr) {
        return;
    }
    const interop::float3 color = lightColor(light);
    // The weight is the squared length of the colour, so bright lights dominate: white weighs 3,
    // half grey 0.75 and black 0.
    const float weight = hlslpp::dot(color, color);
    const interop::float3 direction = {consoleS8(light, 8) / 127.0f, consoleS8(light, 9) / 127.0f,
                                       consoleS8(light, 10) / 127.0f};
    const interop::float3 weighted = color * weight;
    for (Directional& entry : directionals) {
        // Exact comparison works because equal direction bytes divided by 127 give equal floats.
        if (entry.direction.x == direction.x && entry.direction.y == direction.y &&
            entry.direction.z == direction.z) {
            entry.colorSum += weighted;
            entry.weight += weight;
            return;
        }
    }
    directionals.push_back({interop::float4(direction, 0.0f), weighted, weight});
}

void LightManager::processAmbientLight(State* state, unsigned char index) {
    const uint32_t* light = consoleLight(state, index);
    if (light == nullptr) {
        return;
    }
    ambientSum += lightColor(light);
    ambientCount++;
}

void LightManager::processPointLight(State*, unsigned char) {}

interop::PointLight LightManager::estimatedSunLight(float intensity, float distance) const {
    const Directional* strongest = nullptr;
    for (const Directional& entry : directionals) {
        // Skipping zero weights keeps black lights from becoming the sun and the division below
        // from being 0/0. On a tie the earlier entry stays.
        if (entry.weight > 0.0f && (strongest == nullptr || entry.weight > strongest->weight)) {
            strongest = &entry;
        }
    }
    interop::float3 direction = {0.5f, 1.0f, 0.0f};
    interop::float3 color = {0.8f, 0.7f, 0.6f};
    if (strongest != nullptr) {
        direction = strongest->direction.xyz();
        // Dividing by the weight turns the sum back into a colour: white plus half grey from one
        // direction give (3 + 0.375) / 3.75 = 0.9.
        color = strongest->colorSum / strongest->weight;
    }

    interop::PointLight sun = {};
    sun.position = hlslpp::normalize(direction) * distance;
    sun.direction = direction;
    sun.diffuseColor = color * intensity;
    sun.attenuationRadius = std::bit_cast<float>(0x51BA43B7u); // 1e11, as the shaders expect it
    // The radius grows with the distance, so the sun's apparent size seen from the origin stays
    // the same.
    sun.pointRadius = distance * 0.01f;
    sun.spotFalloffCosine = 1.0f;
    sun.spotMaxCosine = 1.0f;
    sun.specularColor = color * intensity * 0.5f;
    sun.shadowOffset = 0.0f;
    sun.attenuationExponent = 1.0f;
    sun.flickerIntensity = 0.0f;
    sun.groupBits = 1;
    return sun;
}

interop::float3 LightManager::estimatedAmbientLight(float intensity) const {
    // Without ambient lights the result is black, and the division by the count is never reached.
    if (ambientCount == 0) {
        return {};
    }
    return ambientSum * intensity / float(ambientCount);
}

} // namespace Lantern
