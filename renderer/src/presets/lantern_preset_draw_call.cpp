/*
 * Identifies draw calls by their state and finds the replacement materials that presets assign to
 * them. A DrawCallKey is built from a call, or read from JSON, and PresetDrawCall::matches()
 * compares two keys under a mask. The library keeps the outcome for each key's hash, as indices
 * into a material cache, so the presets are scanned once per key. Those results go stale when
 * presets change, and clearCache() must then be called.
 */
#include "lantern/presets/lantern_preset_draw_call.hpp"

#include "lantern/frames/lantern_draw_call.hpp"
#include "lantern/frames/lantern_draw_data.hpp"

#include <xxhash.h>

#include <nlohmann/json.hpp>

#include <cstring>

namespace Lantern {

namespace {

// Each attribute owns one bit of DrawCallMask::attribute, at the position given by its enum value.
// matches() tests these bits to decide what to compare.
constexpr uint64_t textureAttribute = 1ull << uint32_t(DrawAttribute::Texture);
constexpr uint64_t combineAttribute = 1ull << uint32_t(DrawAttribute::Combine);
constexpr uint64_t otherModeAttribute = 1ull << uint32_t(DrawAttribute::OtherMode);
constexpr uint64_t geometryModeAttribute = 1ull << uint32_t(DrawAttribute::GeometryMode);

// Narrows by plain conversion: 0x100000002 read as uint32_t becomes 2.
template <typename T>
T unsignedMember(const nlohmann::json& object, const char* key) {
    return T(jsonUInt64Member(object, key, 0));
}

// Whether every non-zero hash of a occurs in b, whose list ends at its
// first 0.
bool hashesContained(const uint64_t (&a)[8], const uint64_t (&b)[8]) {
    // Order and repeats do not matter: {5, 7} is contained in {7, 5, 5} and the reverse holds too.
    // A list of zeros is contained in any other.
    for (const uint64_t hash : a) {
        if (hash == 0) {
            continue;
        }
        bool found = false;
        for (const uint64_t candidate : b) {
            if (candidate == 0) {
                break;
            }
            if (candidate == hash) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

// Copies the call's state words and the hashes of at most eight tiles. The other hashes keep the
// value a new key starts with.
DrawCallKey DrawCallKey::fromDrawCall(const DrawCall& call, const DrawData& drawData, const TextureCache*) {
    DrawCallKey key;
    key.combineL = call.colorCombiner.L;
    key.combineH = call.colorCombiner.H;
    key.otherModeL = call.otherMode.L;
    key.otherModeH = call.otherMode.H;
    key.geometryMode = call.geometryMode;
    for (uint32_t i = 0; i < 8 && i < call.tileCount; i++) {
        // Added in 64 bits so that the sum cannot wrap round and pass the bounds test. With
        // tileIndex 10, tileCount 3 and 12 entries in callTiles, entries 10 and 11 are used and
        // the loop ends at 12.
        const uint64_t index = uint64_t(call.tileIndex) + i;
        if (index >= drawData.callTiles.size()) {
            break;
        }
        // A tile copy's identifier is not a TMEM hash.
        const DrawCallTile& tile = drawData.callTiles[index];
        if (!tile.tileCopyUsed) {
            key.tmemHashes[i] = tile.tmemHashOrID;
        }
    }
    return key;
}

// Hashes the raw bytes, just as operator== compares them, so equal keys have equal hashes. Every
// byte counts, padding included: a new member must not leave unset gaps in the type.
uint64_t DrawCallKey::hash() const { return XXH3_64bits(this, sizeof(*this)); }

bool DrawCallKey::operator==(const DrawCallKey& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

// Turns on all attributes and compares every bit of the mode words.
DrawCallMask DrawCallMask::defaultAll() { return {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, ~uint64_t(0)}; }

void to_json(nlohmann::json& j, const DrawCallKey& key) {
    j["tmemHashes"] = key.tmemHashes;
    j["combineL"] = key.combineL;
    j["combineH"] = key.combineH;
    j["otherModeL"] = key.otherModeL;
    j["otherModeH"] = key.otherModeH;
    j["geometryMode"] = key.geometryMode;
}

void from_json(const nlohmann::json& j, DrawCallKey& key) {
    // Starts afresh so that hashes absent from the document do not survive from the key's earlier
    // contents.
    key = DrawCallKey{};
    if (j.contains("textureHashes")) {
        // An older form whose hashes cannot be used: it matches no texture.
        std::fill(std::begin(key.tmemHashes), std::end(key.tmemHashes), ~uint64_t(0));
    } else if (const auto hashes = j.find("tmemHashes"); hashes != j.end()) {
        if (!hashes->is_array()) {
            throwWrongKind(*hashes, "array");
        }
        // Reads at most eight hashes; a longer array is cut and a shorter one leaves the rest as
        // reset above.
        for (size_t i = 0; i < 8 && i < hashes->size(); i++) {
            key.tmemHashes[i] = jsonToUInt64((*hashes)[i]);
        }
    }
    // One 64-bit value may stand for both words: 0x1122334455667788 gives combineL 0x55667788 and
    // combineH 0x11223344.
    if (j.contains("combine")) {
        const uint64_t combine = unsignedMember<uint64_t>(j, "combine");
        key.combineL = uint32_t(combine);
        key.combineH = uint32_t(combine >> 32);
    } else {
        key.combineL = unsignedMember<uint32_t>(j, "combineL");
        key.combineH = unsignedMember<uint32_t>(j, "combineH");
    }
    key.otherModeL = unsignedMember<uint32_t>(j, "otherModeL");
    key.otherModeH = unsignedMember<uint32_t>(j, "otherModeH");
    key.geometryMode = unsignedMember<uint32_t>(j, "geometryMode");
}

void to_json(nlohmann::json& j, const DrawCallMask& mask) {
    j["otherModeL"] = mask.otherModeL;
    j["otherModeH"] = mask.otherModeH;
    j["geometryMode"] = mask.geometryMode;
    j["attribute"] = mask.attribute;
}

void from_json(const nlohmann::json& j, DrawCallMask& mask) {
    mask.otherModeL = unsignedMember<uint32_t>(j, "otherModeL");
    mask.otherModeH = unsignedMember<uint32_t>(j, "otherModeH");
    mask.geometryMode = unsignedMember<uint32_t>(j, "geometryMode");
    mask.attribute = unsignedMember<uint64_t>(j, "attribute");
}

bool PresetDrawCall::readJson(const nlohmann::json& object) {
    if (!PresetBase::readJson(object)) {
        return false;
    }
    if (const auto filter = object.find("filter"); filter != object.end()) {
        // The older form: a filter key with its enabled attributes and every
        // mode bit compared.
        key = filter->get<DrawCallKey>();
        mask = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, unsignedMember<uint64_t>(*filter, "enabledAttributes")};
    } else {
        key = object.contains("key") ? object["key"].get<DrawCallKey>() : DrawCallKey{};
        mask = object.contains("mask") ? object["mask"].get<DrawCallMask>() : DrawCallMask{};
    }
    materialPresetName = object.value("materialPresetName", std::string());
    return true;
}

bool PresetDrawCall::writeJson(nlohmann::json& object) const {
    const bool result = PresetBase::writeJson(object);
    object["key"] = key;
    object["mask"] = mask;
    object["materialPresetName"] = materialPresetName;
    return result;
}

// An attribute whose bit is clear is not tested, so a preset with no attribute bits matches every
// call.
bool PresetDrawCall::matches(const DrawCallKey& other) const {
    // Containment both ways compares the hashes as sets; one way alone would accept a call with
    // additional textures.
    if ((mask.attribute & textureAttribute) &&
        !(hashesContained(key.tmemHashes, other.tmemHashes) && hashesContained(other.tmemHashes, key.tmemHashes))) {
        return false;
    }
    if ((mask.attribute & combineAttribute) && key.combineL != other.combineL && key.combineH != other.combineH) {
        return false;
    }
    // The exclusive or leaves the bits that differ, and the mask keeps those that matter. With
    // mask 0xF0, words 0x12 and 0x13 differ in 0x01 and still match, while 0x12 and 0x22 differ in
    // 0x30 and do not.
    if ((mask.attribute & otherModeAttribute) && ((mask.otherModeL & (key.otherModeL ^ other.otherModeL)) != 0 ||
                                                  (mask.otherModeH & (key.otherModeH ^ other.otherModeH)) != 0)) {
        return false;
    }
    if ((mask.attribute & geometryModeAttribute) &&
        (mask.geometryMode & (key.geometryMode ^ other.geometryMode)) != 0) {
        return false;
    }
    return true;
}

// Returns indices into materialCache, empty when no material applies. The span points into
// keyMaterialIndices, so it must not be used after clearCache().
std::span<const uint32_t> PresetDrawCallLibrary::findMaterialsInCache(const DrawCallKey& key,
                                                                      const PresetMaterialLibrary& materials) {
    const uint64_t hash = key.hash();
    // Remembers that the hash was looked up, even when nothing matched, so that calls without a
    // replacement do not scan all presets again.
    bool& resolved = resolvedKeys.try_emplace(hash, false).first->second;
    if (!resolved) {
        resolved = true;
        for (const auto& [name, preset] : presetMap) {
            if (!preset.enabled || !preset.matches(key)) {
                continue;
            }
            // A preset naming an unknown material is passed over. As the key stays resolved, a
            // material added later is found for it only after clearCache().
            const auto material = materials.presetMap.find(preset.materialPresetName);
            if (material == materials.presetMap.end()) {
                continue;
            }
            // The size is taken before the push, so it is the new material's slot: with two
            // materials cached, the third gets index 2. A second preset that names the same
            // material reuses that slot.
            auto [cached, added] = materialCacheIndices.try_emplace(material->first, uint32_t(materialCache.size()));
            if (added) {
                materialCache.push_back(material->second);
            }
            keyMaterialIndices[hash].push_back(cached->second);
        }
    }
    const auto entries = keyMaterialIndices.find(hash);
    if (entries == keyMaterialIndices.end()) {
        return {};
    }
    return entries->second;
}

// The four containers refer to one another by hash and index, so they are emptied together.
void PresetDrawCallLibrary::clearCache() {
    materialCache.clear();
    materialCacheIndices.clear();
    keyMaterialIndices.clear();
    resolvedKeys.clear();
}

// Overwrites the copy in its slot, which keeps the stored indices valid. A material not yet cached
// needs nothing: it is copied from its library when a key first uses it.
void PresetDrawCallLibrary::updateMaterialInCache(const std::string& name, const PresetMaterial& material) {
    const auto cached = materialCacheIndices.find(name);
    if (cached != materialCacheIndices.end()) {
        materialCache[cached->second] = material;
    }
}

} // namespace Lantern
