/*
 * Pins down the exact texts for mod deprecation states and load errors, then runs the mod system's
 * start-up on a throwaway data folder. The text tests are plain calls that keep no state. The
 * start-up test works on process-wide state: the folder has to be registered as the config path
 * before initialize_mods and scan_mods, because the checked paths are all derived from it.
 */
#include <dideve/game_registry.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include "mods/runtime_mod_context.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using dideve::mods::DeprecationStatus;

TEST(ModRuntime, DeprecationMessages) {
    EXPECT_EQ(dideve::mods::deprecation_status_to_message(DeprecationStatus::IntegratedIntoGame),
              "This mod has already been integrated into the game");
    EXPECT_EQ(dideve::mods::deprecation_status_to_message(DeprecationStatus::KnownIssuesWithVersion),
              "This version of the mod is known to cause issues. Please update it");
    EXPECT_EQ(dideve::mods::deprecation_status_to_message(DeprecationStatus::KnownIssues),
              "This mod is known to cause issues. Please uninstall it");
    EXPECT_EQ(dideve::mods::deprecation_status_to_message(DeprecationStatus::NotDeprecated), "Reason is unknown");
    // 9 stands for a number outside the handled states; it shares its text with NotDeprecated, so
    // an unexpected value still gives a printable message.
    EXPECT_EQ(dideve::mods::deprecation_status_to_message(static_cast<DeprecationStatus>(9)), "Reason is unknown");
}

TEST(ModRuntime, ErrorTextsOutsideTheTables) {
    EXPECT_EQ(dideve::mods::error_to_string(dideve::mods::ModLoadError::InvalidRomPatch), "Invalid ROM patch");
    // The fallback carries the raw number, and its form differs by enum: a colon before 21 here,
    // none before 8 or 24 in the other two overloads.
    EXPECT_EQ(dideve::mods::error_to_string(static_cast<dideve::mods::ModOpenError>(21)),
              "Unknown mod opening error: 21");
    EXPECT_EQ(dideve::mods::error_to_string(static_cast<dideve::mods::ModLoadError>(8)), "Unknown mod loading error 8");
    EXPECT_EQ(dideve::mods::error_to_string(dideve::mods::ModOpenError::DuplicateEnumStrings),
              "Duplicate enum strings found in mod.json (enum strings are case insensitive)");
}

TEST(ModRuntime, CodeLoadErrorTexts) {
    using dideve::mods::CodeModLoadError;
    EXPECT_EQ(dideve::mods::error_to_string(CodeModLoadError::Good), "Good");
    EXPECT_EQ(dideve::mods::error_to_string(CodeModLoadError::DideveileFailed), "Failed to dideveile mod");
    EXPECT_EQ(dideve::mods::error_to_string(CodeModLoadError::BasePatchConflict),
              "Attempted to replace a function that's been patched by the base dideve");
    EXPECT_EQ(dideve::mods::error_to_string(CodeModLoadError::ApiVersionMissing),
              "Mod DLL does not specify an API version");
    EXPECT_EQ(dideve::mods::error_to_string(CodeModLoadError::ApiVersionUnsupported),
              "Mod DLL has an unsupported API version");
    EXPECT_EQ(dideve::mods::error_to_string(static_cast<CodeModLoadError>(24)), "Unknown code mod loading error 24");
}

TEST(ModRuntime, StartUpPreparesFoldersAndRegisteredGames) {
    // The process id keeps parallel test runs apart. Ids are reused, so whatever an earlier run
    // left under the same name is removed first.
    const fs::path dir = fs::temp_directory_path() / ("velmor-mods-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    dideve::register_config_path(dir);
    dideve::mods::initialize_mods();
    dideve::mods::scan_mods();
    EXPECT_TRUE(fs::is_directory(dir / "mods"));
    EXPECT_TRUE(fs::is_directory(dir / "mod_config"));
    EXPECT_EQ(dideve::mods::get_mods_directory(), dir / "mods");
    EXPECT_EQ(dideve::mods::mod_context.get_mods_config_path(), dir / "mods.json");
    EXPECT_EQ(dideve::mods::mod_context.get_mod_config_directory(), dir / "mod_config");

    dideve::GameEntry entry;
    entry.display_name = "Modded";
    entry.game_id = "mods.test.game";
    entry.mod_game_id = "quarn2026";
    dideve::register_game(entry);
    // The mod context is asked for the entry's mod_game_id, not its game_id; the two differ here
    // so that mixing them up would show.
    EXPECT_TRUE(dideve::mods::mod_context.is_game_registered("quarn2026"));
    fs::remove_all(dir);
}
