/*
 * Finds the saved copies of pak images in the "pak_history" folders below config/saves and
 * describes them for a list. each_history_folder walks the tree and hands each such folder to a
 * callback; list_copies turns its files into entries, with team_name, describe_copy and mode_label
 * supplying the words. pak_backups collects and sorts them all, while pak_backups_exist stops at
 * the first folder that holds something and reads no image.
 */
#include "pak_store.hpp"

#include <saves/paks.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>

namespace quarn::pak {
namespace {

constexpr int max_depth = 5;

// Visits every "pak_history" folder below config/saves, at most four
// folders deep, without entering it; unreadable folders are passed over,
// any other error ends the walk. `visit` answers whether to go on.
void each_history_folder(const std::function<bool(const fs::path&)>& visit) {
    std::error_code error;
    fs::recursive_directory_iterator walk(dideve::get_config_path() / "saves",
                                          fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        // Depth 0 is an entry directly in saves, so a history folder at depth 4, below four
        // others, is still visited.
        if (walk.depth() >= max_depth) {
            walk.disable_recursion_pending();
            continue;
        }
        // A separate error code: a failed type check skips one entry, while a failure stored in
        // error would end the walk.
        std::error_code kind;
        if (!walk->is_directory(kind) || walk->path().filename() != "pak_history")
            continue;
        walk.disable_recursion_pending();
        if (!visit(walk->path()))
            return;
    }
}

// The user's team's short name from the header of an Advanced season file.
std::string team_name(const fs::path& pak_folder, const pakimg::Stub& stub) {
    char file_name[64];
    // An id of 0x1A with gen 2 gives "season-000000000000001A-2.adv".
    std::snprintf(file_name, sizeof(file_name), "season-%016llX-%u.adv", static_cast<unsigned long long>(stub.id),
                  stub.gen);
    std::ifstream season(dideve::get_config_path() / "saves" / "advanced" / pak_folder.filename() / "season" /
                             file_name,
                         std::ios::binary);
    char header[172] = {};
    // A file that is missing, too short or without the mark gives an empty name, and describe_copy
    // then writes "Season".
    if (!season.read(header, sizeof(header)) || std::memcmp(header, "QRNADV1", 8) != 0)
        return "";
    // The names start at byte 44, four bytes each. Team 31 takes bytes 168 to 171, the last of the
    // header, so the caller must keep stub.team at 31 or below.
    const char* name = header + 44 + 4 * stub.team;
    // A name of four letters has no terminating null, so its length is bounded.
    return std::string(name, strnlen(name, 4));
}

std::string describe_copy(const std::vector<uint8_t>& image, const fs::path& pak_folder) {
    const std::vector<pakimg::Stub> stubs = pakimg::stubs(image.data());
    const bool advanced = pak_folder.parent_path().filename() == "advanced";
    std::vector<std::string> parts;
    for (const pakimg::Stub& stub : stubs) {
        const std::string team = advanced && stub.team <= 31 ? team_name(pak_folder, stub) : "";
        parts.push_back((team.empty() ? "Season" : team) + ", " + pakimg::week_text(stub.week));
    }
    return pakimg::describe_rest(image.data(), stubs, std::move(parts));
}

std::string mode_label(const fs::path& pak_folder) {
    const fs::path kind = pak_folder.parent_path().filename();
    if (kind == "advanced")
        return "Advanced";
    if (kind == "packs")
        return "Standard";
    return "Original 1999";
}

void list_copies(const fs::path& history, std::vector<PakBackup>& found, std::set<fs::path>& folders) {
    const fs::path pak_folder = history.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(history, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const size_t dash = name.find('-');
        if (dash == std::string::npos)
            continue;
        // The part before the first dash names the pak: a copy called "abc-" and a time belongs to
        // "abc.mpk" in the folder above.
        const std::string stem = name.substr(0, dash);
        const std::time_t when = pakimg::parse_time(name, stem);
        std::vector<uint8_t> copy;
        // A name without a readable time, or a file that isn't a full pak image, is no copy and is
        // passed over.
        if (when == 0 || !read_image(entry->path(), copy))
            continue;
        const fs::path pak = pak_folder / (stem + ".mpk");
        std::vector<uint8_t> live;
        // A copy equal to the present pak is left out, as going back to it would change nothing.
        if (read_image(pak, live) && live == copy)
            continue;
        found.push_back({entry->path(), pak, when, mode_label(pak_folder), describe_copy(copy, pak_folder)});
        // Only folders that gave an entry count towards the choice in pak_backups to show the
        // modes.
        folders.insert(pak_folder);
    }
}

} // namespace
} // namespace quarn::pak

std::vector<quarn::PakBackup> quarn::pak_backups() {
    std::vector<PakBackup> found;
    std::set<std::filesystem::path> folders;
    pak::each_history_folder([&](const std::filesystem::path& history) {
        pak::list_copies(history, found, folders);
        return true;
    });
    // With all copies from one pak folder the mode tells the user nothing, so it is blanked.
    if (folders.size() < 2)
        for (PakBackup& backup : found)
            backup.mode.clear();
    std::sort(found.begin(), found.end(), [](const PakBackup& a, const PakBackup& b) {
        // Newest first; copies with equal times are ordered by file name, descending.
        return a.when != b.when ? a.when > b.when : a.file.filename() > b.file.filename();
    });
    return found;
}

bool quarn::pak_backups_exist() {
    bool exists = false;
    pak::each_history_folder([&](const std::filesystem::path& history) {
        std::error_code error;
        // is_empty answers false on an error too, hence the second test. Any content counts, so
        // this can be true while pak_backups returns nothing, as when the one copy equals the
        // present pak.
        exists = !std::filesystem::is_empty(history, error) && !error;
        return !exists;
    });
    return exists;
}
