/*
 * Turns the running match into a fixed 432-byte little-endian file and puts it back into console
 * RAM. build and write_back walk the same table of address ranges through each_word, so one index
 * ties a console address, a file offset and a slot of Checkpoint::words together. parse is the
 * gate on the way in: what it rejects reads as no checkpoint at all. No function here locks; the
 * caller holds file_mutex across each read, write, keep or discard.
 */
#include "checkpoint_file.hpp"

#include "app_folder.hpp"
#include "replace_file.hpp"

#include <divederirid/context.hpp>

#include <cstdio>
#include <span>

namespace quarn::checkpoint {
namespace {

using dideve::memory::byte;
using dideve::memory::word;

// "QRCP" as a multi-character constant, stored like every other number.
constexpr uint32_t magic = 0x51524350;
constexpr uint32_t version = 2;
// parse refuses a file whose magic, version or stamp differs. Changing the ranges or their order
// without changing one of these would let an older file load its words into the wrong addresses.
constexpr uint32_t stamp = 2027;
// Larger files are not this format's; the bytes after the checkpoint are
// ignored, but a file of megabytes is not read in to find that out.
constexpr std::size_t read_limit = 64 * 1024;

// The second team's record follows the first, so its name lies one record size further on.
constexpr std::array<uint32_t, 2> abbreviation_at{main_segment::match_team_names,
                                                  main_segment::match_team_names + main_segment::team_record_size};

struct Range {
    uint32_t address;
    uint32_t words;
};
// The match's words, in the file's order; the first is the period, the
// next fourteen the period scores of the two sides.
constexpr std::array<Range, 9> ranges{{{period_index, 1},
                                       {period_points, 14},
                                       {main_segment::first_possession, 4},
                                       {ovl_a::scrimmage_yard, 1},
                                       {ovl_a::down, 2},
                                       {ovl_a::play_kind, 1},
                                       {ovl_a::team_hot, 2},
                                       {ovl_a::default_lead_teammate, 1},
                                       {main_segment::team_stats, 72}}};

// Lowest byte first on every host: 50 43 52 51 reads as 0x51524350. The caller checks that four
// bytes remain.
uint32_t get32(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Only letters, digits and the like reach the prompt and the log from a
// file that may have been made elsewhere.
std::string abbreviation_text(std::span<const uint8_t> bytes, std::size_t at) {
    // A field may fill all four bytes without a terminator, so the count ends the loop as well as
    // a zero. 53 45 01 00 gives "SE?".
    std::string text;
    for (std::size_t i = 0; i < 4 && bytes[at + i] != 0; ++i)
        text += bytes[at + i] >= 0x20 && bytes[at + i] < 0x7F ? static_cast<char>(bytes[at + i]) : '?';
    return text;
}

template <typename Visit>
void each_word(Visit visit) {
    // The index runs on across ranges: 0 is the period, 1 to 14 the scores, and 15 the first word
    // of first_possession, at byte 40 + 4 * 15 = 100 of the file.
    std::size_t index = 0;
    for (const Range& range : ranges)
        for (uint32_t i = 0; i < range.words; ++i)
            visit(index++, range.address + 4 * i);
}

} // namespace

// Side 0 adds words 1 to 7, side 1 words 8 to 14. The side must be 0 or 1.
int Checkpoint::total(int side) const {
    int sum = 0;
    for (std::size_t i = 0; i < 7; ++i)
        sum += static_cast<int32_t>(words[1 + 7 * static_cast<std::size_t>(side) + i]);
    return sum;
}

bool Checkpoint::same_match(uint8_t* rdram) const {
    // Sides count: the same two teams with their sides swapped are a different match.
    return mode == word(rdram, game_mode) && teams[0] == word(rdram, team_id) && teams[1] == word(rdram, team_id + 4);
}

std::mutex& file_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path file_path() {
    const std::filesystem::path folder = app_folder();
    return folder.empty() ? folder : folder / "checkpoint.bin";
}

std::optional<Checkpoint> parse(const std::vector<uint8_t>& bytes) {
    // The size test comes first because get32 does not check bounds. Bytes beyond the 432 are
    // accepted and ignored.
    if (bytes.size() < file_size || get32(bytes, 0) != magic || get32(bytes, 4) != version || get32(bytes, 8) != stamp)
        return std::nullopt;
    Checkpoint checkpoint;
    checkpoint.mode = get32(bytes, 12);
    checkpoint.teams = {get32(bytes, 16), get32(bytes, 20)};
    checkpoint.clock = get32(bytes, 24);
    checkpoint.kept = get32(bytes, kept_offset);
    checkpoint.abbreviations = {abbreviation_text(bytes, 32), abbreviation_text(bytes, 36)};
    for (std::size_t i = 0; i < word_count; ++i)
        checkpoint.words[i] = get32(bytes, header_size + 4 * i);
    return checkpoint;
}

std::optional<Checkpoint> read_valid() {
    const std::filesystem::path path = file_path();
    if (path.empty())
        return std::nullopt;
    return parse(read_small_file(path, read_limit));
}

std::vector<uint8_t> build(uint8_t* rdram) {
    // The zero fill matters: it leaves the kept mark at 0 and ends each three-letter abbreviation
    // with a zero byte.
    std::vector<uint8_t> bytes(file_size, 0);
    put32(bytes, 0, magic);
    put32(bytes, 4, version);
    put32(bytes, 8, stamp);
    put32(bytes, 12, word(rdram, game_mode));
    put32(bytes, 16, word(rdram, team_id));
    put32(bytes, 20, word(rdram, team_id + 4));
    put32(bytes, 24, word(rdram, game_clock));
    for (std::size_t side = 0; side < 2; ++side)
        for (uint32_t i = 0; i < 3; ++i)
            bytes[32 + 4 * side + i] = byte(rdram, abbreviation_at[side] + i);
    each_word(
        [&](std::size_t index, uint32_t address) { put32(bytes, header_size + 4 * index, word(rdram, address)); });
    return bytes;
}

bool write(const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = file_path();
    return !path.empty() && replace_file(path, bytes);
}

void keep() {
    const std::filesystem::path path = file_path();
    if (path.empty())
        return;
    std::vector<uint8_t> bytes = read_small_file(path, read_limit);
    // Only the header is needed to set the mark; whether the rest is valid is left to parse at the
    // next read.
    if (bytes.size() < header_size)
        return;
    put32(bytes, kept_offset, 1);
    write(bytes);
}

void discard() {
    // With the error code, a file that cannot be removed raises no exception.
    std::error_code ignored;
    const std::filesystem::path path = file_path();
    if (!path.empty())
        std::filesystem::remove(path, ignored);
}

void write_back(uint8_t* rdram, const Checkpoint& checkpoint) {
    // The clock, mode and teams are not among these words; quarn_checkpoint_restore sets the clock
    // itself and checks the mode first.
    each_word([&](std::size_t index, uint32_t address) { word(rdram, address) = checkpoint.words[index]; });
}

std::string period_name(uint32_t period) {
    static constexpr std::array<const char*, 7> names{"1st quarter", "2nd quarter",  "3rd quarter", "4th quarter",
                                                      "overtime",    "2nd overtime", "3rd overtime"};
    // The period is unsigned, so a negative game value arrives as a huge one and also falls back
    // to the first name.
    return names[period < names.size() ? period : 0];
}

std::string short_period_name(uint32_t period) {
    static constexpr std::array<const char*, 7> names{"1ST QTR",  "2ND QTR",  "3RD QTR", "4TH QTR",
                                                      "OVERTIME", "OVERTIME", "OVERTIME"};
    return names[period < names.size() ? period : 0];
}

std::string describe(const Checkpoint& checkpoint) {
    char text[160];
    // The clock holds minutes in bits 16 to 23 and seconds in bits 8 to 15: 0x00030500 prints as
    // 3:05. The lowest byte is not shown.
    std::snprintf(text, sizeof text, "%s %d - %d %s, %s, %d:%02d left", checkpoint.abbreviations[0].c_str(),
                  checkpoint.total(0), checkpoint.total(1), checkpoint.abbreviations[1].c_str(),
                  period_name(checkpoint.period()).c_str(), static_cast<int>((checkpoint.clock >> 16) & 0xFF),
                  static_cast<int>((checkpoint.clock >> 8) & 0xFF));
    return text;
}

} // namespace quarn::checkpoint
