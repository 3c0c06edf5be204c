// The controller help panel on the headless console: every slot gets its
// column, and the buttons of a slot's three actions are asked for its own
// profile's controller; a slot that no port plays asks for none.
#include "overlay_console.hpp"

#include "engine_fakes.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using dideve::memory::single;
using dideve::memory::word;

class HelpPanel : public match_test::OverlayTest {};

TEST_F(HelpPanel, EachSlotsRowsAskForItsOwnController) {
    const float xs[] = {40.0f, 150.0f, 260.0f, 370.0f};
    const float ys[] = {150.0f, 170.0f, 190.0f};
    for (uint32_t k = 0; k < 4; ++k) {
        single(rdram(), 0x80337468 + 4 * k) = xs[k];
        word(rdram(), 0x80336B14 + 4 * k) = screen_test::first_picture + k;
    }
    for (uint32_t r = 0; r < 3; ++r)
        single(rdram(), 0x80337478 + 4 * r) = ys[r];
    for (uint32_t line : {0x8033A174u, 0x8033A198u, 0x8033A1B8u, 0x8033A1D0u})
        console.ram().write_string(line, "HELP");
    for (uint32_t at = 0; at < 12; ++at)
        word(rdram(), 0x8028BEB0 + 4 * at) = 0x5100 + at;
    // Slot 0 plays on port 1, slot 1 on port 3, slot 2 on port 0; no port
    // plays slot 3.
    console.ram().write_words(boot::port_players, std::vector<uint32_t>{2, 0, 0xFFFFFFFF, 1});
    engine_test::engine().glyph_owners.clear();
    console.call_on_console_thread(ovl_a_func_803306F4, {});
    EXPECT_EQ(engine_test::engine().glyph_owners, (std::vector<int32_t>{1, 1, 1, 3, 3, 3, 0, 0, 0}));
}

} // namespace
