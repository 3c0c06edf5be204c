// Controllers plugged in and out: which port each takes, the greeting, the
// descriptions, identifying and swapping.
#include "pad_fixture.hpp"

#include <map>

using pads_test::PadTest;
using pads_test::TestPad;
using pads_test::update_until;

namespace {

// Red, green and blue by port number, in the form in which record_led stores them.
constexpr std::array<uint8_t, 3> port_colours[4] = {{0, 64, 255}, {255, 24, 24}, {0, 200, 40}, {255, 190, 0}};

// One change to the plugged pads and the ports expected after it. `what` goes into failure
// messages, and a null plug or unplug means that the step does without it.
struct Step {
    const char* what;
    const char* plug;
    const char* unplug;
    // The port of every pad still plugged in, -1 for none.
    std::map<std::string, int> ports;
};

} // namespace

// Returning pads take their last port when it is free, even over a lower
// one; new ones the lowest free port; a fifth waits for a port to free up.
TEST_F(PadTest, HotPlugGivesPortsByTheseRules) {
    // Each row builds on the state left by the ones before it. Ada starts on port 0, leaves, and
    // finds Cy there on her return, so she gets port 2. That becomes her last port, which is why
    // she later goes back to 2 although 0 is free.
    const Step steps[] = {
        {"first pad", "Ada", nullptr, {{"Ada", 0}}},
        {"second pad", "Bo", nullptr, {{"Ada", 0}, {"Bo", 1}}},
        {"port 0 empties", nullptr, "Ada", {{"Bo", 1}}},
        {"a new pad takes the lowest free port", "Cy", nullptr, {{"Bo", 1}, {"Cy", 0}}},
        {"its old port taken, a returning pad takes the lowest free",
         "Ada",
         nullptr,
         {{"Bo", 1}, {"Cy", 0}, {"Ada", 2}}},
        {"unplugged again", nullptr, "Ada", {{"Bo", 1}, {"Cy", 0}}},
        {"port 0 empties too", nullptr, "Cy", {{"Bo", 1}}},
        {"the returning pad takes its port 2 over the free port 0", "Ada", nullptr, {{"Bo", 1}, {"Ada", 2}}},
        {"a new pad", "Di", nullptr, {{"Bo", 1}, {"Ada", 2}, {"Di", 0}}},
        {"the fourth", "Eve", nullptr, {{"Bo", 1}, {"Ada", 2}, {"Di", 0}, {"Eve", 3}}},
        {"the fifth has no port", "Fay", nullptr, {{"Bo", 1}, {"Ada", 2}, {"Di", 0}, {"Eve", 3}, {"Fay", -1}}},
        {"it takes the first port freed", nullptr, "Bo", {{"Ada", 2}, {"Di", 0}, {"Eve", 3}, {"Fay", 1}}},
    };
    // Unplugged pads stay in the map. Plugging one in again reuses the same object with the same
    // name, which makes it a returning pad and not a new one.
    std::map<std::string, std::unique_ptr<TestPad>> pads;
    for (const Step& step : steps) {
        if (step.plug != nullptr) {
            // An empty entry means a name not seen before. Its constructor plugs the pad in, so
            // plug() is called only for returning ones.
            auto& pad = pads[step.plug];
            if (pad)
                pad->plug();
            else
                pad = std::make_unique<TestPad>(std::string("Hot plug ") + step.plug);
        }
        if (step.unplug != nullptr)
            pads[step.unplug]->unplug();
        // Checks just the pads listed in the step; those unplugged are left out of the list.
        const auto settled = [&] {
            for (const auto& [name, port] : step.ports) {
                if (pads[name]->port() != port)
                    return false;
            }
            return true;
        };
        // The fifth pad's missing port shows only once a scan saw it.
        pads_test::run_scans(2);
        ASSERT_TRUE(update_until(settled)) << step.what;
        // The player index set in SDL has to match the port, down to -1 for the pad without one.
        for (const auto& [name, port] : step.ports)
            EXPECT_EQ(pads[name]->player_index(), port) << step.what << ": " << name;
    }
    // Port 0 has a pad here, while 4 and -1 lie outside the range and must read as not connected.
    EXPECT_TRUE(quarn::port_connected(0));
    EXPECT_FALSE(quarn::port_connected(4));
    EXPECT_FALSE(quarn::port_connected(-1));
}

TEST_F(PadTest, APadIsGreetedInItsPortsColour) {
    TestPad pad("Greeted pad");
    ASSERT_TRUE(update_until([&] { return pad.port() == 0; }));
    ASSERT_FALSE(pad.outputs->leds.empty());
    // The last colour set is the one that stays on the pad, so the end of the list is compared.
    // For the rumble it is the first entry, since the greeting is the first thing a new pad feels.
    EXPECT_EQ(pad.outputs->leds.back(), port_colours[0]);
    ASSERT_FALSE(pad.outputs->rumbles.empty());
    EXPECT_EQ(pad.outputs->rumbles.front(), std::make_pair(uint16_t{0x5000}, uint16_t{0x5000}));
}

TEST_F(PadTest, DescriptionsNameEachPortsController) {
    EXPECT_EQ(quarn::port_descriptions(), (std::array<std::string, 4>{"Keyboard", "", "", ""}));
    TestPad dualsense("DualSense test pad", 0x054C, 0x0CE6);
    TestPad plain("Plain pad");
    ASSERT_TRUE(update_until([&] { return dualsense.port() == 0 && plain.port() == 1; }));
    // The descriptions come from the type SDL recognises, not from the pad's name: "DualSense test
    // pad" becomes "DualSense", and "Plain pad" becomes "Virtual pad". Port 0 names the keyboard
    // as well.
    EXPECT_EQ(quarn::port_descriptions(), (std::array<std::string, 4>{"DualSense + Keyboard", "Virtual pad", "", ""}));
}

TEST_F(PadTest, IdentifyFlashesWhiteAndReturnsToThePortColour) {
    TestPad first("Identified pad");
    TestPad second("Other pad");
    ASSERT_TRUE(update_until([&] { return first.port() == 0 && second.port() == 1; }));
    // Removes the greeting's entries, so the lists compared below hold only what identify_port
    // sent. No controller step runs in between, so it has to act within the call.
    first.outputs->leds.clear();
    first.outputs->rumbles.clear();
    quarn::identify_port(0);
    EXPECT_EQ(first.outputs->leds, (std::vector<std::array<uint8_t, 3>>{{255, 255, 255}}));
    EXPECT_EQ(first.outputs->rumbles, (std::vector<std::pair<uint16_t, uint16_t>>{{0x9000, 0x9000}}));
    // The second pad's list was not cleared and may still hold its own greeting, hence one entry
    // is allowed.
    EXPECT_TRUE(second.outputs->rumbles.size() <= 1) << "only the port's own pads";
    const uint32_t identified = SDL_GetTicks();
    // Going back from white to the port's colour is the work of the controller step, so the test
    // keeps it running and then checks that white lasted at least 600 ms.
    ASSERT_TRUE(update_until([&] { return first.outputs->leds.back() == port_colours[0]; }));
    EXPECT_GE(SDL_GetTicks() - identified, 600u);
}

TEST_F(PadTest, SwappingPortsMovesTheirPads) {
    TestPad first("Swapped first");
    TestPad second("Swapped second");
    ASSERT_TRUE(update_until([&] { return first.port() == 0 && second.port() == 1; }));
    // A port with itself, one below the range and one above it. None of these calls may move a
    // pad.
    for (const auto& [a, b] : {std::pair{0, 0}, {-1, 1}, {1, 4}})
        quarn::swap_ports(a, b);
    EXPECT_EQ(first.port(), 0) << "a port with itself or outside 0 to 3 changes nothing";
    EXPECT_EQ(second.port(), 1);
    // SDL passes a rumble on only when it differs from the one running.
    const uint32_t from = SDL_GetTicks();
    ASSERT_TRUE(update_until([from] { return SDL_GetTicks() - from > 260; }));
    first.outputs->rumbles.clear();
    // The swap takes effect within the call: ports, player indices and colours are checked without
    // another controller step.
    quarn::swap_ports(0, 1);
    EXPECT_EQ(first.port(), 1);
    EXPECT_EQ(second.port(), 0);
    EXPECT_EQ(first.player_index(), 1);
    EXPECT_EQ(first.outputs->leds.back(), port_colours[1]);
    EXPECT_EQ(second.outputs->leds.back(), port_colours[0]);
    // The moved pad is greeted again for its new port, with exactly one rumble.
    EXPECT_EQ(first.outputs->rumbles, (std::vector<std::pair<uint16_t, uint16_t>>{{0x5000, 0x5000}}));
    // The swap is remembered: replugged, the first pad goes back to port 1.
    first.unplug();
    // Port 1 has to be seen empty before the pad returns, so that this is a real replug.
    ASSERT_TRUE(update_until([&] { return !quarn::port_connected(1); }));
    first.plug();
    EXPECT_TRUE(update_until([&] { return first.port() == 1; }));
}
