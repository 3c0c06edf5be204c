#include "../rom_files.hpp"
#include "../test_rom.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>

#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The launcher's counters live for the whole run, so one test walks the
// frames in order: a restart asked for before the game runs does nothing,
// the development party starts on the 31st update and the autostart on
// the 30th finds the game already running.
TEST(Launcher, DevelopmentPartyStartsOnThe31stUpdate) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-launcher-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    dideve::register_config_path(folder);
    dideve::register_game(quarn::supported_games().front());
    quarn_test::write_bytes(folder / "game.z64", quarn_test::make_test_rom());
    ASSERT_EQ(dideve::select_rom(folder / "game.z64", quarn::game_id), dideve::RomValidationError::Good);
    dideve::check_all_stored_roms();

    divederirid::set_game_status(divederirid::GameStatus::None);
    quarn::request_restart();
    EXPECT_FALSE(quarn::restart_requested());
    EXPECT_FALSE(divederirid::exited());

    ::setenv("QUARN_DEV_PARTY", "1", 1);
    dideveui::programconfig::set_program_name(quarn::program_name);
    dideveui::ContextId context = dideveui::create_context();
    context.open();
    auto* menu = context.create_element<dideveui::LauncherMenu>(context.get_root_element(), context);
    quarn::on_launcher_init(menu);
    context.close();
    dideveui::GameOptionsMenu* options = menu->get_game_options_menu();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->get_start_option(), nullptr) << "setup is not finished: the launcher has its rows";
    EXPECT_EQ(options->get_start_option()->get_title(), "Play") << "a valid ROM is stored";
    for (int update = 1; update <= 30; update++) {
        quarn::on_launcher_update(menu);
    }
    EXPECT_FALSE(divederirid::is_game_started());

    testing::internal::CaptureStderr();
    quarn::on_launcher_update(menu);
    // With the settings built the party's settings act too (the phone
    // server's lines come first).
    EXPECT_TRUE(testing::internal::GetCapturedStderr().ends_with("[party] Quarn Party started\n"));
    EXPECT_TRUE(divederirid::is_game_started());
    divederirid::set_game_status(divederirid::GameStatus::None);
    ::unsetenv("QUARN_DEV_PARTY");
    fs::remove_all(folder);
}

} // namespace
