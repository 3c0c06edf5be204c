/*
 * Runs a season menu screen over a crafted season while a tick callback plays the port's input.
 * press_directions stores a script of directions that the callback in open reads on every tick, so
 * it has to be called before open.
 */
#include "season_menu_scene.hpp"

#include <ovl_b/season_names.hpp>

#include <main_segment/names.hpp>

namespace season_test {

namespace {

using dideve::memory::word;

} // namespace

void SeasonMenuTest::SetUp() {
    ScreenTest::SetUp();
    season = std::make_unique<Season>(console);
    velmor_test::ConsoleView& ram = console.ram();
    // All 32 name slots are filled, though the default season has 31 teams.
    for (uint32_t team = 0; team < ovl_b::season_teams_32; ++team) {
        ram.write_string(0x80720030 + 100 * team, name(team));
        ram.write_string(0x80720010 + 100 * team, "S" + std::to_string(team));
    }
    for (uint32_t process_name : {0x8033944Cu, 0x80339458u, 0x80339544u, 0x80339550u, 0x80339FF4u, 0x8033A000u})
        ram.write_string(process_name, "MENU");
}

uint32_t shown_colour(uint8_t* rdram, const menu_test::Text& text) {
    return text.sprite == 0 ? 0 : word(rdram, text.sprite + main_segment::sprite::colour);
}

// Both switches are globals that outlive the console, so they are cleared for the next test.
void SeasonMenuTest::TearDown() {
    quarn_adv = 0;
    quarn_s32 = 0;
}

void SeasonMenuTest::open(dideve_func_t* screen, uint32_t port, uint32_t look_at, std::function<void()> look) {
    each_tick = [=, this](uint32_t tick) {
        uint32_t direction = 0;
        if (tick >= directions_from_) {
            // Even steps press, odd steps release. From tick 10 with a hold of 3, the first
            // direction covers ticks 10 to 12 and the second 16 to 18. The hold is a divisor and
            // must not be zero.
            const uint32_t step = (tick - directions_from_) / directions_hold_;
            if (step % 2 == 0 && step / 2 < directions_.size())
                direction = directions_[step / 2];
        }
        set_switches(port, direction, 0);
        if (tick == look_at) {
            look();
            set_switches(port, 0, 2);
        }
    };
    run([=](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, screen, {port}); });
}

void SeasonMenuTest::press_directions(std::vector<uint32_t> directions, uint32_t from, uint32_t hold) {
    directions_ = std::move(directions);
    directions_from_ = from;
    directions_hold_ = hold;
}

} // namespace season_test
