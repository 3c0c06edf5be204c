// The extra parameters and lights of a frame's draws at its end: defaults
// by depth mode, the materials of matching draw-call presets, the lights
// they place at a draw and the scene's own lights.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

// The three masks share no bits, so the cases can combine them freely with OR. The decal mode is
// two bits that are both set.
constexpr uint32_t zModeDecal = 0xC00;
constexpr uint32_t depthCompare = 0x10;
constexpr uint32_t depthUpdate = 0x20;

// One pair with one perspective projection holding a call per other-mode
// low word.
Workload& frameWithCalls(RendererHarness& h, const std::vector<uint32_t>& otherModeLows) {
    Workload& workload = h.workload();
    workload.addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
    FramebufferPair& pair = workload.currentFramebufferPair();
    pair.changeProjection(0, Projection::Type::Perspective);
    for (const uint32_t low : otherModeLows) {
        // Value-initialised, so apart from the other-mode word a call carries no settings that
        // could affect the result.
        GameCall call{};
        call.callDesc.otherMode.L = low;
        pair.addGameCall(call);
    }
    return workload;
}

// Lights lie on the x axis, so a placed light's y and z come purely from the draw's transform. The
// white diffuse and half-grey specular make any tint readable straight from the result.
PresetLights::Light light(float x, float radius, bool enabled) {
    PresetLights::Light l;
    l.description = {};
    l.description.position = interop::float3{x, 0.0f, 0.0f};
    l.description.diffuseColor = interop::float3{1.0f, 1.0f, 1.0f};
    l.description.specularColor = interop::float3{0.5f, 0.5f, 0.5f};
    l.description.attenuationRadius = radius;
    l.enabled = enabled;
    return l;
}

} // namespace

TEST(FrameExtraParams, DefaultsFollowTheDepthMode) {
    struct Case {
        const char* name;
        uint32_t otherModeLow;
        // Expected in both the order bias and the decal bias, which get the same value.
        float bias;
        float selfLight;
        // All bits set lets the lights of every group reach the draw; zero shuts them all out.
        uint32_t lightGroups;
    } const cases[] = {
        {"depth compare and update", depthCompare | depthUpdate, 0.0f, 0.0f, 0xFFFFFFFFu},
        {"depth compare only", depthCompare, 0.0f, 0.0f, 0xFFFFFFFFu},
        {"no depth: lit by itself, by no scene light", 0, 0.0f, 1.0f, 0},
        {"decal with depth compare", zModeDecal | depthCompare, 0.02f, 0.0f, 0xFFFFFFFFu},
        {"decal without depth bits is still a decal", zModeDecal, 0.02f, 0.0f, 0xFFFFFFFFu},
    };
    for (const bool mixOverride : {false, true}) {
        RendererHarness h;
        // The override value is set in both rounds, but must take effect only when this flag is
        // on; otherwise the mix stays 0.
        h.state.diffuseMixOverrideEnabled = mixOverride;
        h.state.diffuseMixOverride = 0.75f;
        std::vector<uint32_t> lows;
        for (const Case& c : cases) {
            // Calls are added in the order of the table, so record i below belongs to case i.
            lows.push_back(c.otherModeLow);
        }
        Workload& workload = frameWithCalls(h, lows);
        h.state.finishExtraParams(workload);
        const std::vector<interop::ExtraParams>& params = workload.drawData.extraParams;
        // Stops the test on a wrong count, as the loop below indexes the records by case.
        ASSERT_EQ(params.size(), std::size(cases)) << "one record per call, in call order";
        for (size_t i = 0; i < std::size(cases); i++) {
            SCOPED_TRACE(cases[i].name);
            const interop::ExtraParams& p = params[i];
            EXPECT_EQ(p.rspLightDiffuseMix, mixOverride ? 0.75f : 0.0f);
            EXPECT_EQ(p.depthOrderBias, cases[i].bias);
            EXPECT_EQ(p.depthDecalBias, cases[i].bias);
            EXPECT_EQ(float(p.selfLight.x), cases[i].selfLight);
            EXPECT_EQ(float(p.selfLight.z), cases[i].selfLight);
            EXPECT_EQ(p.lightGroupMaskBits, cases[i].lightGroups);
            EXPECT_EQ(p.uvDetailScale, 1.0f);
            EXPECT_EQ(p.reflectionFresnelFactor, 1.0f);
            EXPECT_EQ(float(p.specularColor.y), 0.5f);
            EXPECT_EQ(p.specularExponent, 5.0f);
            EXPECT_EQ(p.solidAlphaMultiplier, 1.0f);
            EXPECT_EQ(p.shadowAlphaMultiplier, 1.0f);
            EXPECT_EQ(p.shadowRayBias, 1.0f);
            EXPECT_EQ(p.roughnessFactor, 0.0f);
            EXPECT_EQ(p.enabledAttributes, 0u);
            // The parameters are also written back into the draw call itself, and the two copies
            // must agree.
            EXPECT_EQ(workload.fbPairs[0].projections[0].gameCalls[i].callDesc.extraParams.depthOrderBias,
                      cases[i].bias);
        }
    }
}

TEST(FrameExtraParams, MaterialsChangeTheirFieldsAndPlaceTheirLightsAtTheDraw) {
    RendererHarness h;
    // A disabled light preset is not part of the scene, but a material may
    // still place it.
    PresetLights lamp;
    lamp.enabled = false;
    // Only light a is switched on. Light b checks that a material skips the disabled lights of the
    // preset it places.
    lamp.lights["a"] = light(1.0f, 10.0f, true);
    lamp.lights["b"] = light(5.0f, 10.0f, false);
    h.state.presetLightsLibrary.presetMap["lamp"] = lamp;
    PresetLights sky;
    sky.lights["sun"] = light(100.0f, 1000.0f, true);
    sky.lights["moon"] = light(-100.0f, 1000.0f, false);
    h.state.presetLightsLibrary.presetMap["sky"] = sky;

    PresetMaterial glow;
    glow.description.specularExponent = 9.0f;
    glow.description.depthOrderBias = 0.5f;
    // The mask names the exponent only, so the depth bias of 0.5 set above must not reach the
    // draw.
    glow.description.enabledAttributes = interop::ExtraParams::SpecularExponent;
    // Not covered by the attribute mask: it reaches the call although the mask names only the
    // exponent.
    glow.interpolationEnabled = false;
    glow.lightPresetName = "lamp";
    // The scale applies to the light's offset from the draw as well as to its radius.
    glow.lightScale = 2.0f;
    // At 1 the light's colours are multiplied fully by the primitive colour.
    glow.lightPrimColorTint = 1.0f;
    glow.lightEnvAlphaAttenuation = 0.5f;
    h.state.presetMaterialLibrary.presetMap["glow"] = glow;
    PresetDrawCall everything; // an empty mask matches every draw
    everything.materialPresetName = "glow";
    h.state.presetDrawCallLibrary.presetMap["all"] = everything;

    Workload& workload = frameWithCalls(h, {depthCompare | depthUpdate});
    DrawCall& call = workload.fbPairs[0].projections[0].gameCalls[0].callDesc;
    workload.drawData.worldTransforms.assign(3, hlslpp::float4x4::identity());
    // Row 3 holds the translation. Only the last of the three transforms is moved, so a light
    // placed by any other one would stay near the origin.
    workload.drawData.worldTransforms[2][3] = hlslpp::float4(10.0f, 20.0f, 30.0f, 1.0f);
    // Selects transform 2 as the place where the material's lights go.
    call.maxWorldMatrix = 2;
    call.rdpParams.primColor = interop::float4(0.5f, 0.25f, 1.0f, 1.0f);
    call.rdpParams.envColor = interop::float4(1.0f, 1.0f, 1.0f, 0.2f);

    // Scene lights are added first, and finishing the parameters appends the material's lights
    // after them; the indices checked below rely on this order.
    h.state.addSceneLights(workload);
    h.state.finishExtraParams(workload);

    const interop::ExtraParams& p = workload.drawData.extraParams.at(0);
    EXPECT_EQ(p.specularExponent, 9.0f);
    EXPECT_EQ(p.depthOrderBias, 0.0f) << "only the fields the material enables change";
    EXPECT_FALSE(workload.fbPairs[0].projections[0].gameCalls[0].interpolationEnabled);

    // The scene's enabled light first, then the material's enabled light:
    // moved to the draw's transform, scaled, tinted by the primitive colour
    // and its radius attenuated by the environment alpha: 1 + 0.5 x (0.2 - 1).
    ASSERT_EQ(workload.pointLights.size(), 2u);
    // This is sun. The disabled moon is missing, and so is a scene copy of light a, because its
    // preset is disabled.
    EXPECT_EQ(float(workload.pointLights[0].position.x), 100.0f);
    const interop::PointLight& placed = workload.pointLights[1];
    // The light's own x of 1 is scaled by 2 and added to the draw's 10.
    EXPECT_EQ(float(placed.position.x), 12.0f);
    EXPECT_EQ(float(placed.position.y), 20.0f);
    EXPECT_EQ(float(placed.position.z), 30.0f);
    EXPECT_FLOAT_EQ(float(placed.diffuseColor.x), 0.5f);
    EXPECT_FLOAT_EQ(float(placed.diffuseColor.y), 0.25f);
    EXPECT_FLOAT_EQ(float(placed.diffuseColor.z), 1.0f);
    // The specular colour is tinted too: 0.5 x 0.25 = 0.125.
    EXPECT_FLOAT_EQ(float(placed.specularColor.y), 0.125f);
    // The radius of 10 is doubled to 20 and attenuated by 0.6, which gives 12.
    EXPECT_FLOAT_EQ(placed.attenuationRadius, 10.0f * 2.0f * 0.6f);
}
