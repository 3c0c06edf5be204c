#include "builtin_season.hpp"
#include "pack_document.hpp"

#include <cstdio>
#include <mutex>

namespace quarn {

namespace {

std::optional<SeasonData> read_builtin_season() {
    const std::filesystem::path file = pack::content_pack_file("quarn2026");
    if (file.empty()) {
        std::fprintf(stderr, "[pack] no built-in season (no 2026 Season: Advanced steps aside)\n");
        return std::nullopt;
    }
    // Only the log tells: the roster pack ships with the program or the
    // season pak, and its failures are no news for the player.
    pack::PackRead read = pack::read_pack_file(file);
    if (!read.pack) {
        std::fprintf(stderr, "[pack] no built-in season (%s)\n", file.string().c_str());
        return std::nullopt;
    }
    return std::move(read.pack->season);
}

} // namespace

const SeasonData* builtin_season() {
    static std::once_flag once;
    static std::optional<SeasonData> season;
    std::call_once(once, [] { season = read_builtin_season(); });
    return season ? &*season : nullptr;
}

} // namespace quarn
