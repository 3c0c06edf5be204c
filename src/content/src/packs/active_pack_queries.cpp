// What the rest of the product asks about the active pack.
#include "builtin_season.hpp"

#include <content/active_pack.hpp>

namespace quarn {

std::string active_pack_id() {
    const ActivePack& active = active_pack();
    return active.pack ? active.pack->id : std::string();
}

std::filesystem::path active_pack_dir() { return active_pack().folder; }

bool league_active() {
    const ActivePack& active = active_pack();
    return active.pack && active.pack->league;
}

const SeasonData* pack_season() {
    const ActivePack& active = active_pack();
    if (active.pack && active.pack->season)
        return &*active.pack->season;
    return builtin_season();
}

} // namespace quarn
