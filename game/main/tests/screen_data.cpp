/*
 * Writes the data that two groups of screens read into emulated RAM, with tables, strings and
 * pointers at fixed addresses. plant_versus_screen fills one scene. plant_record_cards fills the
 * other, saves four player records through write_saved and signs one player in through sign_in.
 * Both write names into the same team records, so the later call decides what teams 3 and 7 are
 * called.
 */
#include "screen_data.hpp"

#include "screen_fixture.hpp"

#include <main_segment/names.hpp>

#include <utility>
#include <vector>

namespace screen_test {

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t team_records = 0x80720010;
constexpr uint32_t texts = 0x806E7000;
constexpr uint32_t emblems = 0x806E7800;
constexpr uint32_t saved_records = 0x802AD1F0;
constexpr uint32_t participation = 0x802E94F0;
constexpr uint32_t period_count = 0x802EA424;
constexpr uint32_t port_names = 0x80283D30;

} // namespace

void plant_versus_screen(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    word(rdram, main_segment::team_id) = 3;
    word(rdram, main_segment::team_b) = 7;
    // The pictures differ so that a test can tell the teams apart: team 3 has picture 3 as its
    // logo and pictures 23 and 33 as its emblem pair, team 7 has 7, 27 and 37. The numbers stay
    // below picture_count, so plant_screen_data plants every one of them.
    for (uint32_t team : {3u, 7u}) {
        ram.write_string(team_records + 100 * team, "TEAMBANK" + std::to_string(team));
        word(rdram, 0x80721880 + 4 * team) = picture(team);
        single(rdram, 0x80721900 + 4 * team) = 20.5f;
        word(rdram, emblems + 8 * team) = picture(20 + team);
        word(rdram, emblems + 8 * team + 4) = picture(30 + team);
        word(rdram, team_records + 100 * team + 0x50) = emblems + 8 * team;
    }
    for (uint32_t row = 0; row < 32; ++row)
        half(rdram, 0x80722180 + 2 * row) = 0xFFFF;
    for (uint32_t i = 0; i < 20; ++i)
        byte(rdram, 0x802837C0 + i) = static_cast<uint8_t>(i % 10);
    for (uint32_t i = 0; i < 10; ++i) {
        ram.write_string(texts + 0x10 * i, "A" + std::to_string(i));
        ram.write_string(texts + 0x100 + 0x10 * i, "B" + std::to_string(i));
        word(rdram, 0x80283760 + 4 * i) = texts + 0x10 * i;
        word(rdram, 0x8028377C + 4 * i) = texts + 0x100 + 0x10 * i;
    }
    ram.write_string(0x802AAF68, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x802AB054, "VSMENU");
    ram.write_string(0x806E7F00, "FINAL");
    word(rdram, 0x80283C54) = 0x806E7F00;
    // The two name calls use the teams' banks.
    word(rdram, 0x802837B8) = 0x802EF6B5;
    word(rdram, 0x802837BC) = 0x802EA590;
    // Bits 0 and 2 stand for players 0 and 2, yet all four players get a status pointer, 60 bytes
    // apart, such as 0x806E5078 for player 2.
    word(rdram, main_segment::human_slots) = 0b0101;
    for (uint32_t player = 0; player < 4; ++player)
        word(rdram, main_segment::slot_status + 4 * player) = 0x806E5000 + 60 * player;
}

// Records are 60 bytes apart, so index 3 lands at 0x802AD2A4. Bytes not set here, such as those
// from offset 0x24 on, keep what RAM held before.
void write_saved(uint8_t* rdram, uint32_t index, const Record& record) {
    const uint32_t at = saved_records + 60 * index;
    // The key needs ten characters, as those in the header have. No terminator follows, since the
    // played count begins at offset 0x0A.
    for (uint32_t i = 0; i < 10; ++i)
        byte(rdram, at + i) = static_cast<uint8_t>(record.key[i]);
    half(rdram, at + 0x0A) = static_cast<uint16_t>(record.played);
    half(rdram, at + 0x0C) = static_cast<uint16_t>(record.won);
    byte(rdram, at + 0x0E) = static_cast<uint8_t>(record.streak);
    half(rdram, at + 0x10) = record.points_for;
    half(rdram, at + 0x12) = record.points_against;
    word(rdram, at + 0x14) = record.beaten;
    half(rdram, at + 0x18) = 1000;
    half(rdram, at + 0x1A) = 2000;
    word(rdram, at + 0x1C) = 30000;
    word(rdram, at + 0x20) = 40000;
}

// This fills the port's buffer but not the pointer to it in port_names. plant_record_cards sets
// that pointer for all four ports, so a test can sign in more players after it. The three set bits
// go with the period count of 3 planted there; change both together.
void sign_in(main_test::MainConsole& console, uint32_t port, const std::string& key) {
    console.ram().write_string(port_buffers + 60 * port, key);
    word(console.rdram(), participation + 4 * port) = 0b111;
}

void plant_record_cards(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    // The loop below puts two integer codes in front of each text, so "%d/%d" takes four integers
    // in all.
    const std::pair<uint32_t, const char*> formats[] = {
        {0x802AB6B4, "BY WINS"},   {0x802AB6D4, "BY POINTS"}, {0x802AB6E8, "BY ALLOWED"}, {0x802AB6FC, "STREAK"},
        {0x802AB720, "RECORD"},    {0x802AB744, "BEATEN"},    {0x802AB780, "SCORED"},     {0x802AB7A4, "ALLOWED"},
        {0x802AB7B8, "SUM 20"},    {0x802AB7E0, "SUM 1C"},    {0x802AB7F4, "SUM 1A"},     {0x802AB818, "SUM 18"},
        {0x802AB82C, "BEAT LIST"}, {0x802AB84C, "TO BEAT"},   {0x802AB6C4, "%d/%d"},      {0x802AB70C, "%d IN A ROW"},
        {0x802AB770, "ONLY %d"},   {0x802AB730, "%d-%d"},     {0x802AB758, "%d TEAMS"},   {0x802AB790, "%d A"},
        {0x802AB7CC, "%d B"},      {0x802AB804, "%d C"},      {0x802AB840, "%s"},
    };
    // Each text fits the room the game's data has for it.
    for (auto [address, text] : formats)
        ram.write_string(address, std::string("\x1b%dc\x1b%dc") + text);
    for (uint32_t team = 0; team < 31; ++team)
        ram.write_string(0x80720010 + 100 * team, "TEAM" + std::to_string(team));
    for (uint32_t port = 0; port < 4; ++port) {
        // Columns are 128 apart and y falls by 40 a row: port 2, row 3 gets x 320 and y 180 at
        // 0x802845E4.
        for (uint32_t row = 0; row < 6; ++row) {
            single(rdram, 0x80284574 + 32 * row + 8 * port) = 64.0f + 128.0f * static_cast<float>(port);
            single(rdram, 0x80284574 + 32 * row + 8 * port + 4) = 300.0f - 40.0f * static_cast<float>(row);
        }
        word(rdram, 0x80284994 + 4 * port) = picture(1);
        word(rdram, 0x802849A4 + 4 * port) = picture(2);
        for (uint32_t table : {0x80284974u, 0x80284954u, 0x80284554u, 0x80284638u}) {
            single(rdram, table + 8 * port) = 64.0f + 128.0f * static_cast<float>(port);
            single(rdram, table + 8 * port + 4) = 250.0f;
        }
        word(rdram, port_names + 4 * port) = port_buffers + 60 * port;
        word(rdram, main_segment::port_name_owners + 4 * port) = 730 + port;
    }
    for (uint32_t row = 0; row < 24; ++row) {
        single(rdram, 0x80284654 + 4 * row) = 5.0f;
        single(rdram, 0x80284714 + 4 * row) = 20.0f;
    }
    ram.write_string(main_segment::name_format, "\x1b%dc%s");
    word(rdram, period_count) = 3;
    // Record 0 holds the same key that sign_in gives port 0 below, which ties the signed-in player
    // to these saved figures.
    write_saved(rdram, 0, player_a);
    for (uint32_t i = 0; i < 3; ++i)
        write_saved(rdram, i + 1, others[i]);
    sign_in(console, 0, player_a.key);
}

} // namespace screen_test
