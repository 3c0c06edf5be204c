// The renderer's data folder and its own files in it.
#pragma once

#include <filesystem>

namespace Lantern {

extern const std::filesystem::path GamesDirectory;
extern const std::filesystem::path ConfigurationFile;
extern const std::filesystem::path ImGuiFile;
extern const std::filesystem::path LogFile;

struct UserPaths {
    std::filesystem::path dataPath;
    std::filesystem::path gamesPath;
    std::filesystem::path userConfigPath;
    std::filesystem::path imguiPath;
    std::filesystem::path logPath;

    // The per-user data folder of the application id; empty when no home
    // folder is known.
    static std::filesystem::path detectDataPath(const std::filesystem::path& appId);
    // Sets the data folder and, when it is not empty, the four file paths.
    void setupPaths(const std::filesystem::path& dataPath);
    bool isEmpty() const { return dataPath.empty(); }
};

} // namespace Lantern
