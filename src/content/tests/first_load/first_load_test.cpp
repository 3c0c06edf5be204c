// The store is built once per run, by the first front-end overlay load, and
// from then on only written again: this program holds the one test that
// sees the run begin.
#include "../overlay/neighbours.hpp"
#include "../overlay/overlay_console.hpp"
#include "team_rom.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>

#include <dideve/rom.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quarn::teamdata;

TEST(FirstLoad, TheFirstFrontEndLoadBuildsTheStoreOnce) {
    dideve::set_rom_contents(content_test::team_rom());
    velmor_test::ConsoleRam ram;
    EXPECT_TRUE(store()->teams.empty());
    EXPECT_TRUE(quarn::team_franchises().empty());
    // Neither this hook nor the transfer after it may start the build. The team ROM is already in
    // place, so an empty store here shows that the build waits for the front-end overlay.
    quarn_e32_team_select(ram.rdram(), nullptr);
    content_test::transfer(ram, 0x93EC0, content_test::overlay_region, 0xDE350 - 0x93EC0);
    EXPECT_TRUE(store()->teams.empty()) << "nothing before the front-end overlay";
    EXPECT_EQ(ram.read_word(main_segment::home_uniforms), 0u);

    testing::internal::CaptureStderr();
    content_test::load_front_end(ram);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[e32] store: the original 31 teams\n");
    // The expected store is loaded straight from the same image, without any overlay, so the
    // comparison covers what the overlay load built and not the way it was reached.
    Store expected;
    original::load(expected, content_test::team_rom(), {});
    EXPECT_EQ(store()->teams, expected.teams);
    EXPECT_EQ(store()->packed, expected.teams);
    EXPECT_EQ(store()->clash, expected.clash);
    EXPECT_EQ(quarn::team_franchises(), std::vector<std::string>(31));

    // A blank image takes the team ROM's place before the second load. The 31 teams couldn't be
    // read from its zeros, so unchanged teams and an empty log show that the store wasn't built
    // again.
    dideve::set_rom_contents(std::vector<uint8_t>(0x130000, 0));
    testing::internal::CaptureStderr();
    content_test::load_front_end(ram);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store()->teams, expected.teams) << "a later load writes the same store";
    EXPECT_EQ(ram.read_word(main_segment::team_records + 0x58), main_segment::team_rosters)
        << "the record points at the moved player table";
}

} // namespace
