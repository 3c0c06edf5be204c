// Named render presets and their libraries: the base every preset kind
// derives from, the library template with its file format, and the JSON
// form of the point light that the kinds share.
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/json/lantern_hlsl_json.hpp"
#include "lantern/json/lantern_json_numbers.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <system_error>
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
// {"presets": [{"name": ..., <the kind's keys>}, ...]} in name order.
template <typename T>
class PresetLibrary {
public:
    std::map<std::string, T> presetMap;

    // Merges the file's presets into the library; false (with a message)
    // when the file cannot be opened. The JSON library's errors reach the
    // caller; presets read before the error stay.
    bool load(const std::filesystem::path& path) {
        std::ifstream stream(path);
        if (!stream.is_open()) {
            std::fprintf(stderr, "Unable to open file at %s.\n", path.string().c_str());
            return false;
        }
        readJson(nlohmann::json::parse(stream));
        return true;
    }

    // Writes under a temporary name and renames it into place, so that a
    // failed write leaves the earlier file whole.
    bool save(const std::filesystem::path& path) const {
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

    // Adds the document's presets; a name already present is replaced,
    // nothing is removed. A document without "presets" adds nothing; an
    // element without "name", or with an empty one, is skipped.
    void readJson(const nlohmann::json& document) {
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

    // An empty library writes an empty "presets" array, so that its file
    // loads again.
    void writeJson(nlohmann::json& document) const {
        document["presets"] = nlohmann::json::array();
        for (const auto& [name, preset] : presetMap) {
            nlohmann::json object;
            object["name"] = name;
            preset.writeJson(object);
            document["presets"].push_back(std::move(object));
        }
    }
};

} // namespace Lantern
