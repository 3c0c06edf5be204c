// Saving the database of a single folder pack: the new file is written
// beside the old one and only then takes its name, the old one kept as a
// backup, so a failed write never loses the pack's database.
#include "lantern/textures/lantern_texture_cache.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Lantern {

bool TextureCache::saveReplacementDatabase() {
    std::lock_guard lock(textureMapMutex);
    const ReplacementMap& replacementMap = textureMap.replacementMap;
    if (!replacementMap.databaseEditable || replacementMap.directories.empty()) {
        return false;
    }
    const std::filesystem::path folder = replacementMap.directories.front().dirOrZipPath;
    const std::filesystem::path target = folder / ReplacementDatabaseFilename;
    const std::filesystem::path newFile = folder / (std::string(ReplacementDatabaseFilename) + ".new");
    const std::filesystem::path backup = folder / (std::string(ReplacementDatabaseFilename) + ".old");
    {
        std::ofstream stream(newFile, std::ios::binary | std::ios::trunc);
        if (!stream.is_open() || !replacementMap.saveDatabase(stream)) {
            return false;
        }
    }
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        if (std::filesystem::exists(backup, error) && !std::filesystem::remove(backup, error)) {
            std::fprintf(stderr, "%s\n", error.message().c_str());
            return false;
        }
        std::filesystem::rename(target, backup, error);
        if (error) {
            std::fprintf(stderr, "%s\n", error.message().c_str());
            return false;
        }
    }
    std::filesystem::rename(newFile, target, error);
    if (error) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        return false;
    }
    return true;
}

} // namespace Lantern
