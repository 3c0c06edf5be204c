/*
 * Splits PATH into its absolute folders, keeping their order and any duplicates.
 */
#include "system_paths.hpp"

namespace fs = std::filesystem;

namespace quarn::devices {

std::vector<fs::path> program_search_folders() {
    std::vector<fs::path> folders;
    const std::optional<fs::path> search = environment_path("PATH");
    if (!search) {
        return folders;
    }
    const fs::path::string_type& text = search->native();
    // An empty entry isn't absolute and drops out: "/a::/b" with ':' gives /a and /b. After the
    // last entry start is past the size, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(search_path_separator, start);
        if (end == fs::path::string_type::npos) {
            end = text.size();
        }
        const fs::path folder = text.substr(start, end - start);
        if (folder.is_absolute()) {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders;
}

} // namespace quarn::devices
