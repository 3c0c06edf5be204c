// The load pipeline against the test game: which mods take part, the one
// ROM patch and its conflicts, dependency checks with their texts, the
// runtime version, dependency answers for mods, and a failed load that
// leaves nothing loaded.
#include "mod_test_files.hpp"
#include "mod_test_game.hpp"

#include <dideve/version.hpp>

#include <velmor_test/bps_encoder.hpp>

namespace {

using dideve::mods::DependencyStatus;
using dideve::mods::ModContext;
using dideve::mods::ModLoadError;
using dideve::mods::ModLoadErrorDetails;
using mod_test::DataFolder;
using mod_test::manifest_json;
namespace fs = std::filesystem;

// Unlike a context with a mods list, this one has no list path unless a test sets it, so the mods
// that are enabled by default take part.
class LoadPipeline : public testing::Test {
protected:
    // The order matters: the test game is registered first and so has index 0, which a test
    // compares with the active game.
    LoadPipeline() {
        context.register_game(mod_test::game_id);
        context.register_game("other_game");
    }

    void scan_and_read_list() {
        testing::internal::CaptureStdout();
        context.scan_mod_folder(data.mods());
        testing::internal::GetCapturedStdout();
        context.load_mods_config();
    }

    // Loads with the test game's own entry and keeps the console output, from which a test can
    // tell which mods were loaded. The errors are returned unchecked, because many tests expect
    // some.
    std::vector<ModLoadErrorDetails> load(const std::string& game_mode = "") {
        testing::internal::CaptureStdout();
        auto errors = game.load_mods(context, ram_used, game_mode);
        printed = testing::internal::GetCapturedStdout();
        return errors;
    }

    // A patch that changes one byte of the test ROM.
    std::vector<uint8_t> rom_patch(uint8_t value) const {
        // The patch is encoded against the untouched ROM, so it applies only while the loaded ROM
        // has those same contents.
        std::vector<uint8_t> target = game.rom();
        target[0x40] = value;
        return velmor_test::encode_bps(game.rom(), target);
    }

    DataFolder data;
    mod_test::TestGame game;
    ModContext context;
    // Starts at a value no test expects, so a zero after a load shows that the load wrote it.
    uint32_t ram_used = 99;
    std::string printed;
};

TEST_F(LoadPipeline, OnlyEnabledModsOfTheGameAndTheChosenGameModeTakePart) {
    data.add_folder_mod("plain", manifest_json("plain"));
    data.add_folder_mod("disabled", manifest_json("disabled", R"("enabled_by_default": false)"));
    data.add_folder_mod("elsewhere", manifest_json("elsewhere", "", "other_game"));
    data.add_folder_mod("mode_a", manifest_json("mode_a", R"("custom_gamemode": true)"));
    data.add_folder_mod("mode_b", manifest_json("mode_b", R"("custom_gamemode": true)"));
    scan_and_read_list();

    // Both modes are enabled, but only the chosen one is loaded; ordinary mods such as "plain"
    // load with any mode.
    EXPECT_TRUE(load("mode_b").empty());
    EXPECT_EQ(ram_used, 0u) << "no code";
    EXPECT_NE(printed.find("Loading mod plain\n"), std::string::npos);
    EXPECT_NE(printed.find("Loading mod mode_b\n"), std::string::npos);
    for (const char* skipped : {"disabled", "elsewhere", "mode_a"}) {
        EXPECT_EQ(printed.find(std::string("Loading mod ") + skipped), std::string::npos) << skipped;
    }
    EXPECT_EQ(context.get_active_game(), std::optional<std::size_t>(0));
    // Without code mods the event table holds just the runtime's own events, and no function is
    // hooked.
    EXPECT_EQ(context.get_num_events(), dideve::overlays::num_base_events());
    EXPECT_TRUE(context.get_hook_slots().empty());
}

TEST_F(LoadPipeline, AnUnregisteredGameLoadsNothing) {
    data.add_folder_mod("plain", manifest_json("plain"));
    scan_and_read_list();
    dideve::GameEntry entry = game.entry();
    // Only the id is changed in a copy of the entry, and load_mods is called directly because the
    // helper would use the game's own entry.
    entry.mod_game_id = "unknown_game";
    uint32_t used = 5;
    const auto errors = context.load_mods(entry, "", game.rdram(), 0x81000000, used);
    ASSERT_EQ(errors.size(), 1u);
    // No single mod is at fault, so the error carries the game's id in the field for the mod.
    EXPECT_EQ(errors[0].mod_id, "unknown_game");
    EXPECT_EQ(errors[0].error, ModLoadError::InvalidGame);
    EXPECT_EQ(errors[0].error_param, "");
    // The amount of RAM is set to zero even when the load is refused before any mod.
    EXPECT_EQ(used, 0u);
    EXPECT_FALSE(context.get_active_game());
}

TEST_F(LoadPipeline, TheFirstRomPatchAppliesAndLaterOnesConflict) {
    data.add_folder_mod("patcher", manifest_json("patcher"), {{"patch.bps", rom_patch(0xAB)}});
    scan_and_read_list();
    ASSERT_TRUE(load().empty());
    EXPECT_EQ(dideve::get_rom()[0x40], 0xAB);

    context.unload_mods();
    // The first load left 0xAB in the ROM. It is put back so that the second load starts from the
    // contents both patches were made for, and so that the last ROM check means something.
    dideve::set_rom_contents(std::vector<uint8_t>(game.rom()));
    data.add_folder_mod("second", manifest_json("second"), {{"patch.bps", rom_patch(0xCD)}});
    scan_and_read_list();
    const auto errors = load();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].error, ModLoadError::RomPatchConflict);
    // Which folder is opened first is not fixed, so the test asks. The mod opened later gets the
    // error, and the text names the earlier one by its display name.
    const bool patcher_first = context.get_mod_id(0) == "patcher";
    EXPECT_EQ(errors[0].mod_id, patcher_first ? "second" : "patcher");
    EXPECT_EQ(errors[0].error_param, patcher_first ? "conflicts with Mod patcher" : "conflicts with Mod second");
    // The conflict is found before patching, so even the first mod's patch has no effect.
    EXPECT_EQ(dideve::get_rom()[0x40], game.rom()[0x40]) << "no patch is applied";
    EXPECT_FALSE(context.get_active_game());
}

// A patch that does not apply leaves the ROM as it was and no mod loaded:
// nothing may answer as if it were.
TEST_F(LoadPipeline, AnInvalidRomPatchUndoesTheLoad) {
    data.add_folder_mod("helper", manifest_json("helper"));
    // The patch has the right four-byte signature but ends right after it. The dependency on
    // "helper" is there so that its state can be asked for after the failure.
    data.add_folder_mod("patcher", manifest_json("patcher", R"("dependencies": ["helper"])"),
                        {{"patch.bps", {'B', 'P', 'S', '1', 0x80}}});
    scan_and_read_list();
    const auto errors = load();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mod_id, "patcher");
    EXPECT_EQ(errors[0].error, ModLoadError::InvalidRomPatch);
    EXPECT_EQ(errors[0].error_param, "");
    EXPECT_EQ(dideve::get_rom()[0x40], game.rom()[0x40]);
    const std::size_t patcher = context.get_mod_id(0) == "patcher" ? 0 : 1;
    // NotLoaded rather than NotDeclared: the manifest names "helper", but the failed load must not
    // leave it answering as loaded, although nothing was wrong with it.
    EXPECT_EQ(context.is_dependency_met(patcher, "helper"), DependencyStatus::NotLoaded);
    EXPECT_FALSE(context.get_active_game());
    // The next start loads again from nothing.
    fs::remove(data.mods() / "patcher" / "patch.bps");
    // The rescan opens the folder again without the patch, and the load then succeeds with no
    // unload_mods call in between.
    scan_and_read_list();
    EXPECT_TRUE(load().empty());
}

// The requirements of the enabled mod come with it; one for another game
// does not, and is missing like one that is not installed.
TEST_F(LoadPipeline, DependenciesAreCheckedWithTheirTexts) {
    // One requirement is too old, one is not installed and one belongs to another game. The
    // optional one is also absent, but it must not add an error.
    data.add_folder_mod("needs", manifest_json("needs", R"("dependencies": ["base:1.2.0", "absent", "elsewhere"],
        "optional_dependencies": ["also_absent"], "enabled_by_default": false)"));
    data.add_folder_mod("base", manifest_json("base", R"("enabled_by_default": false)", mod_test::game_id, "1.1.9-rc"));
    data.add_folder_mod("elsewhere", manifest_json("elsewhere", R"("enabled_by_default": false)", "other_game"));
    // Only "needs" is named, so "base" can come on only as its requirement.
    mod_test::write_text(data.mods_list(), R"({"enabled_mods": ["needs"]})");
    context.set_mods_config_path(data.mods_list());
    scan_and_read_list();
    EXPECT_TRUE(context.is_mod_auto_enabled("base"));

    const auto errors = load();
    std::vector<std::pair<ModLoadError, std::string>> found;
    for (const ModLoadErrorDetails& error : errors) {
        // Errors are charged to the mod that declares the dependency, not to the one that is
        // missing or too old.
        EXPECT_EQ(error.mod_id, "needs");
        found.emplace_back(error.error, error.error_param);
    }
    // The errors follow the order of the manifest. The version text shows 1.1.9 without the "-rc"
    // of the installed mod.
    EXPECT_EQ(found, (std::vector<std::pair<ModLoadError, std::string>>{
                         {ModLoadError::WrongDependencyVersion, "requires mod \"base\" 1.2.0, got 1.1.9"},
                         {ModLoadError::MissingDependency, "absent"},
                         {ModLoadError::MissingDependency, "elsewhere"}}));
    EXPECT_FALSE(context.get_active_game());
}

TEST_F(LoadPipeline, LoadedDependenciesAnswerModsAndStopRuntimeToggling) {
    data.add_folder_mod("needs", manifest_json("needs", R"("dependencies": ["base:1.2.0"],
        "optional_dependencies": ["maybe"])"));
    // The suffix does not count against the requirement: 1.2.0-patch satisfies 1.2.0.
    data.add_folder_mod("base", manifest_json("base", "", mod_test::game_id, "1.2.0-patch"));
    data.add_folder_mod("maybe", manifest_json("maybe", R"("enabled_by_default": false)", mod_test::game_id, "0.5.0"));
    data.add_folder_mod("alone", manifest_json("alone", R"("optional_dependencies": ["base"])"));
    scan_and_read_list();
    ASSERT_TRUE(load().empty());
    // Dependency questions take the opened index, and the order in which folders are opened is not
    // fixed, so the index is looked up by id.
    std::size_t needs = 0;
    while (context.get_mod_id(needs) != "needs") {
        needs++;
    }
    EXPECT_EQ(context.is_dependency_met(needs, "base"), DependencyStatus::Met);
    EXPECT_EQ(context.is_dependency_met(needs, "maybe"), DependencyStatus::NotLoaded);
    // "alone" is loaded, but "needs" does not name it, and the answer depends on the declaration
    // first.
    EXPECT_EQ(context.is_dependency_met(needs, "alone"), DependencyStatus::NotDeclared);
    // A dependency ties both sides: "needs" and "alone" declare "base", and "base" is used by
    // them. For "alone" an optional dependency is enough.
    for (const char* id : {"needs", "base", "alone"}) {
        EXPECT_FALSE(context.get_details_for_mod(id)->runtime_toggleable) << id;
    }
    // "maybe" is named by "needs" but was not loaded, so it may still be switched.
    EXPECT_TRUE(context.get_details_for_mod("maybe")->runtime_toggleable);
    // While loaded, a mod that may not be toggled stays as it is.
    context.enable_mod("needs", false, false);
    // The request to disable the mod is ignored without an error.
    EXPECT_TRUE(context.is_mod_enabled("needs"));
    context.enable_mod("maybe", true, false);
    EXPECT_TRUE(context.is_mod_enabled("maybe"));
}

TEST_F(LoadPipeline, AModNeedingANewerRuntimeIsRefusedWithThatVersion) {
    // The version belongs to the whole process. It is put back right after the load and before the
    // first ASSERT, which could leave the test early and pass 1.4.0 on to later tests.
    const dideve::Version previous = dideve::get_project_version();
    dideve::set_project_version({1, 4, 0, ""});
    data.add_folder_mod("future", R"({"game_id": "quarn2026", "id": "future", "display_name": "Future",
        "version": "1.0.0", "authors": [], "minimum_dideve_version": "1.5.0-beta"})");
    data.add_folder_mod("present", manifest_json("present"));
    scan_and_read_list();
    const auto errors = load();
    dideve::set_project_version(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mod_id, "future");
    EXPECT_EQ(errors[0].error, ModLoadError::DideveVersionTooOld);
    // The text is the version the mod asks for, with its suffix, and not the version that is
    // running.
    EXPECT_EQ(errors[0].error_param, "1.5.0-beta");
    std::size_t present = context.get_mod_id(0) == "present" ? 0 : 1;
    EXPECT_EQ(context.is_dependency_met(present, "future"), DependencyStatus::NotDeclared);
    // "present" has no fault of its own, but a single refused mod stops the whole load.
    EXPECT_FALSE(context.get_active_game());
}

} // namespace
