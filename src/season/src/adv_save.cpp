/*
 * Holds the running season's id and the set of files this run relies on, and writes, reads and
 * prunes season files in the content pack's folder. Saving takes two calls: write_season makes the
 * file, and prune_season follows once the pak has its stub.
 */
#include "adv_save.hpp"

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <dideve/config_path.hpp>
#include <saves/paks.hpp>
#include <season/adv_league_hooks.hpp>
#include <season/adv_save.hpp>
#include <season/adv_season.hpp>

#include <cstdio>
#include <random>

namespace quarn {

namespace adv_save {

uint64_t& season_id() {
    static uint64_t id = 0;
    return id;
}

season_file::SeasonRefs& referenced() {
    static season_file::SeasonRefs pairs;
    return pairs;
}

// Seasons of different content packs never meet: each pack has a folder.
std::filesystem::path season_dir() {
    std::string pack = active_pack_id();
    if (pack.empty())
        pack = "default";
    return dideve::get_config_path() / "saves" / "advanced" / pack / "season";
}

std::filesystem::path sidecar_path(uint64_t id, uint32_t generation) {
    return season_file::file_path(season_dir(), id, generation);
}

int64_t newest_gen(uint64_t id) { return season_file::newest_gen(season_dir(), id); }

std::optional<std::filesystem::path> write_season(season_file::Sidecar& sidecar,
                                                  const std::array<uint8_t, season_file::record_size>& record) {
    // The generation and crc aren't set here; the caller reads them from this same object after
    // the write.
    sidecar.id = season_id();
    sidecar.revision = season_file::advanced_revision;
    sidecar.seed = adv_season_seed();
    sidecar.fingerprint = adv_schedule_fingerprint();
    const std::vector<std::string> franchises = team_franchises();
    // Slots past the end of the franchise list get an empty code. Loading looks these codes up to
    // find each team's current slot.
    for (size_t slot = 0; slot < sidecar.teams.size(); ++slot)
        sidecar.teams[slot] = slot < franchises.size() ? franchises[slot] : std::string();
    sidecar.record = record;
    return season_file::write(season_dir(), sidecar);
}

std::optional<season_file::Sidecar> read_season(uint64_t id, uint32_t generation, uint32_t stub_crc) {
    return season_file::read(season_dir(), id, generation, stub_crc);
}

void prune_season(uint64_t id, uint32_t newest) {
    season_file::SeasonRefs& keep = referenced();
    // keep is the run's own set, not a copy, so what is merged in here also protects those files
    // in later prunes.
    keep.insert({id, newest});
    keep.merge(pak_kept_season_refs());
    season_file::prune(season_dir(), id, newest, keep);
    std::fprintf(stderr, "[adv] saved season %s gen %u\n", season_file::id_text(id).c_str(), newest);
}

} // namespace adv_save

void adv_save_new_season() {
    std::random_device source;
    // Each draw gives 32 bits; the first is held in 64 so the shift doesn't lose it.
    const uint64_t high = source();
    adv_save::season_id() = high << 32 | static_cast<uint32_t>(source());
}

} // namespace quarn
