// The "lantern.json" form of a pack's database: every key with its reading
// default, so that databases of earlier layouts read as they were meant.
#include "lantern/textures/lantern_replacement_database.hpp"

#include "lantern/json/lantern_json_enums.hpp"
#include "lantern/json/lantern_json_numbers.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Lantern {

namespace {

using json = nlohmann::json;

template <size_t N>
using Texts = JsonEnumTexts<N>;

constexpr Texts<2> autoPathTexts = {"lantern", "rice"};
constexpr Texts<4> operationTexts = {"preload", "stream", "stall", "auto"};
constexpr Texts<3> shiftTexts = {"none", "half", "auto"};

// Records must be objects; anything else is the JSON library's type error.
void requireObject(const json& j) {
    if (!j.is_object()) {
        throwWrongKind(j, "object");
    }
}

// A missing key leaves the field as it was, so callers set the default before the call. A key that
// is present with a value of the wrong type throws the JSON library's type error instead of
// falling back.
template <typename Field>
void readKey(const json& j, const char* key, Field& field) {
    const auto member = j.find(key);
    if (member != j.end()) {
        member->get_to(field);
    }
}

// Takes the path by value and turns backslashes into forward slashes, so "ui\icons" becomes
// "ui/icons".
std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

// The JSON library finds these to_json and from_json pairs by argument-dependent lookup, so they
// must stay in the namespace of their types. The pairs below let get_to and brace initialisation
// convert nested members without explicit calls.
void to_json(json& j, const ReplacementAutoPath& value) { enumToJson(j, value, autoPathTexts); }
void from_json(const json& j, ReplacementAutoPath& value) { enumFromJson(j, value, autoPathTexts); }
void to_json(json& j, const ReplacementOperation& value) { enumToJson(j, value, operationTexts); }
void from_json(const json& j, ReplacementOperation& value) { enumFromJson(j, value, operationTexts); }
void to_json(json& j, const ReplacementShift& value) { enumToJson(j, value, shiftTexts); }
void from_json(const json& j, ReplacementShift& value) { enumFromJson(j, value, shiftTexts); }

void to_json(json& j, const ReplacementConfiguration& value) {
    j = json::object();
    // The current version is written whatever value holds, since the keys below follow the current
    // layout. The defaults are written out too: a version 2 database that was read with no shift
    // is saved with an explicit "none" and does not pick up another default later.
    j["configurationVersion"] = uint32_t(ReplacementConfiguration::CurrentVersion);
    j["autoPath"] = value.autoPath;
    j["defaultOperation"] = value.defaultOperation;
    j["defaultShift"] = value.defaultShift;
    j["hashVersion"] = value.hashVersion;
}

// The shift default depends on the layout version: databases before
// version 3 were made without the half-texel shift.
void from_json(const json& j, ReplacementConfiguration& value) {
    requireObject(j);
    // A database without a version key counts as version 1. The version is read first because the
    // shift default below depends on it.
    const uint32_t version = uint32_t(jsonUInt64Member(j, "configurationVersion", 1));
    value.configurationVersion = int32_t(version);
    value.autoPath = ReplacementAutoPath::Lantern;
    readKey(j, "autoPath", value.autoPath);
    value.defaultOperation = ReplacementOperation::Stream;
    readKey(j, "defaultOperation", value.defaultOperation);
    // Without a "defaultShift" key, version 2 gives None and version 3 gives Half; a key that is
    // present overrides either.
    value.defaultShift = version > 2 ? ReplacementShift::Half : ReplacementShift::None;
    readKey(j, "defaultShift", value.defaultShift);
    value.hashVersion = uint32_t(jsonUInt64Member(j, "hashVersion", 1));
}

void to_json(json& j, const ReplacementHashes& value) { j = json{{"lantern", value.lantern}, {"rice", value.rice}}; }

void from_json(const json& j, ReplacementHashes& value) {
    requireObject(j);
    value = {};
    // The older key "lanternv1" is consulted only when "lantern" is absent. Writing uses "lantern"
    // alone, so saving moves an old entry to the new key.
    if (j.contains("lantern")) {
        j.at("lantern").get_to(value.lantern);
    } else {
        readKey(j, "lanternv1", value.lantern);
    }
    readKey(j, "rice", value.rice);
}

void to_json(json& j, const ReplacementTexture& value) {
    j = json{{"path", value.path}, {"hashes", value.hashes}};
    // Auto is left out of the record, both here and for the shift, which keeps entries without a
    // setting of their own short.
    if (value.operation != ReplacementOperation::Auto) {
        j["operation"] = value.operation;
    }
    if (value.shift != ReplacementShift::Auto) {
        j["shift"] = value.shift;
    }
}

void from_json(const json& j, ReplacementTexture& value) {
    requireObject(j);
    // Resetting first keeps values from an earlier use of the object from surviving where the
    // record lacks a key.
    value = {};
    readKey(j, "path", value.path);
    readKey(j, "hashes", value.hashes);
    readKey(j, "operation", value.operation);
    readKey(j, "shift", value.shift);
}

void to_json(json& j, const ReplacementOperationFilter& value) {
    j = json{{"wildcard", value.wildcard}, {"operation", value.operation}};
}

void from_json(const json& j, ReplacementOperationFilter& value) {
    requireObject(j);
    value = {};
    readKey(j, "wildcard", value.wildcard);
    value.wildcard = withSlashes(value.wildcard);
    readKey(j, "operation", value.operation);
}

void to_json(json& j, const ReplacementShiftFilter& value) {
    j = json{{"wildcard", value.wildcard}, {"shift", value.shift}};
}

void from_json(const json& j, ReplacementShiftFilter& value) {
    requireObject(j);
    value = {};
    readKey(j, "wildcard", value.wildcard);
    value.wildcard = withSlashes(value.wildcard);
    readKey(j, "shift", value.shift);
}

void to_json(json& j, const ReplacementDatabase& value) {
    // The hash map is not written, as it can be derived from the textures.
    j = json{{"configuration", value.configuration},
             {"textures", value.textures},
             {"operationFilters", value.operationFilters},
             {"shiftFilters", value.shiftFilters},
             {"extraFiles", value.extraFiles}};
}

void from_json(const json& j, ReplacementDatabase& value) {
    requireObject(j);
    // Everything is read into a local database and moved out at the end, so a type error thrown
    // halfway leaves value untouched.
    ReplacementDatabase database;
    readKey(j, "configuration", database.configuration);
    readKey(j, "textures", database.textures);
    readKey(j, "operationFilters", database.operationFilters);
    readKey(j, "shiftFilters", database.shiftFilters);
    readKey(j, "extraFiles", database.extraFiles);
    // Has to follow the reading of the textures, because the map holds indices into that vector.
    database.buildHashMaps();
    // The version is raised only after the configuration was read, when the defaults of the old
    // layout have already been turned into concrete values.
    database.configuration.configurationVersion = ReplacementConfiguration::CurrentVersion;
    value = std::move(database);
}

} // namespace Lantern
