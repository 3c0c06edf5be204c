// A save state taken while the play's result waits for the announcements'
// process to end, put back passes later: from there on every pass sees the
// console RAM of a run that was never interrupted, and the text follows
// once the process has ended.
#include "main_console.hpp"
#include "presentation_data.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/result_names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t blocks = 0x806EB000;
// The awaited process: the hit's delayed cue, which sleeps 50 ticks.
constexpr uint32_t delayed_cue_entry = 0x803234BC;
constexpr uint32_t process_create = 0x802740D4;

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

const main_test::Scenario waiting_result{
    [](main_test::MainConsole& console) {
        match_test::plant_presentation_words(console);
        // The result put up after the announcements' process started: the
        // dispatcher runs the newest process first.
        console.ram().write_words(blocks, std::vector<uint32_t>{process_create, screen_test::test_process_name,
                                                                awaited_id, delayed_cue_entry, 0, 0});
        console.ram().write_words(blocks + 0x20, std::vector<uint32_t>{0x80307A78, 1, 0, 0, 0, 0});
    },
    {{0, blocks + 0x20}, {0, blocks}},
    no_input,
    nullptr,
    {camera_subject, player_at(match_test::presentation_holder)},
};

TEST(PlayPresentationResume, TheResultResumesWhileItWaitsForTheAnnouncements) {
    main_test::expect_resumed_run(waiting_result, 20, 23, 70, {ovl_a::section()});
}

} // namespace
