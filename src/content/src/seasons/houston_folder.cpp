/*
 * Looks for the folder of "houston.json", the app folder's before the content roots', and returns
 * the first match.
 */
#include "houston_file.hpp"

#include <content/content_dirs.hpp>

#include <dideve/config_path.hpp>

namespace quarn {

namespace {

namespace fs = std::filesystem;

bool holds_file(const fs::path& folder) {
    // With an error code, a folder that is missing or can't be read counts as no match instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(folder / "houston.json", error);
}

} // namespace

fs::path houston_dir() {
    std::vector<fs::path> candidates{dideve::get_config_path() / "houston"};
    for (const fs::path& root : content_dirs_newest_first())
        candidates.push_back(root / "houston");
    for (const fs::path& folder : candidates) {
        if (holds_file(folder))
            return folder;
    }
    return {};
}

} // namespace quarn
