// Editing the database of a pack loaded as a single folder: every edit
// changes the database, brings the pack's resolved paths in line and lets
// the upload thread apply the result on its next pass, so it shows without
// reloading the pack.
#include "lantern/textures/lantern_replacement_image.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>

namespace Lantern {

// Stores the entry in the database, then updates the live resolved path if the pack has one for
// this hash. The caller holds the texture map lock, as editReplacementEntry does. With no resolved
// path the edit stays in the database and nothing is reloaded.
void setReplacementTextureOperationOrShift(TextureCache* cache, uint64_t hash, const ReplacementTexture& entry) {
    ReplacementMap& replacementMap = cache->textureMap.replacementMap;
    replacementMap.database.addReplacement(entry);
    if (replacementMap.resolvedPathMaps.empty()) {
        return;
    }
    // Index 0 is enough: a database is editable only when a single folder was loaded.
    ReplacementResolvedPathMap& resolvedPathMap = replacementMap.resolvedPathMaps[0];
    const auto found = resolvedPathMap.find(hash);
    if (found == resolvedPathMap.end()) {
        return;
    }
    ReplacementResolvedPath& resolved = found->second;
    // The entry's own setting is kept beside the resolved one, so an Auto in the database is not
    // lost when it is resolved to a concrete value.
    resolved.databaseOperation = entry.operation;
    resolved.databaseShift = entry.shift;
    resolved.operation = replacementMap.database.resolveOperation(resolved.relativePath, entry.operation);
    resolved.shift = replacementMap.database.resolveShift(resolved.relativePath, entry.shift);
    // False keeps paths already pending, and the hash limits the reload to textures this entry
    // applies to.
    cache->reloadReplacements(false, hash);
}

bool TextureCache::addReplacement(uint64_t hash, const std::string& relativePath, ReplacementShift shift) {
    // The file loaded here must not meet a stream load of the same file in
    // flight, nor a pass that reads the packs' tables.
    waitForAllStreamThreads(false);
    // Both waits come before the locks are taken.
    waitForGPUUploads();
    // Locks are taken in the order pack tables, texture map, upload queue. The other functions
    // that nest them do the same, and reversing it in one place could deadlock.
    std::lock_guard packLock(packTablesMutex);
    std::lock_guard lock(textureMapMutex);
    ReplacementMap& replacementMap = textureMap.replacementMap;
    if (!replacementMap.databaseEditable || replacementMap.fileSystems.empty()) {
        return false;
    }
    std::string path = relativePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::vector<uint8_t> fileBytes;
    // The file is read even if its texture is already loaded, so a path that cannot be read never
    // enters the database.
    if (!replacementMap.fileSystems[0]->load(path, fileBytes)) {
        return false;
    }

    std::unique_ptr<Texture> loadedNow;
    // A texture already loaded from this path is reused; otherwise the file is decoded and
    // uploaded here.
    Texture* texture = replacementMap.getFromRelativePath(0, path);
    if (texture == nullptr) {
        std::unique_ptr<gpu::RenderBuffer> uploadBuffer;
        const UploadSource source = {copyWorker->device, nullptr, nullptr};
        loaderCommandList->begin();
        loadedNow = loadTextureFromBytes(source, loaderCommandList.get(), fileBytes, uploadBuffer);
        loaderCommandList->end();
        if (loadedNow == nullptr) {
            return false;
        }
        const gpu::RenderCommandList* lists[] = {loaderCommandList.get()};
        copyWorker->commandQueue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, loaderCommandFence.get());
        // The upload buffer dies at the end of this block, so the GPU must have finished copying
        // from it first.
        copyWorker->commandQueue->waitForCommandFence(loaderCommandFence.get());
    }

    ReplacementTexture entry;
    // The database names the file without its extension, while the resolved path below keeps it:
    // "ui/logo.png" is stored as "ui/logo".
    entry.path = ReplacementDatabase::removeKnownExtension(path);
    entry.hashes.lantern = ReplacementDatabase::hashToString(hash);
    entry.operation = ReplacementOperation::Auto;
    entry.shift = shift;
    replacementMap.database.addReplacement(entry);

    ReplacementResolvedPath resolved;
    resolved.fileSystemIndex = 0;
    resolved.hash = hash;
    resolved.relativePath = path;
    resolved.operation = replacementMap.database.resolveOperation(entry.path, ReplacementOperation::Auto);
    resolved.databaseOperation = ReplacementOperation::Auto;
    resolved.shift = replacementMap.database.resolveShift(entry.path, shift);
    resolved.databaseShift = shift;
    // Replaces any earlier resolution of the same hash, so a repeated add points the texture at
    // the new file.
    replacementMap.resolvedPathMaps[0][hash] = resolved;

    {
        std::lock_guard queueLock(uploadQueueMutex);
        // With the texture already loaded, the resolved path can go straight to the pending list.
        // A new texture is handed over as a stream result instead, with its resolved path waiting
        // under the same file path so that the two can be matched.
        if (loadedNow == nullptr) {
            pendingResolvedPaths.push_back(resolved);
        } else {
            streamResults.push_back({std::move(loadedNow), 0, path, false});
            replacementMap.waitingResolvedPaths[0].emplace(path, resolved);
        }
    }
    // The queue lock is released by now, so a woken thread does not block on it at once.
    uploadQueueChanged.notify_all();
    return true;
}

namespace {

// Edits the database entry of the hash, when there is one.
template <typename Edit>
void editReplacementEntry(TextureCache* cache, uint64_t hash, const Edit& edit) {
    std::lock_guard packLock(cache->packTablesMutex);
    std::lock_guard lock(cache->textureMapMutex);
    if (!cache->textureMap.replacementMap.databaseEditable) {
        return;
    }
    // This is a copy; the change reaches the database when the entry is added again under the same
    // hash.
    ReplacementTexture entry = cache->textureMap.replacementMap.database.getReplacement(hash);
    // An empty hash text means that the database has no entry for this hash, so an edit never
    // creates one.
    if (entry.hashes.lantern.empty()) {
        return;
    }
    edit(entry);
    setReplacementTextureOperationOrShift(cache, hash, entry);
}

// Changes a default of the database, re-resolves the pack's paths with it
// and reloads every replacement.
template <typename Edit>
void editReplacementDefaults(TextureCache* cache, const Edit& edit) {
    std::lock_guard packLock(cache->packTablesMutex);
    std::lock_guard lock(cache->textureMapMutex);
    ReplacementMap& replacementMap = cache->textureMap.replacementMap;
    if (!replacementMap.databaseEditable || replacementMap.resolvedPathMaps.empty()) {
        return;
    }
    // The edit gets the database and the resolved paths together, because a changed default has to
    // be carried into paths resolved with the old one.
    edit(replacementMap.database, replacementMap.resolvedPathMaps[0]);
    // Hash 0 stands for no restriction, so all cached textures look for their replacements again.
    cache->reloadReplacements(false, 0);
}

} // namespace

void TextureCache::setReplacementOperation(uint64_t hash, ReplacementOperation operation) {
    // Changes one field and keeps the entry's path, hashes and shift as they were.
    editReplacementEntry(this, hash, [operation](ReplacementTexture& entry) { entry.operation = operation; });
}

void TextureCache::setReplacementShift(uint64_t hash, ReplacementShift shift) {
    editReplacementEntry(this, hash, [shift](ReplacementTexture& entry) { entry.shift = shift; });
}

void TextureCache::setReplacementDefaultOperation(ReplacementOperation operation) {
    editReplacementDefaults(this, [operation](ReplacementDatabase& database, ReplacementResolvedPathMap& resolved) {
        // The default must be set before the paths are resolved again, or they would get the old
        // one. The shift setter below follows the same order.
        database.configuration.defaultOperation = operation;
        database.resolveOperations(resolved);
    });
}

void TextureCache::setReplacementDefaultShift(ReplacementShift shift) {
    editReplacementDefaults(this, [shift](ReplacementDatabase& database, ReplacementResolvedPathMap& resolved) {
        database.configuration.defaultShift = shift;
        database.resolveShifts(resolved);
    });
}

void TextureCache::removeUnusedEntriesFromDatabase() {
    std::lock_guard lock(textureMapMutex);
    if (!textureMap.replacementMap.databaseEditable) {
        return;
    }
    // Works on the database alone and queues no reload.
    textureMap.replacementMap.removeUnusedEntriesFromDatabase();
}

} // namespace Lantern
