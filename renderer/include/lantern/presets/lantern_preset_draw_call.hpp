// Draw-call presets: draw calls that look like a given one get a given
// material. A draw call is identified by its texture hashes and its
// combiner, other-mode and geometry-mode words; a mask says which parts
// must agree.
#pragma once

#include "lantern/presets/lantern_preset.hpp"
#include "lantern/presets/lantern_preset_material.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct DrawCall;
struct DrawData;
class TextureCache;

struct DrawCallKey {
    uint64_t tmemHashes[8] = {}; // per tile in order; 0 where a tile has no TMEM texture
    uint32_t combineL = 0;
    uint32_t combineH = 0;
    uint32_t otherModeL = 0;
    uint32_t otherModeH = 0;
    uint32_t geometryMode = 0;
    uint32_t padding = 0; // always zero, part of the packed form

    static DrawCallKey fromDrawCall(const DrawCall& call, const DrawData& drawData, const TextureCache* textureCache);
    // XXH3-64 of the 88-byte packed form.
    uint64_t hash() const;
    bool operator==(const DrawCallKey& other) const;
};

static_assert(sizeof(DrawCallKey) == 88);

struct DrawCallMask {
    uint32_t otherModeL = 0;
    uint32_t otherModeH = 0;
    uint32_t geometryMode = 0;
    uint64_t attribute = 0; // bit n: draw attribute n

    static DrawCallMask defaultAll();
};

void to_json(nlohmann::json& j, const DrawCallKey& key);
void from_json(const nlohmann::json& j, DrawCallKey& key);
void to_json(nlohmann::json& j, const DrawCallMask& mask);
void from_json(const nlohmann::json& j, DrawCallMask& mask);

class PresetDrawCall : public PresetBase {
public:
    DrawCallKey key;
    DrawCallMask mask;
    std::string materialPresetName;

    bool readJson(const nlohmann::json& object) override;
    bool writeJson(nlohmann::json& object) const override;
    // Whether the preset applies to a draw call with this key (disabled
    // presets answer too; the library skips them).
    bool matches(const DrawCallKey& other) const;
};

using PresetMaterialLibrary = PresetLibrary<PresetMaterial>;
extern template class PresetLibrary<PresetDrawCall>;

// The draw-call presets with a cache of the materials each key resolved to:
// after the first demand for a key, finding its materials costs one hash of
// the key and two lookups, and allocates nothing.
class PresetDrawCallLibrary : public PresetLibrary<PresetDrawCall> {
public:
    std::vector<PresetMaterial> materialCache;
    std::unordered_map<std::string, uint32_t> materialCacheIndices;
    std::unordered_map<uint64_t, std::vector<uint32_t>> keyMaterialIndices; // in the order added
    std::unordered_map<uint64_t, bool> resolvedKeys;

    // The indices into materialCache of the materials that apply, in preset
    // name order; valid until the cache changes. The cache is keyed by the
    // key's hash alone.
    std::span<const uint32_t> findMaterialsInCache(const DrawCallKey& key, const PresetMaterialLibrary& materials);
    void clearCache();
    void updateMaterialInCache(const std::string& name, const PresetMaterial& material);
};

} // namespace Lantern
