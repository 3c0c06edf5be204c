// The Settings come back after a screen that took their place: the
// General tab's crash-report preview, whose Back brings them again in the
// launcher's place.
#include "launcher_start_fixture.hpp"

#include <quarn/firstrun_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_state.hpp>
#include <setup/firstrun.hpp>
#include <setup/firstrun_ui.hpp>

#include <SDL.h>

#include <functional>

namespace {

using dideveui_test::press_key;
using launcher_start::LauncherStart;

// The launcher must not be left shown under the Settings, where its player
// chips and footer would show through their hint bar.
TEST_F(LauncherStart, BackFromTheCrashReportPreviewBringsTheSettingsWithoutTheLauncher) {
    quarn::install_firstrun_services();
    const auto shown = [](dideveui::ContextId context) { return dideveui::is_context_shown(context); };
    const auto ticks_until = [](const std::function<bool()>& done) {
        return launcher_start::ui_frames_until([&] {
            quarn::builder_update();
            return done();
        });
    };
    const dideveui::ContextId launcher = dideveui::get_launcher_context_id();
    const dideveui::ContextId settings = dideveui::config::get_config_context_id();
    press_key(SDLK_DOWN);
    press_key(SDLK_DOWN);
    press_key(SDLK_RETURN);
    ASSERT_TRUE(shown(settings));
    ASSERT_FALSE(shown(launcher));
    // The preview row's View button asks for it as the tab's request.
    quarn::firstrun_settings_row(3);
    ASSERT_TRUE(ticks_until([] { return quarn::firstrun_ui::shown(); })) << "the preview shows";
    EXPECT_FALSE(shown(settings)) << "in the Settings' place";

    // The UI draws between the flow's ticks, as in the program: a frame
    // with nothing shown brings the launcher back.
    press_key(SDLK_ESCAPE);
    dideveui_test::ui_frame();
    ASSERT_TRUE(ticks_until([&] { return shown(settings); })) << "Back brings the Settings again";
    EXPECT_FALSE(quarn::firstrun_ui::shown());
    EXPECT_FALSE(shown(launcher)) << "and the launcher stays hidden under them";

    ASSERT_TRUE(dideveui::config::close());
    EXPECT_TRUE(ticks_until([&] { return shown(launcher); })) << "closing the Settings shows the launcher";
}

} // namespace
