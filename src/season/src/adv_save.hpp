// Where the Advanced season's files live and which of them a run must keep:
// the season in play, the files the pak's slots were matched with, and the
// steps the slot hooks and the save-state blocks take on them.
#pragma once

#include "season_file.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarn::adv_save {

uint64_t& season_id();
// Every (season, generation) written or accepted this run: never pruned.
season_file::SeasonRefs& referenced();

std::filesystem::path season_dir();
std::filesystem::path sidecar_path(uint64_t id, uint32_t generation);
int64_t newest_gen(uint64_t id);

// The running season with `record` (the slot's 1908 bytes in console order)
// in its next generation; the path written, or nothing when it failed.
std::optional<std::filesystem::path> write_season(season_file::Sidecar& sidecar,
                                                  const std::array<uint8_t, season_file::record_size>& record);
std::optional<season_file::Sidecar> read_season(uint64_t id, uint32_t generation, uint32_t stub_crc);
// After the pak took the stub of generation `newest`: older generations
// that neither this run nor any kept pak names go.
void prune_season(uint64_t id, uint32_t newest);

// The "adv_season_gen" block: made, checked before a load (a question
// when the state is older than the newest season save) and restored (a log
// line only).
std::vector<uint8_t> save_generation();
std::string check_generation(const std::vector<uint8_t>& block);
void restore_generation(const std::vector<uint8_t>& block);

} // namespace quarn::adv_save
