// Saves imported while this test program holds the pak open go in at the
// program's next start, before its game opens the pak, together with the
// settings files the import brought.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "pak_builder.hpp"
#include "pak_store.hpp"
#include "program_run.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>
#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>
#include <sync/staging.hpp>

#include <dideve/config_path.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;
namespace savesync = quarn::savesync;

namespace {

// Both devices report the same version, build and platform, so the config folder is the one thing
// that tells them apart.
savesync::Env device(const fs::path& config) {
    savesync::Env env;
    env.config = config;
    env.version = "1.0.5";
    env.build = "942";
    env.platform = "Windows";
    return env;
}

// Gives the underlying call a null third argument, which leaves a function of two arguments to put
// into the services table.
int apply_staged(const fs::path& folder, bool (*writer)(const fs::path&, const std::vector<uint8_t>&)) {
    return savesync::apply_staged(folder, writer, nullptr);
}

TEST(SyncStart, AnImportForTheOpenPakGoesInAtTheNextStartBeforeTheGameOpensIt) {
    const quarn_test::TestFolder folder("sync-start");
    const Program program(VELMOR_TEST_PROGRAM, folder.path());
    quarn_test::write_bytes(folder.path() / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder.path() / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    const fs::path app = program.app_folder();
    const fs::path pak = app / "saves" / "original" / "quarn2000_pak1.mpk";

    // The other device saved a game and has rules of its own.
    const fs::path other = folder.path() / "other";
    fs::create_directories(other / "saves" / "original");
    std::vector<uint8_t> theirs = paks_test::blank_image();
    paks_test::add_note(theirs, 0, "QUARN 2000", paks_test::page_run(60, 45));
    quarn_test::write_bytes(other / "saves" / "original" / "quarn2000_pak1.mpk", theirs);
    const std::string rules = "{\"house\":1}";
    quarn_test::write_bytes(other / "rules.json", std::vector<uint8_t>(rules.begin(), rules.end()));

    // This process's game holds this device's pak open.
    quarn::SaveStateServices services;
    // The services and the config path hold for the whole process, so they are set before the pak
    // is opened below.
    services.savesync_apply_staged = apply_staged;
    quarn::set_savestate_services(services);
    dideve::register_config_path(app);
    quarn::pak::start_new_run();
    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
    // This call makes the game side open the pak, with 0 in r2 for success. The image is read from
    // disk only afterwards and is what the deferral check compares against.
    quarn_PfsGetStatus(ram.rdram(), &ctx);
    ASSERT_EQ(ctx.r2, 0u);
    const std::vector<uint8_t> mine = quarn_test::read_file_bytes(pak);

    const savesync::Plan plan = savesync::read_bundle(device(app), savesync::make_bundle(device(other)).bytes);
    ASSERT_TRUE(plan.ok) << plan.message;
    ASSERT_EQ(plan.folders.size(), 1u);
    EXPECT_TRUE(plan.folders[0].take);
    std::string error;
    ASSERT_TRUE(savesync::stage(device(app), plan, true, error)) << error;
    savesync::record_import(device(app), plan);
    // Starts false, so the true expected below can only come from the call. A deferred import
    // still counts as success, and the pak file has to keep its bytes meanwhile.
    bool deferred = false;
    std::string message;
    EXPECT_TRUE(quarn::pak_sync_apply(pak.parent_path(), deferred, message));
    EXPECT_TRUE(deferred);
    EXPECT_EQ(quarn_test::read_file_bytes(pak), mine);
    quarn::pak::start_new_run();
    // Empty values replace the process-wide services and path, so that later tests in this program
    // do not reach into this folder.
    quarn::set_savestate_services({});
    dideve::register_config_path({});

    const fs::path log_path = app / "quarn.log";
    const std::string loaded = "[pak] loaded " + pak.string() + " (";
    // The callback waits for the log to name the pak as loaded before it sends SIGTERM, since an
    // earlier signal could end the run before the import is applied. The exit must still be 0.
    const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_VIRTUAL_PADS", "1"}}, [&](pid_t child) {
        velmor_test::wait_until([&] { return read_text(log_path).find(loaded) != std::string::npos; },
                                program.progress());
        ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(log_path);
    const std::string settings = "[sync] rules.json taken from the imported saves\n";
    // The other device's pak folder held the pak alone, hence 0 season files. The text stops at
    // the bracket, so what follows it in the log is left unchecked.
    const std::string put_in =
        "[sync] " + pak.parent_path().string() + ": import put in place: 0 season file(s), then the pak (";
    EXPECT_NE(log.find(settings), std::string::npos) << log;
    EXPECT_NE(log.find("[sync] 1 settings file(s) from an import put in place\n"), std::string::npos) << log;
    ASSERT_NE(log.find(put_in), std::string::npos) << log;
    ASSERT_NE(log.find(loaded), std::string::npos) << log;
    // Both lines are asserted present first: a missing loaded line would give npos, the largest
    // value, and this comparison would then pass.
    EXPECT_LT(log.find(put_in), log.find(loaded));
    EXPECT_EQ(read_text(app / "rules.json"), rules);
    // The pak and the settings are staged in separate folders, and neither may be left for a later
    // start to find.
    EXPECT_FALSE(fs::exists(pak.parent_path() / "sync_incoming"));
    EXPECT_FALSE(fs::exists(app / "sync_incoming"));
    // The game may have written the pak since it loaded it; the history
    // keeps the imported image as the pak was replaced.
    bool imported_kept = false;
    for (const auto& entry : fs::directory_iterator(pak.parent_path() / "pak_history"))
        imported_kept = imported_kept || quarn_test::read_file_bytes(entry.path()) == theirs;
    EXPECT_TRUE(imported_kept);
}

} // namespace
