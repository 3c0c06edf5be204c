// Which pack file a run uses: the environment's, the app folder's choice, or
// the Season settings' roster choice.
#include "pack_notice.hpp"
#include "pak_files.hpp"

#include <content/active_pack.hpp>
#include <content/art_dropins.hpp>
#include <content/content_dirs.hpp>
#include <content/neighbours.hpp>

#include <dideve/config_path.hpp>
#include <sync/folders.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// The built-in roster pack.
constexpr const char* roster_pack = "quarn2026";
// More than any pack id; a longer first line is no pack id either way.
constexpr std::size_t longest_line = 4096;

// The first line of "active.txt" without any white space. Anything but a
// regular file counts as empty: a pipe there would block the game.
std::string chosen_id(const fs::path& file) {
    std::string line = read_file_capped(file, longest_line);
    line = line.substr(0, std::min(line.find('\n'), longest_line - 1));
    line.resize(std::char_traits<char>::length(line.c_str()));
    std::erase_if(line,
                  [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
    return line;
}

// An id that failed its check may hold anything a file held: it is shown
// cut short, with every byte the notice cannot draw as "?".
std::string shown(const std::string& id) {
    constexpr std::size_t longest_shown = 64;
    std::string text;
    for (const char c : id.substr(0, longest_shown))
        text.push_back(c >= ' ' && c <= '~' ? c : '?');
    return id.size() > longest_shown ? text + "..." : text;
}

// The roster choice of the Season settings, logged.
std::string roster_choice_id() {
    const int choice = rosters_setting();
    std::string id = rosters_pack_id();
    const char* shown = id.c_str();
    if (id.empty()) {
        if (choice == 2 || (choice == 0 && rom_rebranded())) {
            std::fprintf(stderr, "[pack] rosters: the ROM's own\n");
            return "none";
        }
        shown = season_content() ? "Quarn 2026 (built in)" : "Quarn 2026, not here: the ROM's own (no 2026 Season)";
    }
    std::fprintf(stderr, "[pack] rosters: %s\n", shown);
    return id;
}

} // namespace

fs::path find_pack_file() {
    if (const char* forced = std::getenv("QUARN_PACK"); forced != nullptr && forced[0] != '\0') {
        std::error_code error;
        return fs::is_directory(forced, error) ? fs::path(forced) / "pack.json" : fs::path(forced);
    }
    const fs::path packs = dideve::get_config_path() / "packs";
    std::string id = chosen_id(packs / "active.txt");
    if (id.empty())
        id = roster_choice_id();
    if (id == "none")
        return {};
    if (id.empty())
        return pack::content_pack_file(roster_pack);
    // The id becomes part of a path: "../.." or "a/b" would lead out of the
    // packs folder.
    if (!savesync::valid_pack_id(id)) {
        post_pack_notice(shown(id), "a pack's name has 1-64 letters, digits, '-', '.' or '_'");
        return {};
    }
    const fs::path own = packs / id / "pack.json";
    std::error_code error;
    if (fs::exists(own, error))
        return own;
    const fs::path installed = pack::content_pack_file(id);
    return installed.empty() ? own : installed;
}

} // namespace quarn
