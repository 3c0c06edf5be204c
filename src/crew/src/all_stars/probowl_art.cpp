/*
 * Registers the all-star art found in the "probowl" folders as game files and later finds a side's
 * art among them. The two halves meet only in the file name, so an index can be found only after a
 * file of that name has entered the table.
 */
#include "pak_files.hpp"
#include "probowl_art.hpp"

#include <crew/probowl.hpp>

#include <content/content_dirs.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::crew {

int pro_art_index(const ProArt& art, int side, uint8_t* rdram) {
    // Part "win" for side 1 gives "pb_win_r.wms".
    const int index = fs_file_index(std::string("pb_") + art.part + (side == 0 ? "_l" : "_r") + ".wms");
    // A known index still counts as missing when it lies at or past the number of entries in the
    // game's own table in memory.
    return index >= 0 && static_cast<uint32_t>(index) < fs_ram_count(rdram) ? index : -1;
}

} // namespace quarn::crew

namespace quarn {

// The program's own content first, then the installed season pack, then
// the app folder: a later folder's file replaces an earlier one of the same
// name.
void probowl_register_files() {
    std::vector<fs::path> folders;
    for (const fs::path& root : content_dirs())
        folders.push_back(root / "probowl");
    folders.push_back(dideve::get_config_path() / "probowl");
    int count = 0;
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        std::error_code error;
        // A folder that is missing or unreadable sets the error and ends this loop, and the
        // remaining folders are still searched.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            files.push_back(entry->path());
        // Directory order is unspecified; sorting makes the order of registration repeatable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            if (name.rfind("pb_", 0) != 0 || file.extension() != ".wms")
                continue;
            const std::string bytes = read_file(file);
            // The size is tested first, so the two header bytes are read only when they exist.
            if (bytes.size() < 32 || bytes[0] != 'w' || bytes[1] != 'n')
                continue;
            if (fs_register_file(name, std::vector<uint8_t>(bytes.begin(), bytes.end())))
                ++count;
        }
    }
    if (count != 0)
        std::fprintf(stderr, "[probowl] %d art files\n", count);
}

} // namespace quarn
