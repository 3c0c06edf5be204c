// The materials of a frame's draws at its end: a draw that a draw-call preset
// matches takes its material's choice of frame interpolation; other draws
// keep theirs.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

using namespace Lantern;
using lantern_test::RendererHarness;

TEST(FrameMaterials, AMatchedDrawTakesItsMaterialsInterpolation) {
    // Both runs are needed: the one without presets shows that applyMaterials leaves an unmatched
    // draw's setting alone.
    for (const bool presets : {false, true}) {
        SCOPED_TRACE(presets ? "a preset matches every draw" : "no presets");
        // A new harness for each run keeps the presets of one out of the other.
        RendererHarness h;
        if (presets) {
            PresetMaterial still;
            still.interpolationEnabled = false;
            h.state.presetMaterialLibrary.presetMap["still"] = still;
            PresetDrawCall everything; // an empty mask matches every draw
            everything.materialPresetName = "still";
            h.state.presetDrawCallLibrary.presetMap["all"] = everything;
        }
        Workload& workload = h.workload();
        // The order matters: the projection goes into the pair just added, and the call into the
        // projection just set.
        workload.addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
        FramebufferPair& pair = workload.currentFramebufferPair();
        pair.changeProjection(0, Projection::Type::Perspective);
        GameCall call{};
        // The call starts with interpolation on, so only the matched material can turn it off.
        call.interpolationEnabled = true;
        pair.addGameCall(call);

        h.state.applyMaterials(workload);
        EXPECT_EQ(pair.projections[0].gameCalls[0].interpolationEnabled, !presets);
    }
}

namespace {

// A frame with one perspective draw whose world transform moves it to
// (10, 20, 30), with the given primitive colour.
struct MaterialFrame {
    explicit MaterialFrame(interop::float4 primColor = {1.0f, 1.0f, 1.0f, 1.0f}) {
        Workload& workload = h.workload();
        hlslpp::float4x4 world = hlslpp::float4x4::identity();
        // The translation goes in the last row, as vectors are multiplied from the left as rows.
        world[3] = {10.0f, 20.0f, 30.0f, 1.0f};
        // The index is taken before the push, so it names the new matrix however many the list
        // already holds.
        const uint16_t transform = uint16_t(workload.drawData.worldTransforms.size());
        workload.drawData.worldTransforms.push_back(world);
        workload.addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
        FramebufferPair& pair = workload.currentFramebufferPair();
        pair.changeProjection(0, Projection::Type::Perspective);
        // Value initialisation zeroes the call's extra parameters, which is why a field that no
        // material enables is expected to read 0.
        GameCall call{};
        call.callDesc.rdpParams.primColor = primColor;
        // Equal bounds tie the draw to exactly one world matrix, the one its lights are placed by.
        call.callDesc.minWorldMatrix = transform;
        call.callDesc.maxWorldMatrix = transform;
        pair.addGameCall(call);
    }

    // Draw-call presets "1", "2", ... that match every draw, naming the
    // materials in order.
    void match(const std::vector<PresetMaterial>& materials) {
        int n = 0;
        for (const PresetMaterial& material : materials) {
            const std::string name = std::to_string(++n);
            h.state.presetMaterialLibrary.presetMap[name] = material;
            // Indexing creates the draw-call preset with its default, empty mask, so it matches
            // without further setup. The lists here hold at most three materials, so the names
            // sort alike as text and as numbers.
            h.state.presetDrawCallLibrary.presetMap[name].materialPresetName = name;
        }
    }

    const GameCall& call() { return h.workload().fbPairs[0].projections[0].gameCalls[0]; }
    const std::vector<interop::PointLight>& lights() { return h.workload().pointLights; }
    void end() { h.state.applyMaterials(h.workload()); }

    RendererHarness h;
};

PresetMaterial roughness(float value, uint32_t bits) {
    PresetMaterial material;
    // Both values are written whatever the bits say, so a test can tell a field that was skipped
    // from one that was never set.
    material.description.roughnessFactor = value;
    material.description.rspLightDiffuseMix = 0.75f;
    material.description.enabledAttributes = bits;
    return material;
}

PresetLights::Light lightAt(interop::float3 position, bool enabled = true) {
    PresetLights::Light light;
    light.description.position = position;
    light.description.diffuseColor = {1.0f, 1.0f, 1.0f};
    light.description.specularColor = {1.0f, 1.0f, 1.0f};
    // The two radii differ so that a scale applied to the wrong one shows up.
    light.description.attenuationRadius = 100.0f;
    light.description.pointRadius = 5.0f;
    light.enabled = enabled;
    return light;
}

} // namespace

TEST(FrameMaterials, LaterMaterialsOverrideTheFieldsTheyEnable) {
    using A = interop::ExtraParams::Attribute;
    struct Case {
        const char* name;
        std::vector<PresetMaterial> materials;
        float roughness;
        float diffuseMix;
    };
    // Materials apply in order, each writing only the fields whose bits it sets. In the third row
    // 0x20000 is 1 << 17, so the mix becomes 0.75 while the roughness of 0.5 is not copied and
    // stays 0.
    const Case cases[] = {
        {"the later material wins",
         {roughness(0.2f, A::RoughnessFactor), roughness(0.5f, A::RoughnessFactor)},
         0.5f,
         0.0f},
        {"a clear bit keeps the earlier value", {roughness(0.2f, A::RoughnessFactor), roughness(0.5f, 0)}, 0.2f, 0.0f},
        {"bit 17 sets the diffuse mix", {roughness(0.5f, 0x20000)}, 0.0f, 0.75f},
        {"bit 12 stands for nothing", {roughness(0.5f, 0x1000)}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialFrame frame;
        frame.match(c.materials);
        frame.end();
        EXPECT_EQ(frame.call().extraParams.roughnessFactor, c.roughness);
        EXPECT_EQ(frame.call().extraParams.rspLightDiffuseMix, c.diffuseMix);
        EXPECT_EQ(frame.call().extraParams.enabledAttributes, 0u) << "the enabling word itself is not copied";
    }
}

TEST(FrameMaterials, MaterialLightsArePlacedScaledAndTintedAtTheDraw) {
    MaterialFrame frame({0.5f, 1.0f, 0.0f, 0.0f});
    PresetLights& lamps = frame.h.state.presetLightsLibrary.presetMap["lamps"];
    lamps.enabled = false; // serves materials only: no world lights
    lamps.lights["a"] = lightAt({1.0f, 0.0f, 0.0f});
    // A disabled light is skipped even when a material names its group, so each use of "lamps"
    // yields one light, not two.
    lamps.lights["b"] = lightAt({0.0f, 1.0f, 0.0f}, false);
    // This group is left enabled, so its sun joins the frame without any material, while its
    // disabled moon does not.
    frame.h.state.presetLightsLibrary.presetMap["sky"].lights["sun"] = lightAt({7.0f, 8.0f, 9.0f});
    frame.h.state.presetLightsLibrary.presetMap["sky"].lights["moon"] = lightAt({0.0f, 0.0f, 0.0f}, false);
    PresetMaterial scaled;
    scaled.lightPresetName = "lamps";
    scaled.lightScale = 2.0f;
    PresetMaterial tinted;
    tinted.lightPresetName = "lamps";
    tinted.lightPrimColorTint = 1.0f;
    tinted.lightPrimAlphaAttenuation = 1.0f;
    // A name that the library does not hold adds no light and does not disturb the other
    // materials.
    PresetMaterial missing;
    missing.lightPresetName = "nothing";
    frame.match({scaled, tinted, missing});
    frame.end();

    const std::vector<interop::PointLight>& lights = frame.lights();
    // An assertion, not an expectation, because the lines below index the list. World lights come
    // first, then those of the materials in matching order.
    ASSERT_EQ(lights.size(), 3u) << "the enabled preset's enabled light, then one light per naming material";
    EXPECT_EQ(lights[0].position, (interop::float3{7.0f, 8.0f, 9.0f})) << "a world light stays as stored";
    // The scale applies to the offset before the draw's translation: (1, 0, 0) × 2 + (10, 20, 30)
    // = (12, 20, 30). The reach doubles from 100 to 200, but the point radius keeps its 5.
    EXPECT_EQ(lights[1].position, (interop::float3{12.0f, 20.0f, 30.0f}));
    EXPECT_EQ(lights[1].attenuationRadius, 200.0f);
    EXPECT_EQ(lights[1].pointRadius, 5.0f);
    EXPECT_EQ(lights[1].diffuseColor, (interop::float3{1.0f, 1.0f, 1.0f})) << "tint 0 leaves the colour";
    // At the default scale the offset stays 1, giving x = 11. A full tint multiplies the white
    // light by the primitive colour, leaving (0.5, 1, 0) for both diffuse and specular.
    EXPECT_EQ(lights[2].position, (interop::float3{11.0f, 20.0f, 30.0f}));
    EXPECT_EQ(lights[2].diffuseColor, (interop::float3{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(lights[2].specularColor, (interop::float3{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(lights[2].attenuationRadius, 0.0f) << "a primitive alpha of 0 takes the whole reach";
}
