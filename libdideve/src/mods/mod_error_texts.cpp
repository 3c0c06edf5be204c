/*
 * Turns the error values of opening a mod, loading it and loading its code into English text. Each
 * overload of error_to_string casts its enum value to an index and hands it, with its own table
 * and fallback wording, to one shared lookup. The tables are constant and no state is kept, so
 * calls don't depend on one another. The texts are general; the name or version at fault travels
 * separately in the error_param of the functions that report the error.
 */
#include <dideve/mods/mod_types.hpp>

#include <array>

namespace {

// The position of a text is the numeric value of its ModOpenError, so the two orders must match.
// Too many strings for the stated size won't compile, but too few leave null pointers at the end,
// from which no std::string may be made.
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

// Indexed by ModLoadError in the same way: a value inserted in the middle of the enum shifts every
// later text unless its string goes in at the same place.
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

// Indexed by CodeModLoadError; size and order have to change together with the enum.
constexpr std::array<const char*, 24> code_load_error_texts = {
    "Good",
    "Code mod loading internal error",
    "Mod has a symbol file but no binary file",
    "Mod has a binary file but no symbol file",
    "Failed to parse mod symbol file",
    "Dependency is present in mod symbols but not in the manifest",
    "Failed to load offline mod library",
    "Failed to load mod library",
    "Failed to find native export",
    "Failed to dideveile mod",
    "Reference symbol does not exist",
    "Imported function not found",
    "Event for callback not found",
    "Function to be replaced does not exist",
    "Function hooks are currently unavailable in this project",
    "Function to be hooked does not exist",
    "Function is not hookable",
    "Failed to find replacement function",
    "Attempted to replace a function that's been patched by the base dideve",
    "Conflicts with other mod",
    "Duplicate exports in mod",
    "Offline dideveiled mod has a function hooked by another mod",
    "Mod DLL does not specify an API version",
    "Mod DLL has an unsupported API version",
};

// The text of a value, or for one outside the table the given beginning
// followed by the value in decimal.
template <std::size_t size>
std::string table_text(const std::array<const char*, size>& texts, std::size_t value, const char* unknown) {
    // The size itself is already outside: the opening table answers 0 to 20, and 21 gives "Unknown
    // mod opening error: 21".
    if (value < size) {
        return texts[value];
    }
    // std::to_string yields a std::string, so this joins two texts and doesn't move the pointer.
    return unknown + std::to_string(value);
}

} // namespace

std::string dideve::mods::error_to_string(ModOpenError error) {
    return table_text(open_error_texts, static_cast<std::size_t>(error), "Unknown mod opening error: ");
}

std::string dideve::mods::error_to_string(ModLoadError error) {
    return table_text(load_error_texts, static_cast<std::size_t>(error), "Unknown mod loading error ");
}

// The program produces no other value; one that arrives anyway still reads
// as a failure.
std::string dideve::mods::error_to_string(CodeModLoadError error) {
    return table_text(code_load_error_texts, static_cast<std::size_t>(error), "Unknown code mod loading error ");
}
