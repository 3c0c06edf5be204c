#include <dideve/mods/mod_types.hpp>

#include <array>

namespace {

constexpr std::array<const char*, 21> open_error_texts = {
    "Good",
    "Mod does not exist",
    "Mod is not a file or folder",
    "Error reading mod file(s)",
    "Mod is an invalid zip file",
    "Mod is missing a mod.json",
    "Failed to parse mod's mod.json",
    "Mod's mod.json has an invalid schema",
    "Incorrect type for field in mod.json",
    "Missing required field in config schema in mod.json",
    "Incorrect type for field in config schema in mod.json",
    "Invalid default for option in config schema in mod.json",
    "Invalid version string in mod.json",
    "Invalid minimum dideve version string in mod.json",
    "Invalid dependency string in mod.json",
    "Missing required field in mod.json",
    "Duplicate mod found",
    "Mod is for a different game",
    "Invalid disable option dependency in mod.json",
    "Invalid hidden option dependency in mod.json",
    "Duplicate enum strings found in mod.json (enum strings are case insensitive)",
};

constexpr std::array<const char*, 8> load_error_texts = {
    "Good",
    "Invalid game",
    "Mod requires a newer version of this project",
    "Missing dependency",
    "Wrong dependency version",
    "Failed to load mod code",
    "ROM patch mod conflict",
    "Invalid ROM patch",
};

} // namespace

std::string dideve::mods::error_to_string(ModOpenError error) {
    const auto index = static_cast<std::size_t>(error);
    if (index < open_error_texts.size()) {
        return open_error_texts[index];
    }
    return "Unknown mod opening error: " + std::to_string(index);
}

std::string dideve::mods::error_to_string(ModLoadError error) {
    const auto index = static_cast<std::size_t>(error);
    if (index < load_error_texts.size()) {
        return load_error_texts[index];
    }
    return "Unknown mod loading error " + std::to_string(index);
}
