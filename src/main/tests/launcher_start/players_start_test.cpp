// The Players tab's buttons, pressed by the pointer: with two game
// controllers they swap players, make a controller player 1 and identify a
// controller on the real ports; the phone block's button starts and stops
// the phone controllers' server.
#include "launcher_start_fixture.hpp"

#include <dideveui/config_modal.hpp>
#include <input/controllers.hpp>
#include <input/phone_pads.hpp>

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace {

using dideveui_test::ui_frame;
using launcher_start::button;
using launcher_start::click_on;
using launcher_start::frames_until;
using launcher_start::LauncherStart;
using launcher_start::subtree_text;
using launcher_start::upper;

// The first element under `element` whose text is `text`.
const doc::Element* element_reading(const doc::Element* element, const std::string& text) {
    for (const auto& child : element->children()) {
        if (!child->is_text_node() && subtree_text(child.get()) == text)
            return child.get();
        if (const doc::Element* found = element_reading(child.get(), text))
            return found;
    }
    return nullptr;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Two pads take players 1 and 2, and the buttons that would move no
// controller wait disabled; player 2's swap sends the second pad to
// player 3, player 3's "Make Player 1" trades it with the first pad, and
// the first pad, now player 3, answers its row's "Identify". The UI starts
// once a process, so the phone block's button is pressed in the same run.
TEST_F(LauncherStart, ThePlayersTabActsOnTheRealPortsAndThePhoneServer) {
    input_test::VirtualPad dualsense(0x054C, 0x0CE6);
    ASSERT_TRUE(frames_until([] { return quarn::port_descriptions()[0] != "Keyboard"; }));
    input_test::VirtualPad xbox;
    ASSERT_TRUE(frames_until([] { return !quarn::port_descriptions()[1].empty(); }));
    const auto first = quarn::port_descriptions();
    ASSERT_TRUE(ends_with(first[0], " + Keyboard")) << first[0];
    const std::string first_pad = first[0].substr(0, first[0].size() - std::string(" + Keyboard").size());
    const std::string second_pad = first[1];
    ASSERT_NE(first_pad, second_pad);

    // The window at its first size, 960 by 720 pixels: the rows are too
    // narrow for the names and all the buttons, and every name shows whole.
    doc::Context& window = main_context();
    window.set_dimensions({960, 720});
    window.set_density_independent_pixel_ratio(720.0f / 1080.0f);
    dideveui::config::set_tab("players");
    dideveui::config::open();
    ASSERT_TRUE(frames_until([] { return button("IDENTIFY", 3) != nullptr; }));
    for (int i = 0; i < 3; i++)
        ui_frame();
    for (const std::string& shown : {first[0], second_pad, std::string("No controller")}) {
        const doc::Element* name = element_reading(dideveui::config::get_config_context_id().get_document(), shown);
        ASSERT_NE(name, nullptr) << shown;
        EXPECT_LE(name->scroll_width(), name->client_width() + 0.5f) << shown << " is cut";
        EXPECT_GT(name->client_width(), 0.0f) << shown;
    }
    // The rest presses buttons by where they are on a full-size screen.
    window.set_dimensions({1920, 1080});
    window.set_density_independent_pixel_ratio(1.0f);
    for (int i = 0; i < 3; i++)
        ui_frame();

    // A swap offers itself while a controller is on one of its two players,
    // Make Player 1 while one is on its own; the others wait disabled.
    struct Offer {
        const char* text;
        size_t n;
        bool before;
        bool after;
    };
    // Player 1's Make Player 1, never shown, is the first of its text.
    const Offer offers[] = {{"SWAP WITH 2", 0, true, true},    {"SWAP WITH 3", 0, true, true},
                            {"SWAP WITH 4", 0, false, true},   {"MAKE PLAYER 1", 1, true, false},
                            {"MAKE PLAYER 1", 2, false, true}, {"MAKE PLAYER 1", 3, false, false}};
    const auto enabled = [](const Offer& offer) {
        const doc::Element* shown = button(offer.text, offer.n);
        return shown != nullptr && !shown->has_attribute("disabled");
    };
    for (const Offer& offer : offers)
        EXPECT_EQ(enabled(offer), offer.before) << offer.text << " " << offer.n << " with pads on players 1 and 2";

    click_on(button("SWAP WITH 3", 0));
    ASSERT_TRUE(frames_until([&] { return quarn::port_descriptions()[2] == second_pad; }));
    EXPECT_EQ(quarn::port_descriptions()[1], "") << "player 2 is open";
    EXPECT_EQ(quarn::port_descriptions()[0], first[0]) << "player 1 kept";
    ASSERT_TRUE(frames_until([&] { return enabled(offers[2]); }));
    for (const Offer& offer : offers)
        EXPECT_EQ(enabled(offer), offer.after) << offer.text << " " << offer.n << " with pads on players 1 and 3";

    click_on(button("MAKE PLAYER 1", 2));
    ASSERT_TRUE(frames_until([&] { return quarn::port_descriptions()[2] == first_pad; }));
    EXPECT_EQ(quarn::port_descriptions()[0], second_pad + " + Keyboard");

    // Both pads gave the swap's short rumble; only the one on player 3
    // answers "Identify", at its strength.
    ASSERT_TRUE(frames_until([&] { return !dualsense.rumble->high.empty() && !xbox.rumble->high.empty(); }));
    const size_t before = dualsense.rumble->high.size();
    const size_t other_before = xbox.rumble->high.size();
    click_on(button("IDENTIFY", 2));
    ASSERT_TRUE(frames_until([&] {
        const auto& high = dualsense.rumble->high;
        return std::find(high.begin() + long(before), high.end(), uint16_t(0x9000)) != high.end();
    })) << "the pad on player 3 rumbles";
    const auto& other = xbox.rumble->high;
    EXPECT_EQ(std::find(other.begin() + long(other_before), other.end(), uint16_t(0x9000)), other.end())
        << "the pad on player 1 stays still";

    // "Turn on" starts the phone controllers' server and, once it shows its
    // address, the same button reads "Turn off" and stops it.
    click_on(button("TURN ON", 0));
    ASSERT_TRUE(frames_until([] { return !quarn::phone_pads_url().empty(); })) << "the server never showed its address";
    ASSERT_TRUE(frames_until([] { return button("TURN OFF", 0) != nullptr; }));
    click_on(button("TURN OFF", 0));
    EXPECT_TRUE(frames_until([] { return quarn::phone_pads_url().empty(); })) << "the server kept running";
    EXPECT_TRUE(frames_until([] { return button("TURN ON", 0) != nullptr; }));
    dideveui::config::close();
}

} // namespace
