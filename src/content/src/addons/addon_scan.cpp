/*
 * Builds the list of installed add-ons by reading the folders under the config path afresh on
 * every call. scan adds the season first, then roster packs, uniforms, art, announcer banks and
 * rules, and each row ends with the path of the file or folder it stands for. Roster packs and
 * rules files get a row apiece, while uniforms, art and announcer banks are counted into one row
 * per kind. A kind with nothing installed adds no row, and a folder that can't be opened counts as
 * empty.
 */
#include "ascii_case.hpp"
#include "json_fields.hpp"
#include "pak_files.hpp"

#include <content/addons.hpp>
#include <content/content_dirs.hpp>
#include <content/season_server.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>

namespace fs = std::filesystem;

namespace quarn::addons {
namespace {

// A league pack's file lists 32 teams at most; anything far beyond that is
// not a pack file.
constexpr size_t pack_file_limit = 8u << 20;

std::vector<fs::path> sub_folders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (fs::is_directory(it->path(), error))
            folders.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting keeps the rows in the same places from one
    // scan to the next.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Regular files below the folder with the extension, in any letter case;
// folder links are not descended into.
size_t file_count(const fs::path& folder, const char* extension) {
    size_t count = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        // The file's extension is lowered before comparing, so the one passed in must be lower
        // case and start with its dot.
        count += lower_case(it->path().extension().string()) == extension ? 1 : 0;
    }
    return count;
}

// Both version parts are optional: an empty version drops the prefix, and an empty answer from
// pak_update_available drops the note at the end.
std::string season_detail() {
    std::string detail;
    const std::string version = season_pak_version();
    if (!version.empty())
        detail = "version " + version + ": ";
    detail += "rosters, lineups, uniforms, team art, Houston and Pro Bowl";
    const std::string newer = pak_update_available();
    if (!newer.empty())
        detail += " (version " + newer + " is out)";
    return detail;
}

// A list of three gives 3, an object its number of keys, null 0, and any other single value 1.
size_t element_count(const nlohmann::json& value) {
    if (value.is_array() || value.is_object())
        return value.size();
    return value.is_null() ? 0 : 1;
}

void roster_pack_rows(const fs::path& packs, std::vector<Item>& items) {
    for (const fs::path& folder : sub_folders(packs)) {
        // The list is built on the UI thread: a FIFO under the name is no
        // pack, and is never opened for a read that would wait on it.
        std::error_code error;
        if (!fs::exists(fs::symlink_status(folder / "pack.json", error)))
            continue;
        const std::string name = folder.filename().string();
        // The folder name stands in as the title until the pack's own title has been read.
        Item item{"ROSTERS", name, "", folder.string()};
        const nlohmann::json pack = json_fields::parse_or_null(read_file_capped(folder / "pack.json", pack_file_limit));
        const nlohmann::json* title = json_fields::member(pack, "title");
        // A missing title is fine, but one that isn't text marks the file as unreadable. The row
        // is added all the same, so the user still sees that the folder is there.
        if (!pack.is_object() || (title != nullptr && !title->is_string())) {
            item.detail = "pack.json can't be read";
            items.push_back(item);
            continue;
        }
        if (title != nullptr)
            item.title = title->get<std::string>();
        if (const nlohmann::json* teams = json_fields::member(pack, "teams"))
            item.detail = std::to_string(element_count(*teams)) + " teams";
        // Joined by a comma only after a team count: "32 teams, a league", or "a league" alone.
        if (pack.contains("league"))
            item.detail += (item.detail.empty() ? "" : ", ") + std::string("a league");
        if (item.detail.empty())
            item.detail = name;
        items.push_back(item);
    }
}

void uniform_row(const fs::path& uniforms, std::vector<Item>& items) {
    size_t sets = 0;
    size_t teams = 0;
    for (const fs::path& team : sub_folders(uniforms)) {
        // Each folder below a team's folder counts as one set, whatever it holds. A team folder
        // without any isn't counted as a team: two sets under DEN and an empty GB give "2 uniform
        // sets" for "1 team".
        const size_t count = sub_folders(team).size();
        sets += count;
        teams += count != 0 ? 1 : 0;
    }
    if (sets == 0)
        return;
    items.push_back(
        {"UNIFORMS", std::to_string(sets) + " uniform sets",
         "for " + std::to_string(teams) + (teams == 1 ? " team" : " teams") + ", cycled with △ at team select",
         uniforms.string()});
}

void rules_rows(const fs::path& rules, std::vector<Item>& items) {
    std::vector<fs::path> files;
    std::error_code error;
    // Only files directly in the folder are listed; those in sub-folders get no row.
    for (fs::directory_iterator it(rules, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && lower_case(it->path().extension().string()) == ".json")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    // The title is the file name without its extension, so fast.json shows as "fast".
    for (const fs::path& file : files)
        items.push_back({"RULES", file.stem().string(), "in Rules → Quick Setup", file.string()});
}

} // namespace

std::vector<Item> scan() {
    std::vector<Item> items;
    if (season_pak_installed())
        items.push_back({"SEASON", "2026 Season", season_detail(), season_pak_dir().string()});
    const fs::path app = dideve::get_config_path();
    roster_pack_rows(app / "packs", items);
    uniform_row(app / "uniforms", items);
    // Images are counted at any depth below art/files, but the row names that folder as a whole,
    // so all of them share one entry.
    const size_t images = file_count(app / "art" / "files", ".wms");
    if (images != 0)
        items.push_back({"ART", std::to_string(images) + " images",
                         "logos, banners, helmets and more, in place of the game's own",
                         (app / "art" / "files").string()});
    const size_t banks = file_count(app / "announcer", ".wbk");
    if (banks != 0)
        items.push_back({"ANNOUNCER", std::to_string(banks) + (banks == 1 ? " sound bank" : " sound banks"),
                         "team name calls", (app / "announcer").string()});
    rules_rows(app / "rules", items);
    return items;
}

} // namespace quarn::addons
