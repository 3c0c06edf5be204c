// Save states taken while the play process waits: in its set-up, in a
// pre-snap round's settling and its ticks, during the live play and in the
// end-of-play wait. The processes are put back a few passes later and
// resume through their recorded sites; from there on every pass sees the
// console RAM of a run that was never interrupted, and the plays come out
// the same.
#include "match_fakes.hpp"
#include "match_run.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace match_test;
using namespace ovl_a;

constexpr uint32_t process_sleep_site = 1698;
constexpr uint32_t passes = 160;
constexpr uint32_t restore_later = 3;

const std::vector<ScriptedPlay> plays = {
    {column_carrier_down, 35, 0, 2},
    {column_carrier_down, 40, 0, 2},
};

// The first pass after `from` at which the play process waits at `site`
// and every process is parked.
std::optional<uint32_t> first_wait(const MatchRun& run, uint32_t site, uint32_t from) {
    for (uint32_t pass = from; pass < run.play_sites.size(); ++pass) {
        const std::vector<uint32_t>& chain = run.play_sites[pass];
        if (run.all_parked[pass] && std::find(chain.begin(), chain.end(), site) != chain.end())
            return pass;
    }
    return std::nullopt;
}

TEST(PlayResume, EveryWaitOfThePlayProcessResumesToTheSamePlays) {
    const MatchRun reference = run_match(plays, passes);
    ASSERT_EQ(reference.run.frames.size(), passes + 1);
    ASSERT_EQ(reference.states.size(), plays.size() + 1) << "both plays ran and the next was set up";
    struct Wait {
        const char* name;
        uint32_t site;
        uint32_t from; // a later occurrence: the second play's
    };
    const Wait waits[] = {
        {"the set-up's wait", resumable::site_number_of(ovl_a_func_802FEF08, "set_up_wait"), 0},
        {"a pre-snap round settling", resumable::site_number_of(ovl_a_func_802FEF08, "presnap_settle"), 0},
        {"a pre-snap tick", resumable::site_number_of(ovl_a_func_802FEF08, "presnap_tick"), 0},
        {"the live play", resumable::site_number_of(ovl_a_func_802FEF08, "live_tick"), 0},
        {"the end-of-play wait", resumable::site_number_of(ovl_a_func_802FEF08, "presentation_wait"), 0},
        {"the second play's pre-snap tick", resumable::site_number_of(ovl_a_func_802FEF08, "presnap_tick"), 40},
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.name);
        const std::optional<uint32_t> at = first_wait(reference, wait.site, wait.from);
        ASSERT_TRUE(at.has_value()) << "the play process waits there";
        const uint32_t snapshot_at = *at;
        const uint32_t restore_at = snapshot_at + restore_later;
        reset_fakes();
        const MatchRun resumed = run_match(plays, passes + restore_at - snapshot_at, snapshot_at, restore_at);
        ASSERT_FALSE(resumed.run.saved_processes.empty());
        for (const resumable::ThreadImage& image : resumed.run.saved_processes) {
            ASSERT_GE(image.depth, 2u);
            EXPECT_EQ(image.entries[image.depth - 1].site, process_sleep_site) << "parked in process_sleep";
        }
        main_test::expect_resumed_passes(reference.run, resumed.run, passes);
    }
}

} // namespace
