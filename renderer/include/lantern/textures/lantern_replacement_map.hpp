// What the texture cache keeps about the loaded texture packs: replacement
// textures loaded so far with the pool that bounds their memory, the packs'
// low-mip textures, the tables built for each pack when it was loaded, and
// the editable database of a single folder pack. Used under the texture
// cache's map lock.
#pragma once

#include "lantern/filesystem/lantern_filesystem.hpp"
#include "lantern/textures/lantern_low_mip_cache.hpp"
#include "lantern/textures/lantern_replacement_database.hpp"
#include "lantern/textures/lantern_texture.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Lantern {

struct ReplacementDirectory {
    ReplacementDirectory(std::filesystem::path dirOrZipPath, std::string zipBasePath);

    std::filesystem::path dirOrZipPath;
    // The folder inside the archive that is the pack's root; empty for the
    // archive's root.
    std::string zipBasePath;
};

using ReplacementWaitingPaths = std::unordered_multimap<std::string, ReplacementResolvedPath>;

struct ReplacementMap {
    struct MapEntry {
        uint32_t fileSystemIndex = 0;
        std::string relativePath;
        std::unique_ptr<Texture> texture;
        uint32_t references = 0;
        std::optional<std::list<Texture*>::iterator> idlePosition;
    };

    std::unordered_map<uint64_t, MapEntry> entries;
    // Pooled textures to their entry keys.
    std::unordered_map<Texture*, uint64_t> textureToEntry;
    // Pooled textures without references, the most recently released or
    // loaded first; only these can be evicted.
    std::list<Texture*> idleTextures;
    std::vector<uint32_t> resolvedHashVersions;
    LowMipCacheTextureMap lowMipCacheTextures;

    // One element per loaded pack in each of these, in load-list order; a
    // pack's index is its position. They grow and shrink together.
    std::vector<std::unique_ptr<FileSystem>> fileSystems;
    std::vector<ReplacementResolvedPathMap> resolvedPathMaps;
    std::vector<uint32_t> fileSystemHashVersions;
    std::vector<std::unordered_set<std::string>> streamedPaths;
    std::vector<ReplacementWaitingPaths> waitingResolvedPaths;

    std::vector<ReplacementDirectory> directories;
    // Referenced or preloaded replacements plus low-mip textures.
    uint64_t usedPoolSize = 0;
    // Every replacement texture in memory.
    uint64_t cachedPoolSize = 0;
    uint64_t maxPoolSize = 0;
    ReplacementDatabase database;
    bool databaseEditable = false;

    // The entry key of a file of a pack.
    static uint64_t hashFromRelativePath(uint32_t fileSystemIndex, const std::string& relativePath);
    Texture* getFromRelativePath(uint32_t fileSystemIndex, const std::string& relativePath) const;

    // Appends a pack to every per-pack table; its streamed paths start as
    // its preload paths. Returns the pack's index.
    uint32_t addPack(std::unique_ptr<FileSystem> fileSystem, ReplacementResolvedPathMap resolvedPathMap,
                     uint32_t hashVersion, std::unordered_set<std::string> preloadPaths);
    // Drops every per-pack table; the loader does this before it loads
    // another list of packs.
    void removePacks();
    size_t packCount() const;

    // Enters a loaded texture. A pooled one starts idle and counts as
    // cached; one outside the pool (a preload) is never evicted and counts
    // as used and cached. When the file already has a texture, that texture
    // stays (texture-map slots may hold it) and the new one is handed to
    // `discarded`. Returns the texture now entered for the file.
    Texture* addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t fileSystemIndex,
                              const std::string& relativePath, bool inPool,
                              std::vector<std::unique_ptr<Texture>>& discarded);
    // Reference counting of pooled textures; other textures are ignored.
    void incrementReference(Texture* texture);
    void decrementReference(Texture* texture);
    // Evicts idle textures, least recently released first, until the
    // cached size is within the limit.
    void evict(std::vector<std::unique_ptr<Texture>>& evicted);
    // Hands out every texture and empties the pool; the packs' file systems
    // and tables stay, their streamed and waiting paths emptied.
    void clear(std::vector<std::unique_ptr<Texture>>& evicted);

    bool saveDatabase(std::ostream& stream) const;
    // Drops entries without a path whose hash no file of the pack resolves.
    void removeUnusedEntriesFromDatabase();
};

} // namespace Lantern
