// The records the mod system hands to the rest of the program.
#pragma once

#include <dideve/version.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace dideve::mods {

enum class ModOpenError {
    Good = 0,
    DoesNotExist,
    NotAFileOrFolder,
    FileReadError,
    InvalidZip,
    ManifestMissing,
    ManifestUnparsable,
    ManifestSchemaInvalid,
    ManifestFieldWrongType,
    SchemaFieldMissing,
    SchemaFieldWrongType,
    SchemaDefaultInvalid,
    VersionInvalid,
    MinimumDideveVersionInvalid,
    DependencyStringInvalid,
    ManifestFieldMissing,
    DuplicateMod,
    WrongGame,
    DisableDependencyInvalid,
    HiddenDependencyInvalid,
    DuplicateEnumStrings,
};

enum class ModLoadError {
    Good = 0,
    InvalidGame,
    DideveVersionTooOld,
    MissingDependency,
    WrongDependencyVersion,
    CodeLoadFailed,
    RomPatchConflict,
    InvalidRomPatch,
};

// Failures of linking a mod's code; they reach the user as the parameter of
// a CodeLoadFailed load failure.
enum class CodeModLoadError {
    Good = 0,
    InternalError,
    SymbolFileWithoutBinary,
    BinaryWithoutSymbolFile,
    SymbolFileUnparsable,
    DependencyNotInManifest,
    OfflineLibraryLoadFailed,
    LibraryLoadFailed,
    NativeExportNotFound,
    DideveileFailed,
    ReferenceSymbolMissing,
    ImportNotFound,
    CallbackEventNotFound,
    ReplacedFunctionMissing,
    HooksUnavailable,
    HookedFunctionMissing,
    FunctionNotHookable,
    ReplacementNotFound,
    BasePatchConflict,
    ModConflict,
    DuplicateExports,
    OfflineFunctionHooked,
    ApiVersionMissing,
    ApiVersionUnsupported,
};

std::string error_to_string(ModOpenError error);
std::string error_to_string(ModLoadError error);
std::string error_to_string(CodeModLoadError error);

struct ModOpenErrorDetails {
    std::filesystem::path mod_path;
    ModOpenError error = ModOpenError::Good;
    std::string error_param;
};

struct ModLoadErrorDetails {
    std::string mod_id;
    ModLoadError error = ModLoadError::Good;
    std::string error_param;
};

enum class DeprecationStatus : uint32_t {
    NotDeprecated = 0,
    IntegratedIntoGame = 1,
    KnownIssuesWithVersion = 2,
    KnownIssues = 3,
};

// A deprecation record whose version is this stands for every version.
inline const Version every_version{UINT32_MAX, UINT32_MAX, UINT32_MAX, ""};

struct DeprecatedMod {
    DeprecationStatus status = DeprecationStatus::NotDeprecated;
    Version version;
};

// The answer a mod gets when it asks whether one of its dependencies is
// there; mods receive the number unchanged.
enum class DependencyStatus : uint32_t {
    Met = 0,
    NotDeclared = 1,
    NotLoaded = 2,
    VersionTooOld = 3,
};

// Versions compare by major, minor and patch; the suffix takes no part.
inline bool version_lower_than(const Version& a, const Version& b) {
    return std::tie(a.major, a.minor, a.patch) < std::tie(b.major, b.minor, b.patch);
}

// One mod another requires (or can use when it is there): at least
// `version` of it.
struct Dependency {
    std::string mod_id;
    Version version;
    bool optional = false;
};

// What the mod menu and the launcher show of a mod: copies, valid after the
// mods are closed.
struct ModDetails {
    std::string mod_id;
    std::string display_name;
    std::string description;
    std::string short_description;
    Version version;
    std::vector<std::string> authors;
    std::vector<Dependency> dependencies;
    bool runtime_toggleable = false;
    bool enabled_by_default = false;
    bool custom_gamemode = false;
    // The mod runs code of its own on this computer: MIPS code translated
    // to native code, or native libraries. The user is told so before
    // enabling it.
    bool carries_native_code = false;
};

class ModContext;
class ModHandle;

// A position in the context's list of content types.
using ModContentTypeId = std::size_t;

// One kind of content a mod can carry, marked by a file inside it.
struct ModContentType {
    std::string content_filename;
    // Mods holding it may be switched while mods are loaded into a game.
    bool allow_runtime_toggle = false;
    // Called with the context lock held: they must not call back into
    // context operations that take it.
    std::function<void(ModContext& context, const ModHandle& mod)> on_enabled;
    std::function<void(ModContext& context, const ModHandle& mod)> on_disabled;
    std::function<void(ModContext& context)> on_reordered;
};

// Where one of a mod's imports comes from.
struct ModImportInfo {
    std::string dependency_id;
    std::string name;
};

} // namespace dideve::mods
