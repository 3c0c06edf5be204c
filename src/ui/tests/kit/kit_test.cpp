// The kit's image sources: the backdrops in the size for the device, every
// other name as it stands.
#include <ui/kit.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(KitPictures, SourcesOfTheSizedBackdropsAndOtherNames) {
    struct Case {
        bool lean;
        const char* name;
        const char* source;
    };
    const Case cases[] = {
        {false, "bg_title", "?/quarn/ui/bg_title_m"},
        {true, "bg_title", "?/quarn/ui/bg_title_s"},
        {true, "bg_overlay_swoosh", "?/quarn/ui/bg_overlay_swoosh_s"},
        {false, "bg_title_m", "?/quarn/ui/bg_title_m"},
        {true, "panel_frame.tl", "?/quarn/ui/panel_frame.tl"},
    };
    for (const Case& c : cases) {
        if (c.lean)
            ::setenv("QUARN_LEAN", "1", 1);
        EXPECT_EQ(quarn::ui::src(c.name), c.source) << c.name << " lean " << c.lean;
        ::unsetenv("QUARN_LEAN");
    }
}

} // namespace
