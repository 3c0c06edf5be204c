/*
 * Keeps the replacement textures loaded from the registered packs and holds their memory to a pool
 * limit. A texture is entered under a hash of its pack index and relative path, and lookups
 * compute the same hash again. Pool textures move between a referenced state and an idle list as
 * their counts change, and eviction takes from that list alone. Textures that leave the map go
 * into a vector of the caller, which decides when they are destroyed. The pack tables are parallel
 * vectors that share the index returned by addPack.
 */
#include "lantern/textures/lantern_replacement_map.hpp"

#include <nlohmann/json.hpp>
#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <ostream>

namespace Lantern {

ReplacementDirectory::ReplacementDirectory(std::filesystem::path dirOrZipPath_, std::string zipBasePath_)
    : dirOrZipPath(std::move(dirOrZipPath_)), zipBasePath(std::move(zipBasePath_)) {}

uint64_t ReplacementMap::hashFromRelativePath(uint32_t fileSystemIndex, const std::string& relativePath) {
    // The pack index goes in front as four bytes, lowest first, so one path in two packs gives two
    // different inputs: index 1 with "a.dds" hashes 01 00 00 00 and then the five path bytes.
    std::vector<uint8_t> key(4 + relativePath.size());
    for (int i = 0; i < 4; i++) {
        key[size_t(i)] = uint8_t(fileSystemIndex >> (8 * i));
    }
    std::memcpy(key.data() + 4, relativePath.data(), relativePath.size());
    return XXH3_64bits(key.data(), key.size());
}

Texture* ReplacementMap::getFromRelativePath(uint32_t fileSystemIndex, const std::string& relativePath) const {
    const auto entry = entries.find(hashFromRelativePath(fileSystemIndex, relativePath));
    return entry != entries.end() ? entry->second.texture.get() : nullptr;
}

uint32_t ReplacementMap::addPack(std::unique_ptr<FileSystem> fileSystem, ReplacementResolvedPathMap resolvedPathMap,
                                 uint32_t hashVersion, std::unordered_set<std::string> preloadPaths) {
    // The five vectors must grow together, because one index selects a pack's element in each of
    // them.
    fileSystems.push_back(std::move(fileSystem));
    resolvedPathMaps.push_back(std::move(resolvedPathMap));
    fileSystemHashVersions.push_back(hashVersion);
    streamedPaths.push_back(std::move(preloadPaths));
    waitingResolvedPaths.emplace_back();
    return uint32_t(fileSystems.size() - 1);
}

void ReplacementMap::removePacks() {
    // Loaded textures stay in entries, so an entry may carry a pack index that no longer has a
    // table element; evict tests for that.
    fileSystems.clear();
    resolvedPathMaps.clear();
    fileSystemHashVersions.clear();
    streamedPaths.clear();
    waitingResolvedPaths.clear();
}

size_t ReplacementMap::packCount() const { return fileSystems.size(); }

Texture* ReplacementMap::addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t fileSystemIndex,
                                          const std::string& relativePath, bool inPool,
                                          std::vector<std::unique_ptr<Texture>>& discarded) {
    const uint64_t key = hashFromRelativePath(fileSystemIndex, relativePath);
    MapEntry& entry = entries[key];
    // For a path that is already loaded the first texture wins, so pointers handed out earlier
    // stay valid, and the newcomer goes to the caller through discarded.
    if (entry.texture != nullptr) {
        discarded.push_back(std::move(texture));
        return entry.texture.get();
    }
    entry.fileSystemIndex = fileSystemIndex;
    entry.relativePath = relativePath;
    entry.texture = std::move(texture);
    Texture* entered = entry.texture.get();
    cachedPoolSize += entered->memorySize;
    // A texture outside the pool counts as used until clear. It gets no textureToEntry record, so
    // the reference calls ignore it and evict never meets it.
    if (!inPool) {
        usedPoolSize += entered->memorySize;
        return entered;
    }
    // A pool texture starts idle with no references, at the front of the list, which evict reaches
    // last.
    idleTextures.push_front(entered);
    entry.idlePosition = idleTextures.begin();
    textureToEntry[entered] = key;
    return entered;
}

void ReplacementMap::incrementReference(Texture* texture) {
    const auto pooled = textureToEntry.find(texture);
    if (pooled == textureToEntry.end()) {
        return;
    }
    MapEntry& entry = entries.at(pooled->second);
    if (entry.references == 0) {
        // The stored position allows removal without a search. It is reset because erasing the
        // element makes the iterator invalid.
        idleTextures.erase(*entry.idlePosition);
        entry.idlePosition.reset();
        usedPoolSize += texture->memorySize;
    }
    entry.references++;
}

void ReplacementMap::decrementReference(Texture* texture) {
    const auto pooled = textureToEntry.find(texture);
    if (pooled == textureToEntry.end()) {
        return;
    }
    MapEntry& entry = entries.at(pooled->second);
    // A surplus release is ignored, which keeps the count from passing below zero and the texture
    // from entering the idle list twice.
    if (entry.references == 0) {
        return;
    }
    entry.references--;
    if (entry.references == 0) {
        idleTextures.push_front(texture);
        entry.idlePosition = idleTextures.begin();
        usedPoolSize -= texture->memorySize;
    }
}

void ReplacementMap::evict(std::vector<std::unique_ptr<Texture>>& evicted) {
    // Evicts from the longest idle end. With a limit of 100, 130 cached and idle textures of 20
    // each, two go and 90 remain. If the idle list runs out first, the cache stays above its
    // limit.
    while (cachedPoolSize > maxPoolSize && !idleTextures.empty()) {
        Texture* texture = idleTextures.back();
        idleTextures.pop_back();
        const auto pooled = textureToEntry.find(texture);
        const auto entry = entries.find(pooled->second);
        // The path leaves the streamed set together with its texture; the bound test covers
        // entries whose pack was removed.
        if (entry->second.fileSystemIndex < streamedPaths.size()) {
            streamedPaths[entry->second.fileSystemIndex].erase(entry->second.relativePath);
        }
        cachedPoolSize -= texture->memorySize;
        evicted.push_back(std::move(entry->second.texture));
        entries.erase(entry);
        textureToEntry.erase(pooled);
    }
}

void ReplacementMap::clear(std::vector<std::unique_ptr<Texture>>& evicted) {
    // References are not considered here: textures in use are handed over too, and both pool sizes
    // start again from zero.
    for (auto& [key, entry] : entries) {
        evicted.push_back(std::move(entry.texture));
    }
    for (auto& [path, lowMip] : lowMipCacheTextures) {
        evicted.push_back(std::move(lowMip.texture));
    }
    entries.clear();
    textureToEntry.clear();
    idleTextures.clear();
    lowMipCacheTextures.clear();
    directories.clear();
    resolvedHashVersions.clear();
    // The packs stay until the next load replaces them, so their tables keep
    // one (now empty) element each.
    for (ReplacementWaitingPaths& waiting : waitingResolvedPaths) {
        waiting.clear();
    }
    for (std::unordered_set<std::string>& streamed : streamedPaths) {
        streamed.clear();
    }
    usedPoolSize = 0;
    cachedPoolSize = 0;
    databaseEditable = false;
}

bool ReplacementMap::saveDatabase(std::ostream& stream) const {
    try {
        // Conversion and output both lie inside the try, since the library also throws while
        // writing, for example on a string that is not valid UTF-8.
        const nlohmann::json document = database;
        stream << std::setw(4) << document << std::endl;
    } catch (const nlohmann::json::exception& error) {
        std::fprintf(stderr, "JSON writing error: %s\n", error.what());
        return false;
    }
    return !stream.bad();
}

void ReplacementMap::removeUnusedEntriesFromDatabase() {
    std::vector<ReplacementTexture> kept;
    for (const ReplacementTexture& texture : database.textures) {
        // An entry that names a path is kept without checking for the file. One without a path is
        // kept only if pack 0 resolved its hash to a file.
        bool used = !texture.path.empty();
        if (!used && !resolvedPathMaps.empty()) {
            const auto resolved = resolvedPathMaps[0].find(ReplacementDatabase::stringToHash(texture.hashes.lantern));
            used = resolved != resolvedPathMaps[0].end() && !resolved->second.relativePath.empty();
        }
        if (used) {
            kept.push_back(texture);
        }
    }
    database.textures = std::move(kept);
    database.buildHashMaps();
}

} // namespace Lantern
