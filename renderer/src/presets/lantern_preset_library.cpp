/*
 * Loads and saves preset libraries as JSON documents whose "presets" array holds one named object
 * per preset. The library handles the file, the array and the names, and each preset type reads
 * and writes its own members. A file that cannot be opened returns false, while malformed content
 * throws, so callers of load() need to handle both.
 */
#include "lantern/presets/lantern_preset.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/presets/lantern_preset_lights.hpp"
#include "lantern/presets/lantern_preset_material.hpp"
#include "lantern/presets/lantern_preset_scene.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <system_error>

namespace Lantern {

template <typename T>
bool PresetLibrary<T>::load(const std::filesystem::path& path) {
    std::ifstream stream(path);
    if (!stream.is_open()) {
        std::fprintf(stderr, "Unable to open file at %s.\n", path.string().c_str());
        return false;
    }
    readJson(nlohmann::json::parse(stream));
    return true;
}

template <typename T>
bool PresetLibrary<T>::save(const std::filesystem::path& path) const {
    // Writes beside the destination first, for example to "scene.json.part", so that a failed
    // write leaves the previous file intact.
    std::filesystem::path temporary = path;
    temporary += ".part";
    std::ofstream stream(temporary, std::ios::trunc);
    if (!stream.is_open()) {
        std::fprintf(stderr, "Unable to save file to %s.\n", path.string().c_str());
        return false;
    }
    nlohmann::json document;
    writeJson(document);
    stream << std::setw(4) << document << '\n';
    // Closing flushes the buffered text, so a write error shows in fail() before the rename
    // replaces the old file.
    stream.close();
    std::error_code error;
    if (!stream.fail()) {
        std::filesystem::rename(temporary, path, error);
    }
    if (stream.fail() || error) {
        std::filesystem::remove(temporary, error);
        std::fprintf(stderr, "Error when saving file to %s.\n", path.string().c_str());
        return false;
    }
    return true;
}

// Adds to the map without emptying it, and a repeated name replaces the earlier preset. Elements
// without a name, or with an empty one, are skipped; values of the wrong kind end the reading with
// an exception, after earlier elements have been stored.
template <typename T>
void PresetLibrary<T>::readJson(const nlohmann::json& document) {
    if (!document.is_object()) {
        throwWrongKind(document, "object");
    }
    const auto presets = document.find("presets");
    if (presets == document.end()) {
        return;
    }
    if (!presets->is_array()) {
        throwWrongKind(*presets, "array");
    }
    for (const nlohmann::json& element : *presets) {
        if (!element.is_object()) {
            throwWrongKind(element, "object");
        }
        const auto name = element.find("name");
        if (name == element.end()) {
            continue;
        }
        const std::string presetName = name->get<std::string>();
        if (presetName.empty()) {
            continue;
        }
        T preset;
        preset.enabled = true;
        if (preset.readJson(element)) {
            presetMap.insert_or_assign(presetName, std::move(preset));
        }
    }
}

template <typename T>
void PresetLibrary<T>::writeJson(nlohmann::json& document) const {
    document["presets"] = nlohmann::json::array();
    for (const auto& [name, preset] : presetMap) {
        nlohmann::json object;
        object["name"] = name;
        preset.writeJson(object);
        document["presets"].push_back(std::move(object));
    }
}

// Other source files can use the templates only for the types instantiated here.
template class PresetLibrary<PresetDrawCall>;
template class PresetLibrary<PresetLights>;
template class PresetLibrary<PresetMaterial>;
template class PresetLibrary<PresetScene>;

} // namespace Lantern
