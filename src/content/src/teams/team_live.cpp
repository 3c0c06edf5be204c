/*
 * Reads and changes single team fields straight in the game's tables in console RAM, leaving the
 * store as it is. One group of functions works by team slot, the other by side k of the match,
 * whose team record is a copy with its own player table. Names, the abbreviation, the large logo
 * and player fields are changed in that copy, while uniforms and small art go through the side's
 * slot into the tables shared by slot. A change to those therefore shows on both sides when they
 * hold the same slot. The slot functions do not check their slot, so callers must pass one inside
 * the layout.
 */
#include <content/team_live.hpp>

#include "console_bytes.hpp"
#include "team_addresses.hpp"

namespace quarn::teamdata::live {

namespace {

using namespace tables;
using dideve::memory::word;
using original::at;

// Address of one art word: a row per slot, four bytes per part. Side 0 picks the home table and
// any other side value the second one, so part 3 of slot 2 lies at the table plus 2 *
// uniform_bytes + 12.
uint32_t uniform_word(int slot, int part, int side) {
    return at(side == 0 ? rom_home_uniforms : rom_second_uniforms) + uniform_bytes * static_cast<uint32_t>(slot) +
           4 * static_cast<uint32_t>(part);
}

uint32_t team_record(int slot) { return at(tables::rom_team_records) + record_bytes * static_cast<uint32_t>(slot); }

uint32_t copy_record(int k) { return match_team_copies + record_bytes * static_cast<uint32_t>(k); }

// The slot that side k shows, or -1 when it lies outside the layout.
int copy_slot(uint8_t* rdram, int k) {
    // The game's word is read as signed, so an unset id of 0xFFFFFFFF becomes -1 and is turned
    // away instead of indexing far past the tables.
    const auto slot = static_cast<int32_t>(word(rdram, team_id + 4 * static_cast<uint32_t>(k)));
    return slot < 0 || slot >= original::slot_count() ? -1 : slot;
}

// The table of the small logo (kind 0) or the win image (other kinds).
uint32_t small_art_word(int slot, int kind) {
    // The two tables differ in stride: logos are single words, win images the first word of an
    // eight-byte pair. Slot 3 is at offset 12 in one and 24 in the other.
    return kind == 0 ? at(ovl_a::pre_play::rom_team_logos) + 4 * static_cast<uint32_t>(slot)
                     : at(rom_team_pictures) + 8 * static_cast<uint32_t>(slot);
}

// A player record of match copy k, or 0 when the copy's player table is not
// in console RAM or the record would run past its end.
uint32_t copy_player(uint8_t* rdram, int k, int player) {
    if (!has_copy(rdram, k))
        return 0;
    // The sum is 64 bits wide, so a table address near the top of the 32-bit range cannot wrap to
    // a low one and pass the end test below.
    const uint64_t address = static_cast<uint64_t>(word(rdram, copy_record(k) + record_players)) +
                             player_bytes * static_cast<uint64_t>(player);
    return address + player_bytes <= dideve::memory::console_end ? static_cast<uint32_t>(address) : 0;
}

} // namespace

// Keeps the low 16 bits of the table word, which hold the art id.
uint16_t uniform_part(uint8_t* rdram, int slot, int part, int side) {
    return static_cast<uint16_t>(word(rdram, uniform_word(slot, part, side)));
}

void set_uniform_part(uint8_t* rdram, int slot, int part, int side, uint16_t id) {
    word(rdram, uniform_word(slot, part, side)) = art_word(id);
}

uint16_t art(uint8_t* rdram, int slot, int kind) {
    if (kind == 1)
        return static_cast<uint16_t>(word(rdram, team_record(slot) + record_logo));
    // Kinds other than 1 live in match tables, which are touched here only in the moved layout.
    // Elsewhere the answer is 0, and set_art leaves memory alone in the same cases.
    if (original::layout_in_force() != original::Layout::moved)
        return 0;
    return static_cast<uint16_t>(word(rdram, small_art_word(slot, kind)));
}

void set_art(uint8_t* rdram, int slot, int kind, uint16_t id) {
    if (kind == 1) {
        word(rdram, team_record(slot) + record_logo) = art_word(id);
        return;
    }
    if (original::layout_in_force() == original::Layout::moved)
        word(rdram, small_art_word(slot, kind)) = art_word(id);
}

std::string list_name(uint8_t* rdram, int slot) {
    return console::text_at(rdram, at(rom_team_list_names) + select_bytes * static_cast<uint32_t>(slot), select_bytes);
}

void set_list_name(uint8_t* rdram, int slot, std::string_view text) {
    console::put_text(rdram, at(rom_team_list_names) + select_bytes * static_cast<uint32_t>(slot), select_bytes, text);
}

std::string city(uint8_t* rdram, int slot) { return console::text_at(rdram, team_record(slot) + record_city, 32); }

std::string abbr(uint8_t* rdram, int slot) { return console::text_at(rdram, team_record(slot) + record_abbr, 4); }

void set_abbr(uint8_t* rdram, int slot, std::string_view text) {
    console::put_text(rdram, team_record(slot) + record_abbr, 4, text);
}

uint32_t cpu_skill(uint8_t* rdram, int slot) { return word(rdram, team_record(slot) + record_cpu_skill); }

uint32_t skin(uint8_t* rdram, int slot, int player) {
    // The player table is found from the slot through players_of, not through the pointer in the
    // team record. The copy functions do follow the pointer, since a copy's table can lie
    // elsewhere.
    return word(rdram, players_of(slot) + player_bytes * static_cast<uint32_t>(player) + player_skin);
}

void set_skin(uint8_t* rdram, int slot, int player, uint32_t value) {
    word(rdram, players_of(slot) + player_bytes * static_cast<uint32_t>(player) + player_skin) = value;
}

bool has_copy(uint8_t* rdram, int k) {
    // A signed compare that checks both ends at once: -0x7F800000 has the bits 0x80800000, so only
    // pointers from 0x80000000 to 0x807FFFFF pass. A zero pointer counts as positive and fails.
    return static_cast<int32_t>(word(rdram, copy_record(k) + record_players)) < -0x7F800000;
}

uint16_t copy_uniform_part(uint8_t* rdram, int k, int part, int side) {
    const int slot = copy_slot(rdram, k);
    // A side without a valid slot reads as 0, and the setter below ignores it, so a caller can
    // save and restore parts without a test of its own.
    return slot < 0 ? 0 : uniform_part(rdram, slot, part, side);
}

void set_copy_uniform_part(uint8_t* rdram, int k, int part, int side, uint16_t id) {
    if (const int slot = copy_slot(rdram, k); slot >= 0)
        set_uniform_part(rdram, slot, part, side, id);
}

void set_copy_abbr(uint8_t* rdram, int k, std::string_view text) {
    console::put_text(rdram, copy_record(k) + record_abbr, 4, text);
}

void set_copy_names(uint8_t* rdram, int k, std::string_view text) {
    // Both 32-byte fields get the same text, so the copy's city and nickname are no longer told
    // apart afterwards.
    console::put_text(rdram, copy_record(k) + record_nickname, 32, text);
    console::put_text(rdram, copy_record(k) + record_city, 32, text);
}

void set_copy_art(uint8_t* rdram, int k, int kind, uint16_t id) {
    if (kind == 1) {
        word(rdram, copy_record(k) + record_logo) = art_word(id);
        return;
    }
    if (const int slot = copy_slot(rdram, k); slot >= 0)
        word(rdram, small_art_word(slot, kind)) = art_word(id);
}

std::string copy_last(uint8_t* rdram, int k, int player) {
    // An entry of 0 means there is no usable record: the reader answers with an empty string and
    // the setters below do nothing.
    const uint32_t entry = copy_player(rdram, k, player);
    return entry == 0 ? std::string() : console::text_at(rdram, entry + player_last, 16);
}

void set_copy_last(uint8_t* rdram, int k, int player, std::string_view text) {
    if (const uint32_t entry = copy_player(rdram, k, player); entry != 0)
        console::put_text(rdram, entry + player_last, 16, text);
}

void clear_copy_call(uint8_t* rdram, int k, int player) {
    if (const uint32_t entry = copy_player(rdram, k, player); entry != 0)
        word(rdram, entry + player_call) = 0;
}

void set_copy_number(uint8_t* rdram, int k, int player, int number) {
    // The number is converted by number_digits before it is stored; the player record does not
    // hold the plain integer.
    if (const uint32_t entry = copy_player(rdram, k, player); entry != 0)
        word(rdram, entry + player_number) = number_digits(number);
}

void set_copy_heavy(uint8_t* rdram, int k, int player, int heavy) {
    if (const uint32_t entry = copy_player(rdram, k, player); entry != 0)
        word(rdram, entry + player_heavy) = static_cast<uint32_t>(heavy);
}

void set_copy_skin(uint8_t* rdram, int k, int player, int skin) {
    if (const uint32_t entry = copy_player(rdram, k, player); entry != 0)
        word(rdram, entry + player_skin) = static_cast<uint32_t>(skin);
}

} // namespace quarn::teamdata::live
