// The routes in the game's frame: a human offense at the line holding Turbo
// on a controller sees them fade in over six frames, and they go at the
// snap; a list that would not fit is never written.
#include "game_fakes.hpp"
#include "pads/pad_fixture.hpp"
#include "play_ram.hpp"

#include <input/port_input.hpp>
#include <input/receiver_targets.hpp>
#include <presentation/play_art.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pads_test::TestPad;
using presentation_test::play_select_up;
using presentation_test::PlayRam;

constexpr uint32_t buffer = dideve::memory::console_base + 0x380100;
constexpr uint32_t list_variable = dideve::memory::console_base + 0x390000;
constexpr uint32_t camera = dideve::memory::console_base + 0x391000;
using main_segment::play_state;
// The controller word of side 0's fourth player.
constexpr uint32_t steering_of_side_0 = main_segment::player_records + 3 * main_segment::player_record_size + 0xB20;
using boot::port_players;
constexpr uint32_t turbo = 0x2000;

// A match at the line: the fourteen player records set up, the match's
// screen routine, side 0 on offense steered from port 0, side 1 the CPU's.
struct MatchRam : PlayRam {
    MatchRam() {
        for (uint32_t k = 0; k < 14; ++k) {
            write_word(main_segment::player_records + main_segment::player::index + 0xB98 * k, k);
            write_word(playart::player_record(0, 0) + 0xB98 * k + 0xB20, 0xFFFFFFFF);
        }
        write_word(boot::camera_function, main_segment::match_clip);
        write_word(play_state, 1);
        write_word(main_segment::offense_team, 0);
        write_word(steering_of_side_0, 0);
        for (uint32_t k = 0; k < 4; ++k)
            write_word(port_players + 4 * k, k == 0 ? 0 : 0xFFFFFFFF);
        for (uint32_t i = 0; i < 6; ++i)
            put_float(camera + 4 * i, 100.0f + static_cast<float>(i));
        quarn_play_art_list(buffer);
    }

    // One frame's second camera load with the game writing from `offset`
    // into its buffer; the bytes the routes added.
    uint32_t frame(uint32_t offset = 0x200) {
        write_word(list_variable, buffer + offset);
        quarn_play_art_camera(rdram(), list_variable, camera, 1);
        return read_word(list_variable) - (buffer + offset);
    }
};

// The game reads the port, as it does every frame.
void read_port(int port) {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    quarn::port_input(port, &buttons, &x, &y);
    quarn::receiver_targets_filter(port, &buttons, &x, &y);
}

void hold_turbo(TestPad& pad, bool down) {
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, down ? 32767 : 0);
    read_port(0);
    ASSERT_EQ(quarn::turbo_held(0), down);
}

class PlayArtCamera : public pads_test::PadTest {
protected:
    PlayArtCamera() {
        for (const char* live : {"auto", "turbo 1", "alpha 208", "ztest 1", "h2h 0", "width 3.5", "lift 0.8"})
            quarn::play_art_live(live);
        EXPECT_TRUE(pads_test::update_until([&] { return pad.port() == 0; }));
    }

    void TearDown() override {
        pad.unplug();
        PadTest::TearDown();
    }

    // The snap clears what an earlier test left, then the camera settles
    // for eight frames while nothing is held.
    void settle() {
        hold_turbo(pad, false);
        ram.write_word(play_state, 2);
        ram.frame();
        ram.write_word(play_state, 1);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ram.frame(), 0u);
    }

    TestPad pad{"Routes PS4", 0x054C, 0x09CC};
    MatchRam ram;
};

TEST_F(PlayArtCamera, HoldingTurboFadesTheRoutesInAndTheSnapClearsThem) {
    testing::internal::CaptureStderr();
    settle();
    hold_turbo(pad, true);
    // Alpha 208 over six frames, rounded: 34.67, 69.33, 104, 138.67, ...
    const uint32_t fade[] = {35, 69, 104, 139, 173, 208, 208};
    for (const uint32_t expected : fade) {
        SCOPED_TRACE(expected);
        const uint32_t bytes = ram.frame();
        ASSERT_GT(bytes, 0u);
        const uint32_t at = buffer + 0x200;
        EXPECT_EQ(ram.read_word(at), 0xDE010000u);
        // The leftmost receiver's first vertex: green on a PlayStation pad.
        EXPECT_EQ(ram.read_word(at + 72 + 12), 0x3FE6A000u | expected);
    }
    play_select_up = true;
    EXPECT_EQ(ram.frame(), 0u) << "the play-select screen is up";
    play_select_up = false;
    EXPECT_EQ(ram.read_word(buffer + 0x200 + 72 + 12) & 0xFF, 208u) << "the fade went on";
    ram.write_word(play_state, 2);
    EXPECT_EQ(ram.frame(), 0u) << "the snap";
    ram.write_word(play_state, 1);
    hold_turbo(pad, false);
    EXPECT_EQ(ram.frame(), 0u);
    hold_turbo(pad, true);
    ram.frame();
    EXPECT_EQ(ram.read_word(buffer + 0x200 + 72 + 12) & 0xFF, 35u) << "a new fade";
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[playart] play custom side 0 first: routes 1/1/0 legs, 4 prims, "), std::string::npos) << log;
    EXPECT_NE(log.find("[playart] gone (phase 2)\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("hidden: Turbo let go"), std::string::npos) << "the snap came first: " << log;
}

TEST_F(PlayArtCamera, AListThatWouldNotFitIsNeverWritten) {
    settle();
    hold_turbo(pad, true);
    ram.write_word(buffer + 8000, 0x12345678);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ram.frame(8000), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(": no room in the frame's list (at +8000)\n"), std::string::npos) << log;
    EXPECT_EQ(ram.read_word(buffer + 8000), 0x12345678u);
    EXPECT_GT(ram.frame(0x200), 0u) << "room further up the buffer";
}

TEST_F(PlayArtCamera, TheOffenseMustBeHumanAndAloneUnlessAskedOtherwise) {
    settle();
    hold_turbo(pad, true);
    ram.write_word(playart::player_record(1, 2) + 0xB20, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ram.frame(), 0u);
    quarn::play_art_live("h2h 1");
    EXPECT_GT(ram.frame(), 0u);
    ram.write_word(main_segment::offense_team, 1);
    ram.write_word(playart::player_record(0, 0) + 0xB20, 0xFFFFFFFF);
    EXPECT_EQ(ram.frame(), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[playart] none: a human on defense too (PLAYART h2h 1 to show it)\n"), std::string::npos);
}

TEST(PlayArtLive, ValuesOutOfTheirRangeChangeNothing) {
    const std::string usage = "[playart] PLAYART off|first|full|auto, or width|lift|alpha|ztest|h2h <n>\n";
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"width", false},     {"width x", false},  {"width nan", false}, {"width 1e30", false},
                          {"alpha 300", false}, {"alpha -1", false}, {"slant 3", false},   {"", false},
                          {"lift inf", false},  {"alpha 255", true}, {"width 6", true},    {"full", true},
                          {"auto", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStderr();
        quarn::play_art_live(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log == usage, !c.accepted) << log;
    }
    testing::internal::CaptureStderr();
    quarn::play_art_live("alpha 208.9");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("alpha 208, "), std::string::npos);
    quarn::play_art_live("width 3.5");
}

} // namespace
