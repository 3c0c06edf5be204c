// Reading the run's pack once. Everything else about the active pack is
// answered from what this read kept, so every question of the run sees the
// same pack, its folder included.
#include "pack_document.hpp"
#include "pack_notice.hpp"

#include <content/active_pack.hpp>

#include <cstdio>
#include <mutex>

namespace quarn {

namespace {

ActivePack load_pack() {
    const std::filesystem::path file = find_pack_file();
    if (file.empty())
        return {};
    pack::PackRead read = pack::read_pack_file(file);
    if (!read.pack) {
        post_pack_notice(pack::label(file), read.failure);
        return {};
    }
    const pack::Pack& loaded = *read.pack;
    const bool league = loaded.league.has_value();
    std::fprintf(stderr, "[pack] '%s' (%s%s%s): %zu %s\n", loaded.title.c_str(), loaded.id.c_str(),
                 loaded.version.empty() ? "" : ", version ", loaded.version.c_str(),
                 league ? loaded.league->teams.size() : loaded.teams.size(), league ? "league teams" : "team edits");
    return {std::move(read.pack), file.parent_path()};
}

} // namespace

const ActivePack& active_pack() {
    static std::once_flag once;
    static ActivePack active;
    std::call_once(once, [] { active = load_pack(); });
    return active;
}

} // namespace quarn
