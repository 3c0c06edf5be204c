// An Advanced season's own file: its byte form, its name, and how it is
// written, read back and pruned in one directory.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quarn::season_file {

inline constexpr size_t file_size = 2088;
inline constexpr size_t record_size = 1908;
inline constexpr uint32_t advanced_revision = 66;

struct Sidecar {
    uint64_t id = 0;
    uint32_t generation = 0;
    uint32_t revision = advanced_revision;
    uint64_t seed = 0;
    uint64_t fingerprint = 0;
    std::array<std::string, 32> teams{};
    std::array<uint8_t, record_size> record{};
    uint32_t crc = 0;
};

// A season and the generation of one of its files.
using SeasonRefs = std::set<std::pair<uint64_t, uint32_t>>;

// The file's bytes; the CRC they end with is kept in `sidecar`.
std::vector<uint8_t> serialise(Sidecar& sidecar);
// The season in `bytes` when they are the file a stub names: right size,
// magic, CRC, version and record length, and the stub's id, generation and
// CRC.
std::optional<Sidecar> parse(const std::vector<uint8_t>& bytes, uint64_t id, uint32_t generation, uint32_t stub_crc);

std::string id_text(uint64_t id);
std::string name_prefix(uint64_t id);
std::filesystem::path file_path(const std::filesystem::path& dir, uint64_t id, uint32_t generation);
bool parse_gen(const std::string& name, const std::string& prefix, uint32_t& generation);
struct Generation {
    uint32_t generation = 0;
    std::filesystem::path path;
};

// The files of `id` in `dir`; an unreadable directory has none.
std::vector<Generation> generations(const std::filesystem::path& dir, uint64_t id);
int64_t newest_gen(const std::filesystem::path& dir, uint64_t id);

// Gives `sidecar` the next generation of its season in `dir` and its CRC,
// and writes it so that a crash leaves either no file or the whole file.
// Returns the path written, or nothing when the write failed.
std::optional<std::filesystem::path> write(const std::filesystem::path& dir, Sidecar& sidecar);
std::optional<Sidecar> read(const std::filesystem::path& dir, uint64_t id, uint32_t generation, uint32_t stub_crc);
// Deletes the generations of `id` older than `newest` - 1 that no pair of
// `keep` names.
void prune(const std::filesystem::path& dir, uint64_t id, uint32_t newest, const SeasonRefs& keep);

} // namespace quarn::season_file
