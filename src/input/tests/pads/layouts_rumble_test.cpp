// Face-button layouts per controller model, the glyph families the ports
// show, and the game's rumble on the controllers.
#include "pad_fixture.hpp"

#include <input/port_input.hpp>

#include <dideve/config_path.hpp>

#include <fstream>
#include <sstream>

using pads_test::PadTest;
using pads_test::TestPad;
using pads_test::update_until;

namespace {

// USB vendor and product ids handed to SDL with the virtual pad, so that SDL picks its controller
// type from them.
constexpr uint16_t switch_vendor = 0x057E;
constexpr uint16_t switch_pro = 0x2009;

// A file that cannot be opened gives the same empty string as an empty one, so a comparison with
// "" passes in both cases.
std::string layout_file() {
    std::ifstream file(dideve::get_config_path() / "pad_layouts.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each call is a real read of the port and therefore uses up a latched tap. The result of
// port_input is ignored, and buttons starts at 0.
uint16_t buttons_of(int port) {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    quarn::port_input(port, &buttons, &x, &y);
    return buttons;
}

// The greeting's rumble is over, so the steady one reaches the pad.
void wait_out_greeting() {
    // `from` is captured by value, and the unsigned difference stays right when the tick counter
    // wraps. Waiting inside update_until keeps the controller step running meanwhile. A failed
    // ASSERT_TRUE leaves only this helper, so the test itself goes on.
    const uint32_t from = SDL_GetTicks();
    ASSERT_TRUE(update_until([from] { return SDL_GetTicks() - from > 260; }));
}

} // namespace

TEST_F(PadTest, SwitchLayoutMakesTheLettersCount) {
    TestPad pad("Layout Switch Pro", switch_vendor, switch_pro);
    ASSERT_TRUE(update_until([&] { return pad.port() == 0; }));
    EXPECT_EQ(quarn::port_glyph_family(0), quarn::glyphs_switch);
    // The position in this list is the number of the choice: Auto 0, PlayStation 1, Xbox 2, Switch
    // 3. The loop checks before it advances and stays put on the last one, so it ends on choice 3,
    // which is the number looked for in the file.
    const char* steps[] = {"Auto", "PlayStation", "Xbox", "Switch"};
    for (const char* step : steps) {
        EXPECT_EQ(quarn::port_layout(0), step);
        if (std::string(step) != "Switch")
            quarn::port_layout_next(0);
    }
    EXPECT_NE(layout_file().find(" 3\n"), std::string::npos) << layout_file();
    // Capturing starts after the layout was chosen, because the message is expected from the scans
    // that apply the layout, not from port_layout_next.
    testing::internal::CaptureStderr();
    pads_test::run_scans(2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[pads] Layout Switch Pro: face buttons by the Nintendo letters (A on the right is OK)"),
              std::string::npos);
    EXPECT_EQ(quarn::port_glyph_family(0), quarn::glyphs_xbox) << "Xbox letters match the printed ones";
    // The right button, printed A, now presses the console's A; a tap of it
    // reaches the latch as A too.
    pad.hold(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(buttons_of(0), 0x8000);
    pad.hold(SDL_CONTROLLER_BUTTON_B, false);
    // This read is thrown away. It takes whatever the hold left in the latch, so the 0x8000 read
    // next can come only from the tap.
    buttons_of(0);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(buttons_of(0), 0x8000);

    // One step past Switch wraps round from choice 3 to choice 0.
    quarn::port_layout_next(0);
    EXPECT_EQ(quarn::port_layout(0), "Auto");
    EXPECT_EQ(layout_file(), "") << "Auto is no entry";
    // The stored choice changes at once, but the buttons follow it only after a scan.
    pads_test::run_scans(2);
    pad.hold(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(buttons_of(0), 0x0001) << "by position again: the right button is C-right";
    // A port without a controller gives an empty name instead of "Auto".
    EXPECT_EQ(quarn::port_layout(3), "");
}

TEST_F(PadTest, ControllersOfOneModelShareTheirLayout) {
    TestPad first("Layout shared model");
    TestPad second("Layout shared model");
    ASSERT_TRUE(update_until([&] { return first.port() == 0 && second.port() == 1; }));
    // Both pads have the same name and ids, so a choice made through one port must read back
    // through the other. The test tries it from port 0 to port 1 and then from port 1 to port 0.
    quarn::port_layout_set(0, 1);
    EXPECT_EQ(quarn::port_layout(1), "PlayStation");
    quarn::port_layout_set(1, 9);
    EXPECT_EQ(quarn::port_layout(1), "PlayStation") << "only choices 0 to 3";
    pads_test::run_scans(2);
    EXPECT_EQ(quarn::port_glyph_family(1), quarn::glyphs_playstation);
    quarn::port_layout_set(1, 2);
    pads_test::run_scans(2);
    EXPECT_EQ(quarn::port_glyph_family(0), quarn::glyphs_xbox);
    // The choice is kept in the layout file and outlives the pads. Auto removes the entry, which
    // leaves nothing behind for tests that expect an empty file.
    quarn::port_layout_set(0, 0);
}

TEST_F(PadTest, GlyphFamiliesByTypeAndByTheIconSetting) {
    TestPad dualsense("Glyphs DualSense", 0x054C, 0x0CE6);
    TestPad unknown("Glyphs unknown");
    ASSERT_TRUE(update_until([&] { return dualsense.port() == 0 && unknown.port() == 1; }));
    pads_test::run_scans(2);
    EXPECT_EQ(quarn::port_glyph_family(0), quarn::glyphs_playstation);
    EXPECT_EQ(quarn::port_glyph_family(1), quarn::glyphs_playstation) << "unrecognised pads show PlayStation glyphs";
    // A port number outside 0 to 3 gets the same fallback as an unrecognised pad.
    EXPECT_EQ(quarn::port_glyph_family(9), quarn::glyphs_playstation);
    // This setting overrides the controller type on all four ports, including ports 2 and 3, where
    // nothing is plugged in.
    neighbours.button_icons = 4;
    pads_test::run_scans(2);
    for (int port = 0; port < 4; port++)
        EXPECT_EQ(quarn::port_glyph_family(port), quarn::glyphs_n64) << port;
    // The families are worked out during scans, so the setting is put back and scanned once more;
    // otherwise the ports would keep the N64 glyphs after this test.
    neighbours.button_icons = 0;
    pads_test::run_scans(2);
}

TEST_F(PadTest, GameRumbleRampsUpSmoothly) {
    TestPad pad("Rumble pad");
    ASSERT_TRUE(update_until([&] { return pad.port() == 0; }));
    wait_out_greeting();
    // Drops the greeting's entries, so that the exact comparison below sees the ramp alone.
    pad.outputs->rumbles.clear();
    quarn::port_set_rumble(0, true);
    EXPECT_TRUE(quarn::port_rumbling(0));
    for (int interrupt = 0; interrupt < 8; interrupt++)
        quarn::ports_update_rumble();
    // Pairs of low and high motor strength; the game's rumble leaves the low motor at 0. Eight
    // updates give six entries because SDL does not pass on a strength equal to the one already
    // running, and the ramp stays at 65535 once it gets there.
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{0, 5037},  {0, 17575}, {0, 33750},
                                                                 {0, 49697}, {0, 61553}, {0, 65535}};
    EXPECT_EQ(pad.outputs->rumbles, expected);
    quarn::port_set_rumble(0, false);
    int interrupts = 0;
    // Counts the updates until a request with strength 0 arrives. The limit of 100 turns a motor
    // that never stops into a failed count instead of an endless loop.
    while (pad.outputs->rumbles.back().second != 0 && interrupts < 100) {
        quarn::ports_update_rumble();
        interrupts++;
    }
    EXPECT_EQ(interrupts, 27) << "down from full strength in 27 interrupts";
    EXPECT_FALSE(quarn::port_rumbling(0));
    EXPECT_FALSE(quarn::port_rumbling(7));
}

TEST_F(PadTest, PlayerOnesRumbleSettingAndAPadThatCannotRumble) {
    TestPad first("Rumble off pad");
    TestPad second("Rumble refusing pad");
    ASSERT_TRUE(update_until([&] { return first.port() == 0 && second.port() == 1; }));
    wait_out_greeting();
    neighbours.player1_rumble = false;
    first.outputs->rumbles.clear();
    // The refusing pad still records each request before it returns the error, so the size of its
    // list counts the attempts.
    second.outputs->refuse_rumble = true;
    second.outputs->rumbles.clear();
    quarn::port_set_rumble(0, true);
    quarn::port_set_rumble(1, true);
    for (int interrupt = 0; interrupt < 4; interrupt++)
        quarn::ports_update_rumble();
    EXPECT_FALSE(quarn::port_rumbling(0));
    // Requests with strength 0 are allowed here; only a strength above 0 would mean that the motor
    // ran.
    for (const auto& sent : first.outputs->rumbles)
        EXPECT_EQ(sent.second, 0) << "player 1's motor never starts";
    EXPECT_EQ(second.outputs->rumbles.size(), 1u) << "one refused request, then none";
    // Port state outlives the test. The 30 updates are more than the 27 that a fall from full
    // strength takes, so port 1's motor is down before the next test.
    quarn::port_set_rumble(1, false);
    for (int interrupt = 0; interrupt < 30; interrupt++)
        quarn::ports_update_rumble();
}

TEST_F(PadTest, IdentifyPausesTheSteadyRumble) {
    TestPad pad("Rumble identify pad");
    ASSERT_TRUE(update_until([&] { return pad.port() == 0; }));
    wait_out_greeting();
    quarn::port_set_rumble(0, true);
    // One update gets the steady rumble going first, so that identify has something to interrupt.
    quarn::ports_update_rumble();
    quarn::identify_port(0);
    // Cleared after identify_port, so its own request is gone and a steady one sent by the next
    // update would be the sole entry.
    pad.outputs->rumbles.clear();
    quarn::ports_update_rumble();
    EXPECT_TRUE(pad.outputs->rumbles.empty()) << "the identify rumble runs alone";
    // Waits until the identify rumble has run out; the update after that has to bring the steady
    // one back without another port_set_rumble.
    const uint32_t from = SDL_GetTicks();
    ASSERT_TRUE(update_until([from] { return SDL_GetTicks() - from > 410; }));
    quarn::ports_update_rumble();
    ASSERT_FALSE(pad.outputs->rumbles.empty());
    // Low motor at 0 and high motor above 0 is the pattern of the game's rumble. Identify and the
    // greeting drive both motors equally, so this tells them apart.
    EXPECT_EQ(pad.outputs->rumbles.back().first, 0);
    EXPECT_GT(pad.outputs->rumbles.back().second, 0);
    quarn::port_set_rumble(0, false);
    for (int interrupt = 0; interrupt < 30; interrupt++)
        quarn::ports_update_rumble();
}
