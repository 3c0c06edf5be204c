// The database of one texture pack: which image replaces the texture with a
// given TMEM hash, how it is loaded and whether it is shifted by half a
// texel. It is read from and written to the pack's "lantern.json", and it
// resolves its entries to files of the pack by explicit paths, by hashes
// written in file names and by wildcard filters.
#pragma once

#include "lantern/filesystem/lantern_filesystem.hpp"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Lantern {

inline constexpr char ReplacementDatabaseFilename[] = "lantern.json";
inline constexpr char ReplacementLowMipCacheFilename[] = "lantern-low-mip-cache.bin";
inline constexpr char ReplacementPackExtension[] = ".ltz";
// In order of preference.
inline constexpr std::array<std::string_view, 2> ReplacementKnownExtensions = {".dds", ".png"};

enum class ReplacementAutoPath : uint32_t { Lantern, Rice };
enum class ReplacementOperation : uint32_t { Preload, Stream, Stall, Auto };
enum class ReplacementShift : uint32_t { None, Half, Auto };

struct ReplacementConfiguration {
    // The database layout this code writes.
    static constexpr int32_t CurrentVersion = 3;
    // The TMEM hash version of packs made for the current hasher.
    static constexpr uint32_t CurrentHashVersion = 5;

    ReplacementAutoPath autoPath = ReplacementAutoPath::Lantern;
    ReplacementOperation defaultOperation = ReplacementOperation::Stream;
    ReplacementShift defaultShift = ReplacementShift::Half;
    int32_t configurationVersion = CurrentVersion;
    uint32_t hashVersion = CurrentHashVersion;
};

struct ReplacementHashes {
    std::string lantern;
    std::string rice;
};

struct ReplacementTexture {
    std::string path;
    ReplacementHashes hashes;
    ReplacementOperation operation = ReplacementOperation::Auto;
    ReplacementShift shift = ReplacementShift::Auto;
};

struct ReplacementOperationFilter {
    std::string wildcard;
    ReplacementOperation operation = ReplacementOperation::Stream;
};

struct ReplacementShiftFilter {
    std::string wildcard;
    ReplacementShift shift = ReplacementShift::Half;
};

struct ReplacementResolvedPath {
    uint32_t fileSystemIndex = 0;
    uint64_t hash = 0;
    std::string relativePath;
    ReplacementOperation operation = ReplacementOperation::Auto;
    ReplacementOperation databaseOperation = ReplacementOperation::Auto;
    ReplacementShift shift = ReplacementShift::Auto;
    ReplacementShift databaseShift = ReplacementShift::Auto;
};

using ReplacementResolvedPathMap = std::unordered_map<uint64_t, ReplacementResolvedPath>;

struct ReplacementDatabase {
    ReplacementConfiguration configuration;
    std::vector<ReplacementTexture> textures;
    std::vector<ReplacementOperationFilter> operationFilters;
    std::vector<ReplacementShiftFilter> shiftFilters;
    std::vector<std::string> extraFiles;
    std::unordered_map<uint64_t, uint32_t> tmemHashToIndex;

    // Adds the entry, or overwrites the entry of the same hash; its index.
    uint32_t addReplacement(const ReplacementTexture& texture);
    // Overwrites the entry of the old hash and files it under the new one.
    void fixReplacement(const std::string& oldHash, const ReplacementTexture& texture);
    // A copy of the entry, or a new entry with an empty hash text.
    ReplacementTexture getReplacement(uint64_t hash) const;
    ReplacementTexture getReplacement(const std::string& hash) const;
    void buildHashMaps();

    ReplacementOperation resolveOperation(const std::string& relativePath, ReplacementOperation operation) const;
    ReplacementShift resolveShift(const std::string& relativePath, ReplacementShift shift) const;
    void resolveOperations(ReplacementResolvedPathMap& resolvedPathMap) const;
    void resolveShifts(ReplacementResolvedPathMap& resolvedPathMap) const;
    // Adds every entry that names a file of the pack; the first entry in
    // database order that resolves a hash wins.
    void resolvePaths(const FileSystem& fileSystem, uint32_t fileSystemIndex,
                      ReplacementResolvedPathMap& resolvedPathMap, bool onlyDDS,
                      std::vector<uint64_t>* hashesMissing = nullptr,
                      std::unordered_set<std::string>* preloadPaths = nullptr) const;

    // strtoull-style base-16 reading: leading blanks and "0x" allowed,
    // stops at the first non-digit, saturates beyond 64 bits.
    static uint64_t stringToHash(const std::string& text);
    static std::string hashToString(uint32_t hash);
    static std::string hashToString(uint64_t hash);
    static std::string toLower(std::string text);
    static bool isExtensionKnown(const std::string& extension);
    static std::string removeKnownExtension(const std::string& path);
    static bool endsWith(const std::string& text, const std::string& end);
};

// Whole-path match; '?' is one byte, '*' any run of bytes, '/' included.
bool wildcardMatch(std::string_view pattern, std::string_view path);

void to_json(nlohmann::json& j, const ReplacementAutoPath& value);
void from_json(const nlohmann::json& j, ReplacementAutoPath& value);
void to_json(nlohmann::json& j, const ReplacementOperation& value);
void from_json(const nlohmann::json& j, ReplacementOperation& value);
void to_json(nlohmann::json& j, const ReplacementShift& value);
void from_json(const nlohmann::json& j, ReplacementShift& value);
void to_json(nlohmann::json& j, const ReplacementConfiguration& value);
void from_json(const nlohmann::json& j, ReplacementConfiguration& value);
void to_json(nlohmann::json& j, const ReplacementHashes& value);
void from_json(const nlohmann::json& j, ReplacementHashes& value);
void to_json(nlohmann::json& j, const ReplacementTexture& value);
void from_json(const nlohmann::json& j, ReplacementTexture& value);
void to_json(nlohmann::json& j, const ReplacementOperationFilter& value);
void from_json(const nlohmann::json& j, ReplacementOperationFilter& value);
void to_json(nlohmann::json& j, const ReplacementShiftFilter& value);
void from_json(const nlohmann::json& j, ReplacementShiftFilter& value);
void to_json(nlohmann::json& j, const ReplacementDatabase& value);
void from_json(const nlohmann::json& j, ReplacementDatabase& value);

} // namespace Lantern
