/*
 * Derives the paths of the games directory and of the configuration, ImGui and log files from one
 * data directory.
 */
#include "lantern/config/lantern_user_paths.hpp"

namespace Lantern {

const std::filesystem::path GamesDirectory = "games";
const std::filesystem::path ConfigurationFile = "lantern.json";
const std::filesystem::path ImGuiFile = "lantern-imgui.ini";
const std::filesystem::path LogFile = "lantern.log";

void UserPaths::setupPaths(const std::filesystem::path& path) {
    dataPath = path;
    // Joining names to an empty path would make them relative to the working directory.
    if (dataPath.empty()) {
        return;
    }
    gamesPath = dataPath / GamesDirectory;
    userConfigPath = dataPath / ConfigurationFile;
    imguiPath = dataPath / ImGuiFile;
    logPath = dataPath / LogFile;
}

} // namespace Lantern
