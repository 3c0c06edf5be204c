/*
 * Writes player records straight into console memory and then runs the contact process over them.
 * A player is placed first and armed second, since both write into the same record; the run comes
 * last and reads what they left.
 */
#include "contact_fixture.hpp"

#include "menu_scene.hpp"

#include <main_segment/functions.hpp>

namespace contact_test {

using namespace ovl_a;
using dideve::memory::word;
using game_code::write_float;

namespace {

constexpr uint32_t process_name = 0x806F8120;
constexpr uint32_t contact_id = 0xA00;
constexpr uint32_t contact_entry = 0x8031DFD0;

void write_place(uint8_t* rdram, uint32_t address, Place at) {
    write_float(rdram, address, at.x);
    write_float(rdram, address + 4, at.y);
    write_float(rdram, address + 8, at.z);
}

} // namespace

// Writes only position, facing, index, team and three bones; other fields of the record keep their
// earlier values.
void place(uint8_t* rdram, uint32_t index, Place at, uint32_t facing) {
    const uint32_t record = player_at(index);
    write_place(rdram, record, at);
    word(rdram, record + player::facing) = facing;
    word(rdram, record + player::index) = index;
    // Integer division gives the side: with seven to a team, index 6 is team 0 and index 7 is team
    // 1.
    word(rdram, record + player::team) = index / players_per_team;
    write_place(rdram, bone_at(record, 0), {at.x, at.y + 10.0f, at.z});
    write_place(rdram, bone_at(record, 10), {at.x, at.y + 4.0f, at.z});
    write_place(rdram, bone_at(record, 13), {at.x, at.y + 4.0f, at.z});
}

void arm(uint8_t* rdram, uint32_t index, uint32_t kind, Place from, Place to, float beyond) {
    const uint32_t record = player_at(index);
    word(rdram, record + player::hit_kind) = kind;
    word(rdram, record + player::hit_bone_a) = 4;
    word(rdram, record + player::hit_bone_b) = 7;
    write_place(rdram, bone_at(record, 4), from);
    write_place(rdram, bone_at(record, 7), to);
    // Zero near extension and zero radius leave a bare line, so `beyond` is all that alters its
    // reach.
    write_float(rdram, record + player::hit_ext_a, 0.0f);
    write_float(rdram, record + player::hit_ext_b, beyond);
    write_float(rdram, record + player::hit_radius, 0.0f);
}

void run_contact(main_test::MainConsole& console, uint32_t passes) {
    // The name must be in memory before the process is created, because the call is handed its
    // address.
    console.ram().write_string(process_name, "CONTACT");
    console.run([&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, contact_id, contact_entry, 0}, {0, 0, 0});
        menu_test::frames(scheduler, passes);
    });
}

} // namespace contact_test
