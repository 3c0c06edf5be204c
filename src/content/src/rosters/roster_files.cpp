/*
 * Gives the roster code its shared state, its folder and its file access.
 */
#include "roster_state.hpp"

#include "pak_files.hpp"

#include <content/rosters.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/file.hpp>

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn {

RosterState& roster_state() {
    // Never destroyed, so a detached check can still lock it while the process ends.
    static RosterState& state = *new RosterState;
    return state;
}

fs::path rosters_folder() { return dideve::get_config_path() / "rosters"; }

fs::path rosters_dir() { return rosters_folder(); }

std::string setting_file(const char* name) {
    // The user's file wins over the program's. Emptiness is tested before trimming, so a file with
    // just a line end still wins and gives "".
    std::string value = read_file(rosters_folder() / name);
    if (value.empty())
        value = read_file(dideveui::file::get_program_path() / "rosters" / name);
    return trimmed(value);
}

bool write_roster_file(const fs::path& path, const std::string& content) {
    if (write_file(path, content))
        return true;
    std::fprintf(stderr, "[rosters] couldn't write %s\n", path.string().c_str());
    return false;
}

} // namespace quarn
