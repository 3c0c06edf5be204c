// Named render presets and their libraries: the base every preset kind
// derives from, the library template with its file format, and the JSON
// form of the point light that the kinds share.
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/json/lantern_hlsl_json.hpp"
#include "lantern/json/lantern_json_numbers.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace interop {

void to_json(nlohmann::json& j, const PointLight& light);
// Each key takes its default when missing.
void from_json(const nlohmann::json& j, PointLight& light);

} // namespace interop

namespace Lantern {

class PresetBase {
public:
    bool enabled = true;

    virtual ~PresetBase() = default;
    // Reads "enabled" (false when missing); every kind reads this part first.
    virtual bool readJson(const nlohmann::json& object);
    virtual bool writeJson(nlohmann::json& object) const;
};

// An ordered set of named presets of one kind, stored as a JSON document
// {"presets": [{"name": ..., <the kind's keys>}, ...]} in name order. The
// members are defined once, with the JSON library, for the kinds that exist
// (lantern_preset_library.cpp); each kind's header names its library.
template <typename T>
class PresetLibrary {
public:
    std::map<std::string, T> presetMap;

    // Merges the file's presets into the library; false (with a message)
    // when the file cannot be opened. The JSON library's errors reach the
    // caller; presets read before the error stay.
    bool load(const std::filesystem::path& path);
    // Writes under a temporary name and renames it into place, so that a
    // failed write leaves the earlier file whole.
    bool save(const std::filesystem::path& path) const;
    // Adds the document's presets; a name already present is replaced,
    // nothing is removed. A document without "presets" adds nothing; an
    // element without "name", or with an empty one, is skipped.
    void readJson(const nlohmann::json& document);
    // An empty library writes an empty "presets" array, so that its file
    // loads again.
    void writeJson(nlohmann::json& document) const;
};

} // namespace Lantern
