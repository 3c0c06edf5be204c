#include <quarn/dev_neighbours.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/product.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/assign_players_modal.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/config_page_controls.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/sound_tab.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <divederirid/renderer.hpp>
#include <setup/firstrun_ui.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// After the settings' loading step, the UI's start builds the prompt,
// the assign-players modal and the settings modal with its Graphics, Sound
// and Controls tabs: the program's development prompt and its settings
// requests reach them; before, there is nowhere to show a prompt. A
// Settings row's request closes the settings and opens its guided screen.
TEST(UiPromptStart, PromptAndSettingsAfterTheFirstFrame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-ui-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    dideve::register_config_path(folder);
    const quarn::DevNeighbours& neighbours = quarn::program_neighbours();
    neighbours.open_choice_prompt("Quit?", "Leave the game now", "Yes", "No");
    EXPECT_FALSE(dideveui::is_prompt_open());

    quarn::init_config();
    EXPECT_EQ(dideveui::config::sound::get_main_volume(), 100.0);
    EXPECT_EQ(divederirid::renderer::get_graphics_config().ar_option, divederirid::renderer::AspectRatio::Expand)
        << "the first start's graphics settings reach the runtime";
    dideveui::programconfig::set_program_name(quarn::program_name);
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
    dideveui::init_hook(nullptr, nullptr);
    EXPECT_NE(dideveui::assign_players_modal_instance, nullptr);

    dideveui::config::set_tab("controls");
    dideveui::config::open();
    dideveui::ContextId settings = dideveui::config::get_config_context_id();
    settings.open();
    settings.process_updates();
    settings.close();
    EXPECT_NE(dideveui::controls_page, nullptr);
    EXPECT_TRUE(dideveui::config::close());
    EXPECT_TRUE(std::filesystem::exists(folder / "controls.json")) << "the Controls tab is written when left";

    dideveui::config::set_tab("sound");
    dideveui::config::open();
    EXPECT_TRUE(dideveui::config::get_config_modal()->is_open());
    dideveui::config::set_tab("players");
    EXPECT_TRUE(dideveui::config::close());
    EXPECT_TRUE(std::filesystem::exists(folder / "sound.json")) << "the Sound tab is written when left";
    neighbours.open_choice_prompt("Quit?", "Leave the game now", "Yes", "No");
    EXPECT_TRUE(dideveui::is_prompt_open());
    dideveui::close_prompt();
    EXPECT_FALSE(dideveui::is_prompt_open());

    // The row's screen takes the Settings' place at the next tick, when it
    // shows.
    dideveui::config::open();
    quarn::firstrun_settings_row(8);
    testing::internal::CaptureStderr();
    quarn::builder_update();
    EXPECT_TRUE(dideveui::config::get_config_modal()->is_open());
    quarn::builder_update();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[reset] asked: Reset Data?"), std::string::npos);
    EXPECT_TRUE(quarn::firstrun_ui::shown());
    EXPECT_FALSE(dideveui::config::get_config_modal()->is_open());
    quarn::firstrun_ui::hide();
    std::filesystem::remove_all(folder);
}

} // namespace
