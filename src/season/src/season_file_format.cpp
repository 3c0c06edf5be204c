/*
 * Turns a season into the fixed 2088 bytes of its file and back. serialise and parse share one
 * table of offsets, and put and get fix the byte order, so the file reads the same on any machine.
 * The checksum is taken last, over everything before it, and is also left in the caller's sidecar.
 * parse returns a season only when the bytes are intact, of this format and the very file the
 * caller asked for.
 */
#include "season_file.hpp"

#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace quarn::season_file {
namespace {

constexpr char magic[8] = {'Q', 'R', 'N', 'A', 'D', 'V', '1', '\0'};
constexpr uint32_t format_version = 2;
constexpr size_t team_code_size = 4;
// 2088 - 4 = 2084, which is also where the record ends: 176 + 1908.
constexpr size_t crc_offset = file_size - 4;

// The fields follow each other without gaps: the 32 team codes of 4 bytes run from 44 to 172,
// where the record's length begins. A change in one size moves everything after it.
struct Offsets {
    static constexpr size_t version = 8;
    static constexpr size_t revision = 12;
    static constexpr size_t id = 16;
    static constexpr size_t generation = 24;
    static constexpr size_t seed = 28;
    static constexpr size_t fingerprint = 36;
    static constexpr size_t teams = 44;
    static constexpr size_t record_length = 172;
    static constexpr size_t record = 176;
};

// Stores the lowest byte first, so a 32-bit 2 becomes 02 00 00 00. The type of `value` sets how
// many bytes are written, and the caller must leave room for them.
template <typename T>
void put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

template <typename T>
T get(const std::vector<uint8_t>& bytes, size_t offset) {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return static_cast<T>(value);
}

// Covers the first 2084 bytes and leaves out the stored CRC itself. It does not look at the
// vector's length, so parse checks the size first.
uint32_t checksum(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(crc_offset)));
}

} // namespace

std::vector<uint8_t> serialise(Sidecar& sidecar) {
    std::vector<uint8_t> bytes(file_size, 0);
    std::memcpy(bytes.data(), magic, sizeof magic);
    put(bytes, Offsets::version, format_version);
    put(bytes, Offsets::revision, sidecar.revision);
    put(bytes, Offsets::id, sidecar.id);
    put(bytes, Offsets::generation, sidecar.generation);
    put(bytes, Offsets::seed, sidecar.seed);
    put(bytes, Offsets::fingerprint, sidecar.fingerprint);
    // A code keeps a zero byte after it, so at most three characters fit.
    for (size_t slot = 0; slot < sidecar.teams.size(); ++slot) {
        const std::string& code = sidecar.teams[slot];
        // The buffer began as zeros, so "NE" is followed by two zero bytes, and a longer code is
        // cut to its first three characters.
        std::memcpy(bytes.data() + Offsets::teams + team_code_size * slot, code.data(),
                    std::min(code.size(), team_code_size - 1));
    }
    put(bytes, Offsets::record_length, static_cast<uint32_t>(record_size));
    std::memcpy(bytes.data() + Offsets::record, sidecar.record.data(), record_size);
    sidecar.crc = checksum(bytes);
    put(bytes, crc_offset, sidecar.crc);
    return bytes;
}

std::optional<Sidecar> parse(const std::vector<uint8_t>& bytes, uint64_t id, uint32_t generation, uint32_t stub_crc) {
    if (bytes.size() != file_size || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return std::nullopt;
    const uint32_t stored_crc = get<uint32_t>(bytes, crc_offset);
    if (checksum(bytes) != stored_crc || get<uint32_t>(bytes, Offsets::version) != format_version ||
        get<uint32_t>(bytes, Offsets::record_length) != record_size)
        return std::nullopt;
    // An intact file can still be the wrong one. The stub's CRC also tells apart two files with
    // the same id and generation but different contents.
    if (get<uint64_t>(bytes, Offsets::id) != id || get<uint32_t>(bytes, Offsets::generation) != generation ||
        stored_crc != stub_crc)
        return std::nullopt;
    Sidecar sidecar;
    sidecar.id = id;
    sidecar.generation = generation;
    sidecar.revision = get<uint32_t>(bytes, Offsets::revision);
    sidecar.seed = get<uint64_t>(bytes, Offsets::seed);
    sidecar.fingerprint = get<uint64_t>(bytes, Offsets::fingerprint);
    for (size_t slot = 0; slot < sidecar.teams.size(); ++slot) {
        const char* code = reinterpret_cast<const char*>(bytes.data() + Offsets::teams + team_code_size * slot);
        // The length is bounded by the field, so a code without a zero byte does not run into the
        // next one.
        sidecar.teams[slot].assign(code, strnlen(code, team_code_size));
    }
    std::memcpy(sidecar.record.data(), bytes.data() + Offsets::record, record_size);
    sidecar.crc = stored_crc;
    return sidecar;
}

// Always 16 digits, with leading zeros: 255 gives "00000000000000FF". The 17th byte holds the
// terminator.
std::string id_text(uint64_t id) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIX64, id);
    return text;
}

} // namespace quarn::season_file
