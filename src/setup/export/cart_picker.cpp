/*
 * Appends a table of uniform sets to the image, writes the picker's three routines and fills in
 * their counts and parameters, then points two of the game's calls at them. The target of the team
 * select call is read before that call is replaced and is handed on in the parameters. The counts
 * and parameters lie inside the step routine's bytes, so the code has to go in first.
 */
#include "cart_picker.hpp"
#include "cart_code.hpp"
#include "cart_image.hpp"
#include "cart_patch.hpp"
#include "cart_teams32.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <algorithm>

namespace quarn::cart {
namespace {

constexpr std::size_t step_call = 0xE8170; // the chooser's sleep, with 1
constexpr uint32_t step_call_word = jal_to(main_segment::process_sleep_routine);
constexpr std::size_t team_select_call = 0xE6AC0;
constexpr std::size_t step_code = 0x1CCA0;
constexpr std::size_t uniforms_back_code = 0x1A658;
constexpr std::size_t reset_code = 0x20490;
constexpr std::size_t set_counts = 0x1CF80;
constexpr std::size_t parameters = 0x1CFA8;

constexpr std::size_t record_bytes = 256;
constexpr std::size_t set_bytes = 24;
// Ten sets of 24 bytes take 240 of a team's 256, so a full record cannot run into the next team's.
constexpr int most_sets = 10;
constexpr int count_slots = 32;

struct UniformTable {
    uint32_t console;
    std::size_t rom;
    uint16_t length;
};

// The home uniform table, the away one right after it: in the 32-team
// table block, or where the game keeps it.
UniformTable home_table(const PickerTeams& teams) {
    // The block is copied to the console as one piece, so the table has the same offset, 0xE80, in
    // RAM and in the image.
    if (teams.teams32)
        return {table_block_address + 0xE80, teams.block_offset + 0xE80, 0x500};
    return {main_segment::rom_home_uniforms, 0x717D0, 0x4D8};
}

// A set goes in only when every part's image is among the files the
// cartridge keeps.
bool parts_kept(const std::array<uint16_t, teamdata::uniform_parts>& parts, uint32_t file_list_count) {
    // An id equal to the count still passes: with 100 files kept, 100 is in and 101 drops the
    // whole set.
    return file_list_count == 0 ||
           std::all_of(parts.begin(), parts.end(), [&](uint16_t id) { return id <= file_list_count; });
}

void write_half(std::vector<uint8_t>& image, std::size_t offset, uint16_t value) {
    image[offset] = static_cast<uint8_t>(value >> 8);
    image[offset + 1] = static_cast<uint8_t>(value);
}

} // namespace

int install_picker(std::vector<uint8_t>& image, uint8_t* rdram, const PickerTeams& teams) {
    // These checks come before the first change, so a return of 0 leaves the image as it was. The
    // team select call may be any jal, since the team order and CPU opponent code redirect it too.
    if (rdram == nullptr || !holds(image, step_call, step_call_word) || !is_jal(read_word(image, team_select_call)))
        return 0;
    const uint32_t saved = jal_target(read_word(image, team_select_call));
    const std::size_t sets_at = align_for_append(image);
    const std::size_t n = teams.base.size();
    image.resize(sets_at + n * record_bytes, 0);
    // Its 0x380 bytes run from 0x1CCA0 to 0x1D020, over set_counts and parameters; copied in
    // later, it would wipe them.
    write_bytes(image, step_code, picker_code());
    write_bytes(image, uniforms_back_code, picker_code2());
    write_bytes(image, reset_code, picker_code3());

    int total = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const int team = static_cast<int>(t);
        int sets = 0;
        for (int s = 0; s < teams.set_count(team) && sets < most_sets; ++s) {
            std::array<uint16_t, teamdata::uniform_parts> parts{};
            teams.set_parts(rdram, team, s, teams.base[t].data(), parts.data());
            if (!parts_kept(parts, teams.file_list_count))
                continue;
            // The slot follows the sets kept, not s, so a skipped set leaves no gap: for team 3
            // the second kept set starts at 3 * 256 + 24 = 792 bytes into the table.
            const std::size_t at = sets_at + record_bytes * t + set_bytes * static_cast<std::size_t>(sets);
            for (std::size_t p = 0; p < parts.size(); ++p)
                write_half(image, at + 2 * p, parts[p]);
            ++sets;
        }
        // A count past slot 31 would run on towards the parameter block, which starts 40 bytes
        // after the counts.
        if (t < count_slots)
            image[set_counts + t] = static_cast<uint8_t>(sets);
        total += sets;
    }

    const UniformTable table = home_table(teams);
    write_word(image, parameters, static_cast<uint32_t>(sets_at));
    write_word(image, parameters + 4, saved);
    write_word(image, parameters + 8, table.console);
    write_word(image, parameters + 12, static_cast<uint32_t>(table.rom));
    write_half(image, parameters + 16, 0);
    write_half(image, parameters + 18, table.length);
    write_word(image, team_select_call, jal_to(boot::picker_reset_code));
    write_word(image, step_call, jal_to(boot::uniform_picker_code));
    return total;
}

} // namespace quarn::cart
