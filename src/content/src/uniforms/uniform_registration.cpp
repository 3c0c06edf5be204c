// Finding the uniform sets in the uniforms folders and adding their part
// images to the game's files. Sets are user folders: only regular files of
// the game loader's size are read, and a folder's name never becomes part of
// a path other than the one it was listed under.
#include "ascii_case.hpp"
#include "json_fields.hpp"
#include "uniform_table.hpp"
#include "user_files.hpp"

#include <content/content_dirs.hpp>
#include <content/game_files.hpp>
#include <content/uniform_sets.hpp>

#include <dideve/config_path.hpp>

#include <cstdio>
#include <map>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// Sets kept per team at most, so that a set's digit in its file names stays
// one digit.
constexpr std::size_t most_sets = 10;
constexpr std::size_t shortest_image = 32;

struct Registration {
    std::map<std::vector<uint8_t>, std::string> known_images;
    std::size_t files = 0;
    std::size_t count = 0;
    std::size_t shared = 0;
};

Registration& registration() {
    static Registration state;
    return state;
}

// The folders directly inside `folder`, links followed; nothing for a folder
// that cannot be listed.
std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code kind;
        if (fs::is_directory(entries->path(), kind))
            found.push_back(entries->path());
    }
    return found;
}

// Team code -> set folder name -> folder, a later root's folder replacing
// an earlier one's.
using Folders = std::map<std::string, std::map<std::string, fs::path>>;

Folders set_folders() {
    std::vector<fs::path> roots;
    for (const fs::path& root : content_dirs())
        roots.push_back(root / "uniforms");
    roots.push_back(dideve::get_config_path() / "uniforms");
    Folders folders;
    for (const fs::path& root : roots) {
        for (const fs::path& team : subfolders(root)) {
            for (const fs::path& set : subfolders(team))
                folders[upper_case(team.filename().string())][set.filename().string()] = set;
        }
    }
    return folders;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string set_id(const std::string& folder) {
    if (folder.size() >= 4 && is_digit(folder[0]) && is_digit(folder[1]) && folder[2] == '_')
        return folder.substr(3);
    return folder;
}

void log_invalid_json(const fs::path& folder) {
    std::fprintf(stderr, "[uniform] %s: set.json isn't valid JSON\n", folder.string().c_str());
}

// Reads "name" and then "dark" into the set; the first error ends the
// reading with what it has, and is logged.
void read_set_file(const fs::path& folder, ExtraSet& set) {
    const fs::path file = folder / "set.json";
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error)))
        return;
    const UserFile read = read_user_file(file);
    if (read.refusal != UserFileRefusal::none) {
        log_invalid_json(folder);
        return;
    }
    try {
        const nlohmann::json document =
            json_fields::parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        if (!document.is_object())
            throw std::runtime_error("not an object");
        if (const nlohmann::json* name = json_fields::member(document, "name"))
            set.label = name->get<std::string>();
        if (const nlohmann::json* dark = json_fields::member(document, "dark"))
            set.dark = dark->get<bool>();
    } catch (const std::exception&) {
        log_invalid_json(folder);
    }
}

// The part's game-file name, or empty when the set keeps the team's part.
std::string register_part(const fs::path& folder, std::size_t p, const std::string& file_name) {
    Registration& state = registration();
    const std::string part = part_names[p];
    const fs::path file = folder / (part + ".wms");
    UserFile read = read_user_file(file);
    std::error_code error;
    if (read.refusal == UserFileRefusal::not_regular && !fs::exists(fs::symlink_status(file, error)))
        return {};
    if (read.refusal == UserFileRefusal::none) {
        const auto known = state.known_images.find(read.bytes);
        if (known != state.known_images.end()) {
            ++state.shared;
            return known->second;
        }
        const bool image = read.bytes.size() >= shortest_image && read.bytes[0] == 'w' && read.bytes[1] == 'n';
        // Only bytes that made it into the game's files are shared later.
        if (image && take_image_room(read.bytes.size()) && fs_register_file(file_name, read.bytes)) {
            state.known_images.emplace(std::move(read.bytes), file_name);
            ++state.files;
            return file_name;
        }
    }
    std::fprintf(stderr, "[uniform] %s: %s.wms isn't a game image\n", folder.string().c_str(), part.c_str());
    return {};
}

void register_team(const std::string& code, const std::map<std::string, fs::path>& folders, int group) {
    const std::string files = lower_case(code);
    std::vector<ExtraSet>& sets = extra_sets()[code];
    for (const auto& [name, folder] : folders) {
        if (sets.size() >= most_sets)
            break;
        ExtraSet set{set_id(name), name, true, {}};
        if (is_2026_set(set) != (group == 0))
            continue;
        read_set_file(folder, set);
        bool any = false;
        for (std::size_t p = 0; p < part_names.size(); ++p) {
            const std::string file_name = "u" + files + std::to_string(sets.size()) + std::to_string(p) + ".wms";
            set.parts[p] = register_part(folder, p, file_name);
            any = any || !set.parts[p].empty();
        }
        if (any) {
            sets.push_back(std::move(set));
            ++registration().count;
        }
    }
    if (sets.empty())
        extra_sets().erase(code);
}

} // namespace

void uniform_sets_register(int group) {
    Registration& state = registration();
    if (group == 0)
        state = Registration{};
    for (const auto& [code, folders] : set_folders()) {
        // Longer codes would make file names the game's table cannot hold.
        if (code.size() <= 3)
            register_team(code, folders, group);
    }
    if (group == 1 && state.count != 0)
        std::fprintf(stderr, "[uniform] %zu extra set(s), %zu files (%zu more shared), for %zu team(s)\n", state.count,
                     state.files, state.shared, extra_sets().size());
}

} // namespace quarn
