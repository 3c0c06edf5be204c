/*
 * Reads and writes the user configuration as the "configuration" member of a JSON object. The
 * to_json and from_json functions do the conversion, and the JSON library calls them when a
 * configuration is assigned to a json value or fetched from one. Most enumerations travel as texts
 * from the tables, display buffering as a number. Reading starts from defaults, so a missing key
 * is no error, while a JSON exception makes the whole read fail and yields the defaults.
 */
#include "lantern/config/lantern_configuration_json.hpp"

#include "lantern/json/lantern_json_enums.hpp"
#include "lantern/json/lantern_json_numbers.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <iomanip>
#include <string>

namespace Lantern {

namespace {

using json = nlohmann::json;

template <size_t N>
using Texts = JsonEnumTexts<N>;

// Each table has as many texts as UserConfiguration::validate() allows values: four here for the
// range 0 to 3, three where the maximum is 2. A new enumeration value needs a change in both
// places.
constexpr Texts<4> graphicsAPITexts = {"D3D12", "Vulkan", "Metal", "Automatic"};
constexpr Texts<3> resolutionTexts = {"Original", "WindowIntegerScale", "Manual"};
constexpr Texts<4> antialiasingTexts = {"None", "MSAA2X", "MSAA4X", "MSAA8X"};
constexpr Texts<3> filteringTexts = {"Nearest", "Linear", "AntiAliasedPixelScaling"};
constexpr Texts<3> aspectRatioTexts = {"Original", "Expand", "Manual"};
constexpr Texts<3> upscale2DTexts = {"Original", "ScaledOnly", "All"};
constexpr Texts<3> refreshRateTexts = {"Original", "Display", "Manual"};
constexpr Texts<3> internalColorFormatTexts = {"Standard", "High", "Automatic"};
constexpr Texts<3> hardwareResolveTexts = {"Disabled", "Enabled", "Automatic"};

// A missing key leaves the field as it was. A key that is present with the value null still goes
// to read.
template <typename Field, typename Read>
void readKey(const json& j, const char* key, Field& field, Read read) {
    const auto member = j.find(key);
    if (member != j.end()) {
        read(*member, field);
    }
}

} // namespace

// Defines both conversions for one enumeration. They stand in namespace Lantern and not in the
// unnamed one, so that the JSON library finds them by argument-dependent lookup.
#define LANTERN_ENUM_JSON(Enum, texts)                                                           \
    void to_json(json& j, const UserConfiguration::Enum& value) { enumToJson(j, value, texts); } \
    void from_json(const json& j, UserConfiguration::Enum& value) { enumFromJson(j, value, texts); }

LANTERN_ENUM_JSON(GraphicsAPI, graphicsAPITexts)
LANTERN_ENUM_JSON(Resolution, resolutionTexts)
LANTERN_ENUM_JSON(Antialiasing, antialiasingTexts)
LANTERN_ENUM_JSON(Filtering, filteringTexts)
LANTERN_ENUM_JSON(AspectRatio, aspectRatioTexts)
LANTERN_ENUM_JSON(Upscale2D, upscale2DTexts)
LANTERN_ENUM_JSON(RefreshRate, refreshRateTexts)
LANTERN_ENUM_JSON(InternalColorFormat, internalColorFormatTexts)
LANTERN_ENUM_JSON(HardwareResolve, hardwareResolveTexts)

#undef LANTERN_ENUM_JSON

void to_json(json& j, const UserConfiguration& config) {
    j["graphicsAPI"] = config.graphicsAPI;
    j["resolution"] = config.resolution;
    // Written as a number, since this enumeration has no table of texts; the buffering reader in
    // from_json takes it back as one.
    j["displayBuffering"] = int32_t(config.displayBuffering);
    j["antialiasing"] = config.antialiasing;
    j["resolutionMultiplier"] = config.resolutionMultiplier;
    j["downsampleMultiplier"] = config.downsampleMultiplier;
    j["filtering"] = config.filtering;
    j["aspectRatio"] = config.aspectRatio;
    j["aspectTarget"] = config.aspectTarget;
    j["extAspectRatio"] = config.extAspectRatio;
    j["extAspectTarget"] = config.extAspectTarget;
    j["upscale2D"] = config.upscale2D;
    j["threePointFiltering"] = config.threePointFiltering;
    j["refreshRate"] = config.refreshRate;
    j["refreshRateTarget"] = config.refreshRateTarget;
    j["internalColorFormat"] = config.internalColorFormat;
    j["hardwareResolve"] = config.hardwareResolve;
    j["idleWorkActive"] = config.idleWorkActive;
    j["developerMode"] = config.developerMode;
}

void from_json(const json& j, UserConfiguration& config) {
    // The field is generic, so this one reader serves all the enumerations with texts; the field's
    // type picks the from_json overload that the macro defined.
    const auto enumeration = [](const json& value, auto& field) { from_json(value, field); };
    const auto integer = [](const json& value, int32_t& field) { field = jsonToInt32(value, true); };
    const auto number = [](const json& value, double& field) { field = value.get<double>(); };
    const auto flag = [](const json& value, bool& field) { field = value.get<bool>(); };
    const auto buffering = [](const json& value, UserConfiguration::DisplayBuffering& field) {
        // The number is cast without a range check. validate() maps anything above 0 to Triple and
        // the rest to Double.
        field = UserConfiguration::DisplayBuffering(jsonToInt32(value, false));
    };

    // Resets first, so that keys absent from j end up at their defaults and not at whatever config
    // held before.
    config = UserConfiguration{};
    if (!j.is_object()) {
        throwWrongKind(j, "object");
    }
    readKey(j, "graphicsAPI", config.graphicsAPI, enumeration);
    readKey(j, "resolution", config.resolution, enumeration);
    readKey(j, "displayBuffering", config.displayBuffering, buffering);
    readKey(j, "antialiasing", config.antialiasing, enumeration);
    readKey(j, "resolutionMultiplier", config.resolutionMultiplier, number);
    readKey(j, "downsampleMultiplier", config.downsampleMultiplier, integer);
    readKey(j, "filtering", config.filtering, enumeration);
    readKey(j, "aspectRatio", config.aspectRatio, enumeration);
    readKey(j, "aspectTarget", config.aspectTarget, number);
    readKey(j, "extAspectRatio", config.extAspectRatio, enumeration);
    readKey(j, "extAspectTarget", config.extAspectTarget, number);
    readKey(j, "upscale2D", config.upscale2D, enumeration);
    readKey(j, "threePointFiltering", config.threePointFiltering, flag);
    readKey(j, "refreshRate", config.refreshRate, enumeration);
    readKey(j, "refreshRateTarget", config.refreshRateTarget, integer);
    readKey(j, "internalColorFormat", config.internalColorFormat, enumeration);
    readKey(j, "hardwareResolve", config.hardwareResolve, enumeration);
    readKey(j, "idleWorkActive", config.idleWorkActive, flag);
    readKey(j, "developerMode", config.developerMode, flag);
}

// Builds the result apart and assigns it at the end, so config is never left half read. An input
// of {} gives the defaults and true; a truncated text such as {"configuration": throws, which
// gives the defaults and false.
bool ConfigurationJSON::read(UserConfiguration& config, std::istream& stream) {
    try {
        json root;
        stream >> root;
        if (!root.is_object()) {
            throwWrongKind(root, "object");
        }
        UserConfiguration result;
        const auto member = root.find("configuration");
        if (member != root.end()) {
            result = member->get<UserConfiguration>();
        }
        config = result;
        // Only bad() counts as failure here. Reaching the end of the input sets other flags and is
        // normal after a complete document.
        return !stream.bad();
    } catch (const json::exception& error) {
        std::fprintf(stderr, "JSON parsing error: %s\n", error.what());
        config = UserConfiguration{};
        return false;
    }
}

bool ConfigurationJSON::write(const UserConfiguration& config, std::ostream& stream) {
    json root;
    // The assignment runs the to_json above for the whole configuration.
    root["configuration"] = config;
    // For a json value the width sets the indentation, here four spaces. std::endl flushes, so a
    // write error that shows up only then is still seen by the bad() test below.
    stream << std::setw(4) << root << std::endl;
    return !stream.bad();
}

} // namespace Lantern
