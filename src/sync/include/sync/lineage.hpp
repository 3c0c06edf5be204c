// What a save folder's saves have been: every season generation its pak,
// its kept copies and its history have held (its lineage), and the older
// pak images kept beside it.
#pragma once

#include <sync/files.hpp>

#include <cstdint>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

namespace quarn::savesync {

// (season id, generation, CRC of that generation's season file).
using SeasonMark = std::tuple<uint64_t, uint32_t, uint32_t>;
using Lineage = std::set<SeasonMark>;

Lineage lineage(const std::filesystem::path& folder, const Bytes& pak);
// The ".bak" and ".bak2" copies, then the history's images, each 32768
// bytes.
std::vector<Bytes> kept_images(const std::filesystem::path& folder);
// Not a 32768-byte pak, or one without notes.
bool blank(const Bytes& image);

} // namespace quarn::savesync
