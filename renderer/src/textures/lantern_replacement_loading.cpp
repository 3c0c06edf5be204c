// Loading and unloading texture packs: each pack is opened as a folder or a
// zip archive, its database resolved and its low-mip cache uploaded; files
// marked for preloading go to the stream threads, and the textures already
// cached look for their replacements again.
#include "lantern/filesystem/lantern_filesystem_directory.hpp"
#include "lantern/filesystem/lantern_filesystem_zip.hpp"
#include "lantern/textures/lantern_replacement_image.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"
#include "lantern/textures/lantern_tmem_hasher.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_set>

namespace Lantern {

namespace {

// What is gathered about a pack before it is added to the replacement map. Its hash version stays
// 0 when no usable database was found, and the set queues a file shared by several textures once.
struct OpenedPack {
    std::unique_ptr<FileSystem> fileSystem;
    ReplacementResolvedPathMap resolvedPathMap;
    uint32_t hashVersion = 0;
    std::unordered_set<std::string> preloadPaths;
};

std::unique_ptr<FileSystem> openPack(const ReplacementDirectory& directory) {
    std::error_code error;
    // The overload with an error code does not throw. A missing or unreadable path is neither file
    // nor folder, so it ends at the last message below.
    const std::filesystem::file_status status = std::filesystem::status(directory.dirOrZipPath, error);
    if (std::filesystem::is_regular_file(status)) {
        std::unique_ptr<FileSystem> zip = FileSystemZip::create(directory.dirOrZipPath, directory.zipBasePath);
        if (zip == nullptr) {
            std::fprintf(stderr, "Failed to load file system as a pack for replacements.\n");
        }
        return zip;
    }
    if (std::filesystem::is_directory(status)) {
        if (!std::filesystem::exists(directory.dirOrZipPath, error)) {
            std::fprintf(stderr, "Failed to load file system as a directory for replacements.\n");
            return nullptr;
        }
        return std::make_unique<FileSystemDirectory>(directory.dirOrZipPath);
    }
    std::fprintf(stderr, "Failed to identify what type of filesystem the path is.\n");
    return nullptr;
}

// The pack's database, or none when it has none, it does not parse, or it
// was made for a hash version this renderer does not know.
std::optional<ReplacementDatabase> readDatabase(const FileSystem& fileSystem) {
    std::vector<uint8_t> bytes;
    // A pack without a database is valid, so this is silent; its low-mip cache can still be used.
    if (!fileSystem.load(ReplacementDatabaseFilename, bytes)) {
        return std::nullopt;
    }
    ReplacementDatabase database;
    try {
        // The flags make syntax errors throw and comments count as errors. Wrong types found
        // during the conversion throw from the same base class, so one handler covers both.
        const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, true, false);
        database = document.get<ReplacementDatabase>();
    } catch (const nlohmann::json::exception& error) {
        std::fprintf(stderr, "JSON parsing error: %s\n", error.what());
        return std::nullopt;
    }
    if (database.configuration.hashVersion > TMEMHasher::CurrentHashVersion) {
        return std::nullopt;
    }
    return database;
}

} // namespace

bool TextureCache::loadReplacementDirectories(const std::vector<ReplacementDirectory>& directories) {
    std::lock_guard packLock(packTablesMutex);
    // Comes before the texture map lock because clearPacks takes that lock itself. The pack lock
    // is already held, as clearPacks expects.
    clearPacks();
    std::lock_guard lock(textureMapMutex);
    ReplacementMap& replacementMap = textureMap.replacementMap;
    // The previous packs' tables go with the packs, so nothing answers from
    // a pack that is no longer loaded, also when this load fails.
    replacementMap.removePacks();
    replacementMap.directories = directories;

    std::vector<OpenedPack> packs;
    for (const ReplacementDirectory& directory : directories) {
        std::unique_ptr<FileSystem> fileSystem = openPack(directory);
        // All packs are opened before any is added, so one that fails leaves no pack loaded, not
        // even those opened before it.
        if (fileSystem == nullptr) {
            replacementMap.directories.clear();
            replacementMap.databaseEditable = false;
            return false;
        }
        // One folder can be edited; one zip archive or two folders cannot.
        replacementMap.databaseEditable =
            directories.size() == 1 && std::filesystem::is_directory(directory.dirOrZipPath);
        packs.push_back({std::move(fileSystem), {}, 0, {}});
    }

    // With no pool given, the upload buffers are allocated straight from the device.
    const UploadSource source = {copyWorker->device, nullptr, nullptr};
    std::vector<std::unique_ptr<gpu::RenderBuffer>> lowMipUploads;
    std::set<uint32_t> hashVersions;
    uint64_t lowMipTotal = 0;
    loaderCommandList->begin();
    for (size_t i = packs.size(); i > 0; i--) {
        OpenedPack& pack = packs[i - 1];
        if (std::optional<ReplacementDatabase> database = readDatabase(*pack.fileSystem)) {
            try {
                // The index passed here must equal the pack's position in directories, since the
                // packs are added in that order further down. The preload paths are collected in
                // the same pass.
                database->resolvePaths(*pack.fileSystem, uint32_t(i - 1), pack.resolvedPathMap, false, nullptr,
                                       &pack.preloadPaths);
                // The version is read before the database may be moved away below. It is also set
                // after the paths are resolved, so a pack whose resolving throws keeps version 0.
                pack.hashVersion = database->configuration.hashVersion;
                hashVersions.insert(pack.hashVersion);
                if (replacementMap.databaseEditable) {
                    replacementMap.database = std::move(*database);
                }
            } catch (const nlohmann::json::exception& error) {
                std::fprintf(stderr, "JSON parsing error: %s\n", error.what());
            }
        }
        std::vector<uint8_t> lowMipBytes;
        if (pack.fileSystem->load(ReplacementLowMipCacheFilename, lowMipBytes)) {
            // The buffer is stored in the list even if the cache fails to load, because commands
            // recorded so far may refer to it.
            std::unique_ptr<gpu::RenderBuffer>& slot = lowMipUploads.emplace_back();
            if (!setLowMipCache(source, loaderCommandList.get(), lowMipBytes.data(), lowMipBytes.size(), slot,
                                replacementMap.lowMipCacheTextures, lowMipTotal)) {
                std::fprintf(stderr, "Failed to load low mip cache.\n");
            }
        }
    }
    loaderCommandList->end();
    // With no low-mip textures there is nothing to submit. Otherwise the wait has to come before
    // lowMipUploads is cleared, as the GPU reads from those buffers.
    if (!replacementMap.lowMipCacheTextures.empty()) {
        const gpu::RenderCommandList* lists[] = {loaderCommandList.get()};
        copyWorker->commandQueue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, loaderCommandFence.get());
        copyWorker->commandQueue->waitForCommandFence(loaderCommandFence.get());
        // The low-mip textures count towards both totals, as they take up memory while staying
        // cached.
        replacementMap.usedPoolSize += lowMipTotal;
        replacementMap.cachedPoolSize += lowMipTotal;
    }
    // The versions in use, sorted and without duplicates. addResolvedPaths skips the hash work for
    // versions not listed here.
    replacementMap.resolvedHashVersions.assign(hashVersions.begin(), hashVersions.end());
    lowMipUploads.clear();

    // Packs are added first to last, so a pack's index is its place in directories. The preload
    // paths are passed without a move because the loop below still needs them.
    for (OpenedPack& pack : packs) {
        replacementMap.addPack(std::move(pack.fileSystem), std::move(pack.resolvedPathMap), pack.hashVersion,
                               pack.preloadPaths);
    }
    bool queued = false;
    {
        std::lock_guard queueLock(streamDescQueueMutex);
        for (uint32_t i = 0; i < packs.size(); i++) {
            for (const std::string& path : packs[i].preloadPaths) {
                streamDescQueue.push_back({i, path, true});
                queued = true;
            }
        }
    }
    if (queued) {
        streamDescQueueChanged.notify_all();
        // The preloads are waited for before the cached textures look for replacements.
        waitForAllStreamThreads(false);
    }
    // Pending paths are dropped and all cached textures are looked up afresh in the new packs.
    reloadReplacements(true, 0);
    return true;
}

bool TextureCache::loadReplacementDirectory(const ReplacementDirectory& directory) {
    return loadReplacementDirectories({directory});
}

void TextureCache::clearReplacementDirectories() {
    std::lock_guard packLock(packTablesMutex);
    clearPacks();
}

// Stops the streaming first, so that no thread adds results after the queues were emptied, then
// drops the queued work and lastly the replacements and pack tables. The caller holds the pack
// lock but not the texture map lock, which is taken here.
void TextureCache::clearPacks() {
    waitForAllStreamThreads(true);
    resetStreamPerformanceCounters();
    {
        // This lock is released before the texture map lock is taken. Holding both in this order
        // would be the reverse of reloadReplacements, which runs under the map lock.
        std::lock_guard lock(uploadQueueMutex);
        streamResults.clear();
        pendingResolvedPaths.clear();
    }
    std::lock_guard lock(textureMapMutex);
    textureMap.clearReplacements();
    textureMap.replacementMap.clear(textureMap.evictedTextures);
    textureMap.replacementMap.removePacks();
    // Evicted textures may still be in use while the counter is above zero, so they are then left
    // in the list rather than destroyed here.
    if (lockCounter == 0) {
        textureMap.evictedTextures.clear();
    }
}

// Queues the replacement of every cached texture that has one and wakes the upload thread. The
// caller holds the texture map lock. A hash of 0 means all textures; any other limits the work to
// that one.
void TextureCache::reloadReplacements(bool clearPending, uint64_t onlyHash) {
    {
        std::lock_guard lock(uploadQueueMutex);
        if (clearPending) {
            pendingResolvedPaths.clear();
        }
        for (uint32_t index = 0; index < textureMap.getMaxIndex(); index++) {
            const Texture* texture = textureMap.cachedTextures[index];
            // Slots can be empty, so the index range has gaps.
            if (texture == nullptr) {
                continue;
            }
            addResolvedPaths(textureMap.slotHashes[index], texture->width, texture->height, texture->tlut,
                             texture->loadTile, texture->bytesTMEM, texture->decodeTMEM, pendingResolvedPaths,
                             onlyHash);
        }
    }
    uploadQueueChanged.notify_all();
}

// Appends at most one resolved path for a texture. Packs are tried from last to first, so with
// three packs the order is 2, 1, 0 and the last one that knows the texture wins.
void TextureCache::addResolvedPaths(uint64_t hash, uint32_t width, uint32_t height, uint32_t tlut,
                                    const LoadTile& loadTile, const std::vector<uint8_t>& bytesTMEM, bool decodeTMEM,
                                    std::vector<ReplacementResolvedPath>& resolvedPaths, uint64_t onlyHash) {
    const ReplacementMap& replacementMap = textureMap.replacementMap;
    // Older packs name decoded textures by the hash of their own version;
    // the hasher reads the whole of TMEM, so only a full copy is rehashed.
    const auto candidateOf = [&](uint32_t version) -> uint64_t {
        bool known = false;
        for (const uint32_t resolved : replacementMap.resolvedHashVersions) {
            known = known || resolved == version;
        }
        if (!known) {
            // No database with this version was resolved, so there is nothing to find and
            // rehashing would be wasted.
            return 0;
        }
        if (decodeTMEM && version <= 4 && bytesTMEM.size() >= TMEMBytes) {
            return TMEMHasher::hash(bytesTMEM.data(), loadTile, uint16_t(width), uint16_t(height), tlut, version);
        }
        return hash;
    };
    for (size_t i = replacementMap.resolvedPathMaps.size(); i > 0; i--) {
        const uint64_t candidate = candidateOf(replacementMap.fileSystemHashVersions[i - 1]);
        // The filter compares the hash the pack itself uses, not the texture's current one; for an
        // older pack the two can differ.
        if (onlyHash != 0 && onlyHash != candidate) {
            continue;
        }
        const ReplacementResolvedPathMap& resolvedPathMap = replacementMap.resolvedPathMaps[i - 1];
        const auto found = resolvedPathMap.find(candidate);
        if (found != resolvedPathMap.end()) {
            // A copy, because the hash is changed next and the pack's table must keep its own key.
            ReplacementResolvedPath resolved = found->second;
            // The texture map knows the texture by its current hash.
            resolved.hash = hash;
            resolvedPaths.push_back(std::move(resolved));
            return;
        }
    }
}

bool TextureCache::hasReplacement(uint64_t hash) {
    std::lock_guard lock(textureMapMutex);
    const ReplacementMap& replacementMap = textureMap.replacementMap;
    // Looks up the hash as given in each pack, without the rehashing that addResolvedPaths does
    // for older versions.
    for (size_t i = replacementMap.resolvedPathMaps.size(); i > 0; i--) {
        if (replacementMap.resolvedPathMaps[i - 1].contains(hash)) {
            return true;
        }
    }
    return false;
}

} // namespace Lantern
