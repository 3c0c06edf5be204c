// Looking inside a Controller Pak image without the console: its notes, the
// Advanced-season stubs in the game's save note, one-line descriptions, and
// the naming and pruning rule of a pak's dated history copies. Every function
// takes a whole 32768-byte image (callers check the size first), holds no
// state and never writes to the image; every chain, index and page is
// bounded, since an image is outside input.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quarn::pakimg {

inline constexpr size_t image_size = 32768;
inline constexpr size_t page_size = 256;

struct Note {
    int index = 0;
    uint32_t game_code = 0;
    uint16_t publisher = 0;
    std::string name;
    // Image offset of each page of the note, in chain order.
    std::vector<int> pages;
};

struct Stub {
    // Position of the stub's note in the list `notes` gives.
    int note = 0;
    int slot = 0;
    uint64_t id = 0;
    uint32_t gen = 0;
    uint8_t team = 0;
    uint8_t week = 0;
    uint32_t crc = 0;
    std::array<uint32_t, 32> offsets{};
};

// A season: its id and the generation of its file.
using SeasonRef = std::pair<uint64_t, uint32_t>;
using SeasonRefs = std::set<SeasonRef>;

std::string note_name(const uint8_t* name);
std::vector<Note> notes(const uint8_t* image);
std::vector<Stub> stubs(const uint8_t* image);
SeasonRefs stub_refs(const uint8_t* image);
// The references the old image has and the new one lacks.
SeasonRefs released_by(const uint8_t* old_image, const uint8_t* new_image);
// Puts back into `bytes` (the 32 bytes about to be written at block `block`)
// every old byte of a stub that is neither in `exempt_slot` nor in
// `exempt`; returns the stubs that were kept so.
std::vector<Stub> guard_block(const uint8_t* old_image, uint32_t block, uint8_t* bytes, int exempt_slot,
                              const SeasonRefs& exempt);

std::string history_name(const std::string& stem, std::time_t when);
// 0 when the name is not a history copy of that stem.
std::time_t parse_time(const std::string& name, const std::string& stem);
// A copy's time and its number: 1 without one, the same second's -2 to -99
// in names of earlier builds, and from `first_counted_copy` up the count of
// copies made, which orders them whatever the clock said.
std::pair<std::time_t, int> copy_order(const std::string& name, const std::string& stem);
inline constexpr int first_counted_copy = 100;
// Whether copy `a` was made before copy `b`: counted copies by their count,
// after every copy of the earlier builds, which order by time, then number.
bool made_before(const std::string& a, const std::string& b, const std::string& stem);
// The newest `keep` copies in the order they were made stay, and so does
// the newest of each of the last `days` calendar days.
std::vector<std::string> history_prune(const std::vector<std::string>& names, const std::string& stem, std::time_t now,
                                       size_t keep, int days);

std::string describe_rest(const uint8_t* image, const std::vector<Stub>& stubs, std::vector<std::string> parts);
std::string describe_plain(const uint8_t* image);
// "season over", "playoffs" or "week N" for a stub's week byte.
std::string week_text(uint8_t week);

} // namespace quarn::pakimg
