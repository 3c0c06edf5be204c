// The records the mod system hands to the rest of the program.
#pragma once

#include <dideve/version.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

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

enum class DependencyStatus : uint32_t {
    Met = 0,
    NotDeclared = 1,
    NotLoaded = 2,
    VersionTooOld = 3,
};

struct ModDetails {
    std::string mod_id;
    std::string display_name;
    Version version;
};

struct ModContentType {
    std::string content_filename;
    bool allow_runtime_toggle = false;
};

struct ModContentTypeId {
    std::size_t value = 0;
};

// What one of a mod's imports is bound to.
struct ModImportInfo {
    std::string dependency_id;
    std::string name;
};

} // namespace dideve::mods
