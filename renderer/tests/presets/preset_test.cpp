// Preset libraries and their files, draw-call keys and matching, and the
// material lookup the end of a frame makes for every draw call.
#include "temp_directory.hpp"

#include <lantern/frames/lantern_draw_data.hpp>
#include <lantern/presets/lantern_preset_draw_call.hpp>
#include <lantern/presets/lantern_preset_lights.hpp>
#include <lantern/presets/lantern_preset_material.hpp>
#include <lantern/presets/lantern_preset_scene.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace Lantern;
using lantern_test::TempDirectory;
using json = nlohmann::json;

namespace {

// Bits of a preset's mask.attribute. Each one makes matches() compare that part of the key, and
// with no bit set the preset matches every call.
constexpr uint64_t textureBit = 1u << 8;
constexpr uint64_t combineBit = 1u << 7;
constexpr uint64_t otherModeBit = 1u << 9;

// Fills the hash slots from the front and leaves the rest of the key at its defaults. Pass no more
// hashes than tmemHashes has slots, as the index is not checked.
DrawCallKey keyWithHashes(std::initializer_list<uint64_t> hashes) {
    DrawCallKey key;
    size_t i = 0;
    for (const uint64_t hash : hashes) {
        key.tmemHashes[i++] = hash;
    }
    return key;
}

PresetDrawCall presetFor(const DrawCallKey& key, uint64_t attributes, const std::string& material) {
    PresetDrawCall preset;
    preset.key = key;
    preset.mask.attribute = attributes;
    // Only the low four bits of otherModeL are compared, and only if the attribute bit asks for
    // it. Against a call's 0x35, a preset's 0x25 agrees (both give 5) and 0x34 does not (4 against
    // 5).
    preset.mask.otherModeL = 0xF;
    preset.materialPresetName = material;
    return preset;
}

// Turns cache indices back into material names by comparing lightPresetName. This works only while
// each material in the test has a different lightPresetName; two with the same one would both be
// listed for a single index.
std::vector<std::string> materialNames(const PresetDrawCallLibrary& library, std::span<const uint32_t> indices,
                                       const PresetMaterialLibrary& materials) {
    std::vector<std::string> names;
    for (const uint32_t index : indices) {
        for (const auto& [name, material] : materials.presetMap) {
            if (material.lightPresetName == library.materialCache[index].lightPresetName) {
                names.push_back(name);
            }
        }
    }
    return names;
}

} // namespace

TEST(PresetLibraryTest, FilesKeepNameOrderAndMergeOnLoad) {
    TempDirectory directory;
    PresetSceneLibrary library;
    // Inserted in reverse order, so that the order checked in the file comes from the names and
    // not from the insertion.
    library.presetMap["b"] = PresetScene{};
    library.presetMap["a"] = PresetScene{};
    library.presetMap["a"].enabled = false;
    ASSERT_TRUE(library.save(directory / "scenes.json"));
    const std::string text = lantern_test::readText(directory / "scenes.json");
    EXPECT_LT(text.find("\"name\": \"a\""), text.find("\"name\": \"b\""));
    EXPECT_EQ(text.back(), '\n');

    PresetSceneLibrary loaded;
    // Loading adds to what is already there: one kept preset and two from the file make three.
    loaded.presetMap["kept"] = PresetScene{};
    ASSERT_TRUE(loaded.load(directory / "scenes.json"));
    EXPECT_EQ(loaded.presetMap.size(), 3u);
    EXPECT_FALSE(loaded.presetMap["a"].enabled);
    // A key missing from a file reads as 0 for this field, so 0.35 shows that the default was
    // really written.
    EXPECT_EQ(loaded.presetMap["b"].tonemapExposure, 0.35f);

    // The later of two elements wins; an empty name and a missing
    // "enabled" are handled as the format says.
    PresetSceneLibrary merged;
    // The second "x" replaces the first as a whole. Its missing "enabled" reads as false instead
    // of keeping the true of the first element, and the element with the empty name is dropped,
    // which leaves one preset.
    merged.readJson(json::parse(R"({"presets": [{"name": "x", "enabled": true, "tonemapWhite": 1},
        {"name": "x", "tonemapWhite": 2}, {"name": "", "enabled": true}]})"));
    ASSERT_EQ(merged.presetMap.size(), 1u);
    EXPECT_EQ(merged.presetMap["x"].tonemapWhite, 2.0f);
    EXPECT_FALSE(merged.presetMap["x"].enabled);

    // An empty library saves as a document with no presets, which loads
    // again and adds nothing; a document that is not an object is refused.
    ASSERT_TRUE(PresetSceneLibrary{}.save(directory / "empty.json"));
    EXPECT_EQ(json::parse(lantern_test::readText(directory / "empty.json")), json::parse(R"({"presets": []})"));
    EXPECT_TRUE(loaded.load(directory / "empty.json"));
    EXPECT_EQ(loaded.presetMap.size(), 3u);
    // A default json value is null, not an empty object, and reading it throws instead of
    // returning false.
    EXPECT_THROW(loaded.readJson(json()), json::type_error);
    EXPECT_FALSE(std::filesystem::exists(directory / "empty.json.part"));

    // Capturing has to start before the load, because the message goes to stderr while the load
    // fails. A file that cannot be opened is reported and returns false, without an exception.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loaded.load(directory / "missing.json"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to open file at "), std::string::npos);
}

TEST(PresetDrawCallTest, MatchingByMask) {
    DrawCallKey call = keyWithHashes({0xA, 0xB});
    call.combineL = 1;
    call.combineH = 2;
    call.otherModeL = 0x35;
    struct Case {
        const char* name;
        PresetDrawCall preset;
        bool matches;
    };
    DrawCallKey combine = call;
    // Only the high word differs here, while otherCombine below changes both. Together they show
    // that the combiner test fails only when neither word is equal.
    combine.combineH = 99;
    DrawCallKey otherCombine = call;
    otherCombine.combineL = 98;
    otherCombine.combineH = 99;
    DrawCallKey otherMode = call;
    otherMode.otherModeL = 0x25; // differs outside the mask's low four bits
    DrawCallKey inMask = call;
    inMask.otherModeL = 0x34;
    const Case cases[] = {
        {"a zero mask matches everything", presetFor(keyWithHashes({0x1}), 0, ""), true},
        {"one equal combiner word is enough", presetFor(combine, combineBit, ""), true},
        {"both combiner words differ", presetFor(otherCombine, combineBit, ""), false},
        {"hashes in another order", presetFor(keyWithHashes({0xB, 0xA}), textureBit, ""), true},
        {"a missing hash", presetFor(keyWithHashes({0xA}), textureBit, ""), false},
        {"mode bits outside the mask", presetFor(otherMode, otherModeBit, ""), true},
        {"mode bits inside the mask", presetFor(inMask, otherModeBit, ""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.preset.matches(call), c.matches) << c.name;
    }
    // A draw call's list of hashes ends at its first zero.
    EXPECT_FALSE(presetFor(keyWithHashes({0xA}), textureBit, "").matches(keyWithHashes({0, 0xA})));
}

TEST(PresetDrawCallTest, KeysComeFromTheCallsTiles) {
    DrawData data;
    data.callTiles.resize(10);
    for (uint32_t i = 0; i < 10; i++) {
        data.callTiles[i].tmemHashOrID = 100 + i;
    }
    data.callTiles[2].tileCopyUsed = 1; // a framebuffer copy, not a TMEM hash
    DrawCall call{};
    call.tileIndex = 1;
    // Tiles 1 to 9 are one more than the eight hashes compared below. The framebuffer copy at tile
    // 2 leaves a 0 in its slot instead of moving the others up, and the 109 of the ninth tile is
    // left out.
    call.tileCount = 9;
    call.colorCombiner = {5, 6};
    call.otherMode = {7, 8};
    call.geometryMode = 9;
    const DrawCallKey key = DrawCallKey::fromDrawCall(call, data, nullptr);
    EXPECT_EQ((std::vector<uint64_t>(key.tmemHashes, key.tmemHashes + 8)),
              (std::vector<uint64_t>{101, 0, 103, 104, 105, 106, 107, 108}));
    EXPECT_EQ(key.combineL, 5u);
    EXPECT_EQ(key.otherModeH, 8u);
    EXPECT_EQ(key.geometryMode, 9u);
    EXPECT_EQ(key, DrawCallKey::fromDrawCall(call, data, nullptr));
    EXPECT_NE(key.hash(), DrawCallKey{}.hash());
}

TEST(PresetDrawCallTest, OlderFormsAreRead) {
    PresetDrawCall filtered;
    // The older "combine" packs both words into one number: 8589934593 is 2 * 2^32 + 1, so the low
    // word is 1 and the high word 2. With enabledAttributes 0 the preset then matches a key that
    // shares nothing with it.
    ASSERT_TRUE(filtered.readJson(json::parse(R"({"enabled": true, "filter": {"combine": 8589934593,
        "enabledAttributes": 0}, "materialPresetName": "m"})")));
    EXPECT_EQ(filtered.key.combineL, 1u);
    EXPECT_EQ(filtered.key.combineH, 2u);
    EXPECT_EQ(filtered.mask.otherModeL, 0xFFFFFFFFu);
    EXPECT_TRUE(filtered.matches(keyWithHashes({0x5})));

    PresetDrawCall hashed;
    hashed.readJson(json::parse(R"({"key": {"textureHashes": [1, 2]}})"));
    // The slot holds all ones and not 0, because a zero would read as the end of the list of
    // hashes.
    EXPECT_EQ(hashed.key.tmemHashes[7], ~uint64_t(0));

    // Written presets use the current form only and read back equal.
    PresetDrawCall written = presetFor(keyWithHashes({3, 4}), textureBit | combineBit, "glass");
    json object;
    written.writeJson(object);
    EXPECT_FALSE(object.contains("filter"));
    PresetDrawCall back;
    back.readJson(object);
    EXPECT_EQ(back.key, written.key);
    EXPECT_EQ(back.mask.attribute, written.mask.attribute);
    EXPECT_EQ(back.materialPresetName, "glass");
}

TEST(PresetDrawCallTest, MaterialsResolveOncePerKeyInNameOrder) {
    PresetMaterialLibrary materials;
    // The two light preset names differ so that materialNames can tell the materials apart.
    materials.presetMap["X"].lightPresetName = "x";
    materials.presetMap["Y"].lightPresetName = "y";
    PresetDrawCallLibrary library;
    const DrawCallKey key = keyWithHashes({0xA});
    library.presetMap["b"] = presetFor(key, textureBit, "Y");
    library.presetMap["a"] = presetFor(key, textureBit, "X");
    library.presetMap["c"] = presetFor(key, textureBit, "missing");
    library.presetMap["d"] = presetFor(key, textureBit, "X");
    library.presetMap["e"] = presetFor(key, textureBit, "Y");
    library.presetMap["e"].enabled = false;

    // Presets apply in the order of their names, not of their insertion: a gives X, b gives Y and
    // d gives X again. c names a material that does not exist and e is disabled, so neither adds
    // an index.
    EXPECT_EQ(materialNames(library, library.findMaterialsInCache(key, materials), materials),
              (std::vector<std::string>{"X", "Y", "X"}));
    // Presets a and d share one cached copy of X, so three indices refer to two materials.
    EXPECT_EQ(library.materialCache.size(), 2u);
    EXPECT_TRUE(library.findMaterialsInCache(keyWithHashes({0xB}), materials).empty());

    // Once resolved, a key does not see new materials until the cache is
    // cleared.
    materials.presetMap["missing"].lightPresetName = "m";
    EXPECT_EQ(library.findMaterialsInCache(key, materials).size(), 3u);
    library.clearCache();
    // The fourth index comes from c, whose material now exists; e stays out because it is still
    // disabled.
    EXPECT_EQ(library.findMaterialsInCache(key, materials).size(), 4u);

    PresetMaterial edited = materials.presetMap["X"];
    edited.lightScale = 7.0f;
    // Replaces the cached copy under its name, so a key that is already resolved sees the edit
    // without clearing the cache. Index 0 belongs to preset a and therefore to X.
    library.updateMaterialInCache("X", edited);
    EXPECT_EQ(library.materialCache[library.findMaterialsInCache(key, materials)[0]].lightScale, 7.0f);
}

TEST(PresetMaterialTest, MaterialsAndTheirParameters) {
    PresetMaterial material;
    ASSERT_TRUE(material.readJson(json::parse(R"({"description": {}})")));
    EXPECT_EQ(material.description.specularExponent, 1.0f);
    EXPECT_EQ(material.description.specularColor, (interop::float3{1, 1, 1}));
    EXPECT_EQ(material.description.enabledAttributes, 0u);
    EXPECT_TRUE(material.interpolationEnabled);
    // "description" is the part a material cannot do without: an empty one is accepted and filled
    // with defaults, but leaving it out makes the read fail.
    EXPECT_FALSE(PresetMaterial{}.readJson(json::parse(R"({"enabled": true})")));

    // Bit 17 selects the diffuse mix that no editor row shows, bit 12
    // nothing; the bits are kept as they were read.
    PresetMaterial second;
    // 135184 is 131072 + 4096 + 16, which sets bits 17, 12 and 4.
    second.readJson(json::parse(R"({"description": {"roughnessFactor": 0.5, "rspLightDiffuseMix": 0.75,
        "enabledAttributes": 135184}})"));
    EXPECT_EQ(second.description.roughnessFactor, 0.5f);
    EXPECT_EQ(second.description.rspLightDiffuseMix, 0.75f);

    json object;
    second.writeJson(object);
    // The description is written in full although only three attribute bits are set, so a field
    // added to the written form changes this count.
    EXPECT_EQ(object["description"].size(), 19u);
    PresetMaterial back;
    back.readJson(object);
    EXPECT_EQ(back.description.enabledAttributes, 135184u);
}

TEST(PresetLightsTest, LightsAndPointLightDefaults) {
    // These are the values for keys missing from a file. They differ from those of a light made in
    // the editor, which starts with direction (0, -1, 0) and radius 15.
    const interop::PointLight defaults = json::object().get<interop::PointLight>();
    EXPECT_EQ(defaults.direction, (interop::float3{0, -10, 0}));
    EXPECT_EQ(defaults.pointRadius, 5.0f);
    EXPECT_EQ(defaults.groupBits, 1u);

    PresetLights lights;
    ASSERT_TRUE(lights.readJson(json::parse(R"({"enabled": true, "lights": [
        {"name": "lamp", "description": {"pointRadius": 1}, "enabled": true},
        {"name": "lamp", "description": {"pointRadius": 2}, "enabled": false},
        {"name": "", "description": {}}]})")));
    // The later "lamp" replaces the earlier one, radius and enabled flag included, and the light
    // without a name is skipped.
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.lights["lamp"].description.pointRadius, 2.0f);
    EXPECT_FALSE(lights.lights["lamp"].enabled);

    // A preset without lights writes no "lights" and still reads back, as
    // one with "lights": [] does.
    json empty;
    PresetLights{}.writeJson(empty);
    EXPECT_FALSE(empty.contains("lights"));
    for (const json& object : {empty, json::parse(R"({"enabled": true, "lights": []})")}) {
        PresetLights read;
        EXPECT_TRUE(read.readJson(object)) << object;
        EXPECT_TRUE(read.lights.empty());
    }
}

TEST(PresetSceneTest, NewPresetsAndMissingKeysDiffer) {
    const PresetScene fresh;
    EXPECT_EQ(fresh.ambientBaseColor, (interop::float3{0.03f, 0.03f, 0.03f}));
    EXPECT_EQ(fresh.giDiffuseStrength, 1.5f);
    EXPECT_EQ(fresh.lumaUpdateTime, 1.1f);
    // Missing keys do not fall back to the values of a new preset: the base colour reads as 0
    // instead of 0.03 and the exposure as 0 instead of 0.35. A few fields, such as
    // ambientLightIntensity, have a reading default of their own, so a new field needs both values
    // considered.
    PresetScene read;
    ASSERT_TRUE(read.readJson(json::object()));
    EXPECT_TRUE(read.estimateAmbientLight);
    EXPECT_EQ(read.ambientLightIntensity, 0.03f);
    EXPECT_EQ(read.ambientBaseColor, (interop::float3{0, 0, 0}));
    EXPECT_EQ(read.tonemapExposure, 0.0f);
}

namespace {

// Saves the library, loads the file into an empty one and compares the two
// documents.
template <typename Library>
void expectRoundTrip(const Library& library, const char* name) {
    SCOPED_TRACE(name);
    TempDirectory directory;
    ASSERT_TRUE(library.save(directory / "library.json"));
    // Has to start empty, because a load merges into the presets already present and leftovers
    // would make the documents differ.
    Library loaded;
    ASSERT_TRUE(loaded.load(directory / "library.json"));
    EXPECT_EQ(loaded.presetMap.size(), library.presetMap.size());
    json before, after;
    library.writeJson(before);
    loaded.writeJson(after);
    // Comparing documents covers only what writeJson writes; a field it leaves out would be lost
    // without failing here.
    EXPECT_EQ(before, after);
}

} // namespace

TEST(PresetLibraryTest, EveryKindLoadsWhatItSaved) {
    PresetDrawCallLibrary drawCalls;
    // A hash with all 64 bits set comes back equal only if it is stored as an unsigned integer,
    // since a double cannot hold it exactly.
    drawCalls.presetMap["call"].key = keyWithHashes({0xFFFFFFFFFFFFFFFF, 7});
    drawCalls.presetMap["call"].mask = DrawCallMask::defaultAll();
    drawCalls.presetMap["call"].materialPresetName = "metal";
    PresetLightsLibrary lights;
    // This preset has no lights, so its document has no "lights" key, and the load must still
    // accept it.
    lights.presetMap["none"].enabled = false;
    lights.presetMap["two"].lights["a"].description.spotMaxCosine = 0.25f;
    lights.presetMap["two"].lights["b"].enabled = false;
    PresetMaterialLibrary materials;
    materials.presetMap["metal"].description.enabledAttributes = 0x20010;
    materials.presetMap["metal"].description.roughnessFactor = 0.5f;
    materials.presetMap["metal"].lightPresetName = "two";
    PresetSceneLibrary scenes;
    scenes.presetMap["new"] = PresetScene{};
    // The lookup creates "dark" with the defaults of a new preset, and only its exposure is
    // changed.
    scenes.presetMap["dark"].tonemapExposure = 2.0f;

    expectRoundTrip(drawCalls, "draw calls");
    expectRoundTrip(lights, "lights, one preset without lights");
    expectRoundTrip(materials, "materials");
    expectRoundTrip(scenes, "scenes");
    expectRoundTrip(PresetDrawCallLibrary{}, "empty draw calls");
    expectRoundTrip(PresetLightsLibrary{}, "empty lights");
    expectRoundTrip(PresetMaterialLibrary{}, "empty materials");
    expectRoundTrip(PresetSceneLibrary{}, "empty scenes");
}
