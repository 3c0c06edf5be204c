/*
 * Prepares a console with the overlay loaded and gives tests a way to make sprites, run a process
 * and read back what is drawn. The constructor clears the shared fakes and plants the screen data
 * and the process name that run later passes to the process manager. Sprites are handled by their
 * RAM address, and the readers follow the links in the sprite record to its node or draw record,
 * so they show the state at the moment of the call.
 */
#include "overlay_console.hpp"

#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <ovl_a/functions.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <bit>

namespace match_test {

namespace {

using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t process_name = 0x806F0700;
// A sprite made from an image keeps the image's file number, one given
// another image keeps the id itself; the sprite list adds the ids' base to
// either.
constexpr uint32_t listed_id_base = 0x09FFFFFF;

} // namespace

OverlayTest::OverlayTest() : console({}, {ovl_a::section()}) {
    // These fakes outlive a single test, so they are cleared before the overlay is loaded and its
    // data planted.
    boot_test::reset_fakes();
    engine_test::reset_engine();
    screen_test::reset_hooks();
    console.console().load_section(ovl_a::section());
    screen_test::plant_screen_data(console);
    console.ram().write_string(process_name, "SLOTS");
}

uint32_t OverlayTest::make_sprite(uint32_t image, float x, float y, float z, uint32_t tag) {
    // The first four arguments travel in registers; the tag is the fifth and is read from the
    // stack at 0x10, so it must be there before the call. The floats go over as their bit
    // patterns.
    word(rdram(), boot_test::test_stack_top + 0x10) = tag;
    return console.call_on_console_thread(
        func_8027785C, {image, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z)});
}

void OverlayTest::run(uint32_t entry, uint32_t id, uint32_t ticks, const std::function<void(uint32_t)>& before,
                      const std::function<void(uint32_t)>& after) {
    console.run([&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, id, entry, 0}, {0, 0, 0});
        for (uint32_t tick = 1; tick <= ticks; ++tick) {
            // Either callback may be empty and is then skipped.
            if (before)
                before(tick);
            menu_test::frames(scheduler, 1);
            if (after)
                after(tick);
        }
        // The next run starts a process of its own.
        scheduler.call(func_80275058, {id, 0xFFFFFFFF});
    });
}

bool OverlayTest::hidden(uint32_t sprite) {
    const uint32_t node = word(rdram(), sprite + main_segment::sprite::node);
    return (word(rdram(), node + main_segment::sprite_node::flags) & main_segment::sprite_node::hidden) != 0;
}

uint32_t OverlayTest::image_of(uint32_t sprite) {
    // The list is searched under the sprite's own tag, then by record, since sprites can share a
    // tag. A listed 0x14000003 is above 0x13FFFFFE and becomes 0x0A000004; a listed 0x0A000004 is
    // returned as it stands.
    for (const menu_test::Sprite& listed : menu_test::sprites_tagged(rdram(), word(rdram(), sprite + 4)))
        if (listed.record == sprite)
            return listed.image > 2 * listed_id_base ? listed.image - listed_id_base : listed.image;
    // Zero means that the sprite was not in the list.
    return 0;
}

uint32_t OverlayTest::draw_record(uint32_t sprite) {
    return word(rdram(), sprite + main_segment::sprite::extension_address);
}

int16_t OverlayTest::draw_half(uint32_t sprite, uint32_t offset) {
    return static_cast<int16_t>(half(rdram(), draw_record(sprite) + offset));
}

void OverlayTest::set_draw_half(uint32_t sprite, uint32_t offset, int16_t value) {
    half(rdram(), draw_record(sprite) + offset) = static_cast<uint16_t>(value);
}

float OverlayTest::sprite_float(uint32_t sprite, uint32_t offset) { return single(rdram(), sprite + offset); }

} // namespace match_test
