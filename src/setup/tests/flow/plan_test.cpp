/*
 * Checks which steps the flow plans and in which order, first for a start that still has its
 * questions to ask, then for one where the target decides. The plans come straight from plan_for,
 * with no screen pressed.
 */
#include "flow_fixture.hpp"

#include "firstrun_flow.hpp"

namespace flow_test {
namespace {

namespace fr = quarn::firstrun;
using Steps = std::vector<int32_t>;

using Plan = Flow;

// A first start with no stored ROM, no season pack and Cloud Sync offered.
TEST_F(Plan, AFirstStartAsksEverythingOnBothBuilds) {
    recorded().cloud_available = true;
    quarn::firstrun_start("test", -1);
    // The plans differ in one step: the desktop build asks where first.
    EXPECT_EQ(fr::plan_for(fr::Build::phone), (Steps{fr::rom, fr::season, fr::setup, fr::updates, fr::cloud}));
    EXPECT_EQ(fr::plan_for(fr::Build::desktop),
              (Steps{fr::where, fr::rom, fr::season, fr::setup, fr::updates, fr::cloud}));
}

TEST_F(Plan, EachTargetEndsWithItsOwnSteps) {
    // A valid ROM and the flags remove the steps already answered, and a new record offers no
    // Cloud Sync, so where and the target's own tail remain.
    recorded().rom_valid = true;
    set_general_flag("welcomed", true);
    set_general_flag("setup_season_asked", true);
    set_general_flag("setup_updates_asked", true);
    struct Case {
        int32_t target;
        int32_t device_kind;
        Steps tail;
    };
    const std::vector<Case> cases = {
        {fr::computer, 0, {fr::setup}},
        {fr::phone, fr::android_file, {fr::setup, fr::device, fr::android, fr::install_steps}},
        {fr::phone, fr::iphone_file, {fr::setup, fr::device, fr::iphone, fr::install_steps}},
        {fr::playstation, 0, {fr::setup, fr::ps5, fr::sent}},
        {fr::cartridge, 0, {fr::setup, fr::export_rom, fr::export_done}},
    };
    // The reset keeps one case's device kind out of the next.
    for (const Case& c : cases) {
        fr::reset_state();
        fr::state().target = c.target;
        fr::state().device_kind = c.device_kind;
        Steps tail = c.tail;
        tail.insert(tail.begin(), fr::where);
        EXPECT_EQ(fr::plan_for(fr::Build::desktop), tail) << c.target;
    }
}

} // namespace
} // namespace flow_test
