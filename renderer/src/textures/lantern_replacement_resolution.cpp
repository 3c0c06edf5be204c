// Resolution of database entries to files of one pack, and the wildcard
// filters that choose the operation and shift of entries left on "auto".
#include "lantern/textures/lantern_replacement_database.hpp"

#include <algorithm>
#include <optional>

namespace Lantern {

namespace {

// Later steps split and compare paths on '/' alone, so every path is converted before it is used
// as a key or matched.
std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lower-cased extension of the last component; none for a name whose
// only '.' is its first byte.
std::string lowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    return ReplacementDatabase::toLower(name.substr(dot));
}

// Derives the key that ties a file name to a database hash. For Rice it is the text between the
// first '#' and the last '_': "GAME#1A2B#3#2_all.png" gives "1a2b#3#2". Otherwise it is the text
// before the first '.': "0AB3.v1.dds" gives "0ab3".
std::optional<std::string> autoPathKey(const std::string& name, ReplacementAutoPath autoPath) {
    if (autoPath == ReplacementAutoPath::Rice) {
        const size_t hash = name.find('#');
        const size_t underscore = name.rfind('_');
        // An underscore in front of the '#' yields no key, as in "a_b#12.png"; the length computed
        // below would wrap around for it.
        if (hash == std::string::npos || underscore == std::string::npos || underscore <= hash) {
            return std::nullopt;
        }
        return ReplacementDatabase::toLower(name.substr(hash + 1, underscore - hash - 1));
    }
    const size_t dot = name.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    return ReplacementDatabase::toLower(name.substr(0, dot));
}

} // namespace

// Matches the whole path, with case. '?' stands for one character and '*' for a run that may be
// empty and may cross '/'. Only the latest star is remembered, which is enough because an earlier
// one never needs to take more.
bool wildcardMatch(std::string_view pattern, std::string_view path) {
    size_t p = 0;
    size_t s = 0;
    std::optional<std::pair<size_t, size_t>> star;
    while (s < path.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == path[s])) {
            p++;
            s++;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = {p, s};
            p++;
        } else if (star) {
            // On a mismatch the latest star takes one more character and matching resumes behind
            // it. For "*b" on "abb" the star first takes "a", then "ab", and the final 'b' ends
            // the match.
            star->second++;
            p = star->first + 1;
            s = star->second;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a" while "a?" does not.
    while (p < pattern.size() && pattern[p] == '*') {
        p++;
    }
    return p == pattern.size();
}

ReplacementOperation ReplacementDatabase::resolveOperation(const std::string& relativePath,
                                                           ReplacementOperation operation) const {
    if (operation != ReplacementOperation::Auto) {
        return operation;
    }
    ReplacementOperation resolved = configuration.defaultOperation;
    for (const ReplacementOperationFilter& filter : operationFilters) {
        if (wildcardMatch(filter.wildcard, relativePath)) {
            resolved = filter.operation;
        }
    }
    return resolved;
}

ReplacementShift ReplacementDatabase::resolveShift(const std::string& relativePath, ReplacementShift shift) const {
    if (shift != ReplacementShift::Auto) {
        return shift;
    }
    ReplacementShift resolved = configuration.defaultShift;
    // Same rule as for operations: the last match wins over the default.
    for (const ReplacementShiftFilter& filter : shiftFilters) {
        if (wildcardMatch(filter.wildcard, relativePath)) {
            resolved = filter.shift;
        }
    }
    return resolved;
}

void ReplacementDatabase::resolveOperations(ReplacementResolvedPathMap& resolvedPathMap) const {
    for (auto& [hash, resolved] : resolvedPathMap) {
        // Starts from the database's own value, not from the last result, which is no longer
        // "auto" once a filter or default has replaced it. That lets this run again after the
        // filters change.
        resolved.operation = resolveOperation(resolved.relativePath, resolved.databaseOperation);
    }
}

void ReplacementDatabase::resolveShifts(ReplacementResolvedPathMap& resolvedPathMap) const {
    for (auto& [hash, resolved] : resolvedPathMap) {
        resolved.shift = resolveShift(resolved.relativePath, resolved.databaseShift);
    }
}

void ReplacementDatabase::resolvePaths(const FileSystem& fileSystem, uint32_t fileSystemIndex,
                                       ReplacementResolvedPathMap& resolvedPathMap, bool onlyDDS,
                                       std::vector<uint64_t>* hashesMissing,
                                       std::unordered_set<std::string>* preloadPaths) const {
    // Files are indexed by key first, so that entries without a path can be looked up below. If
    // two files share a key, the one visited later replaces the other.
    std::unordered_map<std::string, std::string> autoPathMap;
    for (FileSystem::Iterator it = fileSystem.begin(); !(it == fileSystem.end()); ++it) {
        const std::string relativePath = withSlashes(*it);
        const std::string name = fileName(relativePath);
        const std::string extension = lowerExtension(name);
        if (extension != ".dds" && extension != ".png") {
            continue;
        }
        const std::optional<std::string> key = autoPathKey(name, configuration.autoPath);
        if (key) {
            autoPathMap[*key] = relativePath;
        }
    }

    const auto add = [&](const ReplacementTexture& texture, uint64_t hash, const std::string& relativePath) {
        // The first entry for a hash wins, both within the database and across calls that share
        // one map, so the order in which packs are resolved sets their priority.
        if (resolvedPathMap.contains(hash)) {
            return;
        }
        ReplacementResolvedPath resolved;
        resolved.fileSystemIndex = fileSystemIndex;
        resolved.hash = hash;
        resolved.relativePath = relativePath;
        resolved.operation = resolveOperation(relativePath, texture.operation);
        resolved.databaseOperation = texture.operation;
        resolved.shift = resolveShift(relativePath, texture.shift);
        resolved.databaseShift = texture.shift;
        // The resolved operation is tested, so a path that a filter or the default turns into a
        // preload is collected as well.
        if (resolved.operation == ReplacementOperation::Preload && preloadPaths != nullptr) {
            preloadPaths->insert(relativePath);
        }
        resolvedPathMap.emplace(hash, std::move(resolved));
    };

    for (const ReplacementTexture& texture : textures) {
        const uint64_t hash = stringToHash(texture.hashes.lantern);
        if (texture.path.empty()) {
            const std::string& key =
                configuration.autoPath == ReplacementAutoPath::Rice ? texture.hashes.rice : texture.hashes.lantern;
            // The map's keys are lower case and the database hash is compared as it stands, so it
            // must be lower case to match. An entry without a file is skipped here and not
            // reported as missing.
            const auto found = autoPathMap.find(key);
            if (found != autoPathMap.end()) {
                add(texture, hash, found->second);
            }
            continue;
        }
        // The entry's own extension is dropped and the known ones are tried in list order, so that
        // order decides which file is taken when several exist.
        const std::string basePath = removeKnownExtension(withSlashes(texture.path));
        bool found = false;
        for (const std::string_view extension : ReplacementKnownExtensions) {
            const std::string canonical = fileSystem.makeCanonical(basePath + std::string(extension));
            if (canonical.empty() || !fileSystem.exists(canonical)) {
                continue;
            }
            found = true;
            // With onlyDDS a PNG still counts as found: it is not added, but its hash is not
            // reported as missing either.
            if (!onlyDDS || extension != ".png") {
                add(texture, hash, withSlashes(canonical));
            }
            break;
        }
        if (!found && hashesMissing != nullptr) {
            hashesMissing->push_back(hash);
        }
    }
}

} // namespace Lantern
