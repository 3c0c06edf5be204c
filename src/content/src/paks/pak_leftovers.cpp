#include "pak_leftovers.hpp"

#include "pak_install.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

namespace quarn {

void repair_pak_leftovers() {
    std::lock_guard lock(install_mutex());
    std::error_code error;
    std::vector<fs::path> scratch;
    std::vector<fs::path> moved_aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(paks_dir(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".incoming-"))
            scratch.push_back(entry.path());
        else if (name.starts_with(".old-"))
            moved_aside.push_back(entry.path());
    }
    for (const fs::path& folder : scratch) {
        std::fprintf(stderr, "[season pak] removing %s, left by an install that didn't end\n", folder.string().c_str());
        fs::remove_all(folder, error);
    }
    // An install keeps at most one pack aside at a time; the sort only makes
    // the choice among leftovers of a damaged folder repeatable.
    std::sort(moved_aside.begin(), moved_aside.end());
    if (!moved_aside.empty() && !file_exists(season_pak_dir())) {
        fs::rename(moved_aside.front(), season_pak_dir(), error);
        std::fprintf(stderr, "[season pak] %s put back as %s (%s)\n", moved_aside.front().string().c_str(),
                     season_pak_dir().string().c_str(), error ? error.message().c_str() : "ok");
        // A pack that can't be put back stays where it is for the next try.
        if (error)
            return;
        moved_aside.erase(moved_aside.begin());
        content_dirs_refresh();
    }
    for (const fs::path& folder : moved_aside)
        fs::remove_all(folder, error);
}

} // namespace quarn
