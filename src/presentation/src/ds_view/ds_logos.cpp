// The teams' logos on the drive panel: the game's own logo images, read
// from the ROM while a match runs, decoded once each and handed to the UI
// under a name of their own. A logo that cannot be read is remembered and
// never tried again; its side shows its short name instead.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_drive_sections.hpp"
#include "ds_internal.hpp"

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <cstdio>
#include <set>

namespace quarn::ds {

namespace {

// The two sides' team records lie 100 bytes apart; the logo word follows
// each one's roster word.
constexpr uint32_t logo_word = main_segment::match_teams + 4;
using main_segment::team_record_size;
constexpr uint32_t image_file_tag = 0x0A;

// Under drive_mutex, which the panel builder holds.
std::set<uint32_t> logos_queued;
std::set<uint32_t> logos_missing;

bool usable(uint32_t word) { return word >> 24 == image_file_tag && (word & 0xFFFFFF) != 0; }

std::string image_name(uint32_t number) {
    char name[32];
    std::snprintf(name, sizeof(name), "?/dslogo%06X.png", number);
    return name;
}

bool load(uint32_t word, const std::string& name) {
    const Neighbours& wired = neighbours();
    const uint32_t number = word & 0xFFFFFF;
    if (wired.rom_file == nullptr) {
        return false;
    }
    const std::optional<std::vector<uint8_t>> file = wired.rom_file(static_cast<int>(number) - 1);
    const std::optional<Logo> logo = file ? decode_logo(*file) : std::nullopt;
    if (!logo) {
        return false;
    }
    if (wired.queue_image != nullptr) {
        wired.queue_image(name, logo->rgba, logo->width, logo->height);
    }
    logos_queued.insert(word);
    {
        std::lock_guard lock(primary_mutex);
        if (!logo->primary.empty()) {
            primaries[word] = logo->primary;
        }
        logo_aspects[word] = logo->aspect;
    }
    std::fprintf(stderr, "[ds] logo %06X: %ux%u stored, drawn %ux%u\n", number, logo->width, logo->height,
                 logo->shown_width, logo->shown_height);
    return true;
}

} // namespace

uint32_t side_logo_word(int side) {
    const Neighbours& wired = neighbours();
    uint8_t* rdram = wired.rdram != nullptr ? wired.rdram() : nullptr;
    if (rdram == nullptr || ask(wired.original_game)) {
        return 0;
    }
    const uint32_t word = dideve::memory::word(rdram, logo_word + team_record_size * static_cast<uint32_t>(side & 1));
    return usable(word) ? word : 0;
}

std::string side_logo(int side) {
    const uint32_t word = side_logo_word(side);
    if (word == 0 || logos_missing.contains(word)) {
        return "";
    }
    const std::string name = image_name(word & 0xFFFFFF);
    if (logos_queued.contains(word) || load(word, name)) {
        return name;
    }
    std::fprintf(stderr, "[ds] no logo for file %06X\n", word & 0xFFFFFF);
    logos_missing.insert(word);
    return "";
}

void reset_logos_for_test() {
    logos_queued.clear();
    logos_missing.clear();
    std::lock_guard lock(primary_mutex);
    primaries.clear();
    logo_aspects.clear();
}

} // namespace quarn::ds
