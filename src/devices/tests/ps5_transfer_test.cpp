// The PS5 transfer against a console on loopback: pyftpdlib serving a
// folder as the console's FTP server does, and a payload loader.
#include "device_files.hpp"
#include "ps5_console.hpp"
#include "ps5_manifest.hpp"
#include "ps5_transfer.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace fs = std::filesystem;
using namespace quarn::ps5;

namespace {

class Ps5Transfer : public testing::Test {
protected:
    void SetUp() override {
        log_poll_interval = std::chrono::milliseconds(20);
        devices_test::write_text(kit / "PPSA00417" / "eboot.bin", std::string(70000, 'E'));
        devices_test::write_text(kit / "PPSA00417" / "sce_sys" / "param.json", "{}");
        devices_test::write_text(kit / "launch.elf", "\x7f"
                                                     "ELF payload");
        devices_test::write_text(data / "quarn2000.n64.us.1.1.z64", std::string(4096, 'R'));
        devices_test::write_text(data / "season.json", "{\"s\": 1}");
        devices_test::write_text(data / "season2026.qzpak", "pack");
        fs::create_directories(console);
        job.address = "127.0.0.1";
        job.ftp_port = ftp.port();
        job.loader_port = devices_test::closed_port();
        job.app_dir = kit / "PPSA00417";
        job.rom = data / "quarn2000.n64.us.1.1.z64";
        job.rom_name = "quarn2000.n64.us.1.1.z64";
        job.season_pak = data / "season2026.qzpak";
        job.setup_files = {data / "season.json"};
        job.wait_s = 5.0;
    }
    void TearDown() override { log_poll_interval = std::chrono::milliseconds(2000); }

    Result run() {
        lines.clear();
        return send(job, progress, [this](const std::string& line) { lines.push_back(line); });
    }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    fs::path on_console(const std::string& remote) const { return console / remote.substr(1); }
    // Compared whole, without printing large files.
    bool holds(const std::string& remote, const std::string& bytes) const {
        return devices_test::read_text(on_console(remote)) == bytes;
    }
    Manifest console_manifest() const {
        Manifest manifest;
        EXPECT_TRUE(
            read_manifest(devices_test::read_text(on_console("/data/homebrew/PPSA00417/.velmor_manifest")), manifest));
        return manifest;
    }

    devices_test::TestFolder folder{"ps5"};
    const fs::path kit = folder.path() / "kit";
    const fs::path data = folder.path() / "data";
    const fs::path console = folder.path() / "console";
    devices_test::ConsoleFtp ftp{console};
    Job job;
    Progress progress;
    std::vector<std::string> lines;
};

// Every upload lands under a ".part" name and is renamed into place.
TEST_F(Ps5Transfer, AFirstSendUploadsEverythingAndRecordsTheGameFiles) {
    const Result result = run();
    EXPECT_EQ(result.status, sent);
    EXPECT_TRUE(result.rom_setup_ok);
    EXPECT_FALSE(result.kept_setup);
    EXPECT_EQ(result.files_sent, 5);
    EXPECT_EQ(result.bytes_sent, 70000u + 2u + 4096u + 4u + 8u);
    EXPECT_TRUE(logged("no manifest on the console yet: every file of the app goes once"));
    EXPECT_TRUE(logged("to send: 5 files, 0.1 MB"));
    EXPECT_TRUE(holds("/data/homebrew/PPSA00417/eboot.bin", std::string(70000, 'E')));
    EXPECT_TRUE(holds("/data/homebrew/PPSA00417/sce_sys/param.json", "{}"));
    EXPECT_TRUE(holds("/data/tessaly/quarn.z64", std::string(4096, 'R')));
    EXPECT_EQ(devices_test::read_text(on_console("/data/tessaly/season.json")), "{\"s\": 1}");
    EXPECT_EQ(devices_test::read_text(on_console("/data/tessaly/builder_done")), "1\n");
    for (const auto& entry : fs::recursive_directory_iterator(console)) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    }
    const Manifest manifest = console_manifest();
    const std::string pack_hash = file_sha256(data / "season2026.qzpak");
    EXPECT_EQ(manifest.size(), 4u);
    EXPECT_EQ(manifest.at("/data/homebrew/PPSA00417/eboot.bin").hash, file_sha256(kit / "PPSA00417" / "eboot.bin"));
    EXPECT_EQ(manifest.at("/data/homebrew/PPSA00417/eboot.bin").size, 70000);
    EXPECT_EQ(manifest.at("/data/tessaly/season2026.qzpak").hash, pack_hash);
    EXPECT_EQ(manifest.at("/data/tessaly/Quarn2026Dideveiled/paks/season2026.qzpak").hash, pack_hash);
    EXPECT_EQ(progress.text(), "");
}

// The second send skips what the manifest and the console's sizes vouch
// for; a file changed on the console behind the manifest's back goes again.
TEST_F(Ps5Transfer, ASecondSendSkipsUnchangedFiles) {
    ASSERT_EQ(run().status, sent);
    const std::string first_manifest = devices_test::read_text(on_console("/data/homebrew/PPSA00417/.velmor_manifest"));
    const Result again = run();
    EXPECT_TRUE(logged("2 app files unchanged on the console: skipped"));
    EXPECT_TRUE(logged("ROM skipped: already there, waiting to be taken in"));
    EXPECT_TRUE(logged("season pak skipped: already there, waiting to be installed"));
    EXPECT_TRUE(logged("to send: 1 files, 0.0 MB"));
    EXPECT_EQ(again.files_sent, 1);
    EXPECT_EQ(devices_test::read_text(on_console("/data/homebrew/PPSA00417/.velmor_manifest")), first_manifest);

    devices_test::write_text(on_console("/data/homebrew/PPSA00417/eboot.bin"), "changed there");
    devices_test::write_text(on_console("/data/tessaly/Quarn2026Dideveiled/quarn2000.n64.us.1.1.z64"), "stored");
    run();
    EXPECT_TRUE(logged("1 app files unchanged on the console: skipped"));
    EXPECT_TRUE(logged("ROM skipped: the console has its own stored"));
    EXPECT_TRUE(holds("/data/homebrew/PPSA00417/eboot.bin", std::string(70000, 'E')));
}

TEST_F(Ps5Transfer, AConsoleWithItsOwnSettingsKeepsThem) {
    devices_test::write_text(on_console("/data/tessaly/Quarn2026Dideveiled/general.json"), "{}");
    const Result result = run();
    EXPECT_TRUE(result.kept_setup);
    EXPECT_TRUE(logged("kept the console's own setup (/data/tessaly/Quarn2026Dideveiled/general.json is there): "
                       "season.json and builder_done not sent"));
    EXPECT_FALSE(fs::exists(on_console("/data/tessaly/season.json")));
    EXPECT_FALSE(fs::exists(on_console("/data/tessaly/builder_done")));
}

// The loader receives exactly the payload's bytes; the game starting again
// begins a new log, which the watch sees. What the loader received is kept
// before the new log is written: the send ends as soon as the watch sees it.
TEST_F(Ps5Transfer, ThePayloadStartsTheGameAndTheLogWatchSeesIt) {
    const fs::path game_log = on_console("/data/tessaly/Quarn2026Dideveiled/quarn.log");
    devices_test::write_text(game_log, std::string(500, 'l'));
    std::atomic<bool> received{false};
    std::string payload;
    devices_test::PayloadLoader loader([&](const std::string& bytes) {
        payload = bytes;
        received = true;
        devices_test::write_text(game_log, "new run");
    });
    job.loader_port = loader.port();
    job.payload = kit / "launch.elf";
    job.wait_s = 60.0;
    const Result result = run();
    ASSERT_TRUE(received);
    EXPECT_EQ(payload, "\x7f"
                       "ELF payload");
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.log_moved, 1);
    EXPECT_TRUE(logged("the game started again"));
}

TEST_F(Ps5Transfer, ALogThatDoesNotMoveOrAPayloadNotTaken) {
    devices_test::write_text(on_console("/data/tessaly/Quarn2026Dideveiled/quarn.log"), "old run");
    job.payload = kit / "launch.elf";
    job.wait_s = 0.1;
    Result result = run();
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.log_moved, -1);
    EXPECT_TRUE(logged("the loader at 127.0.0.1:" + std::to_string(job.loader_port) +
                       " didn't take the payload (error " + std::to_string(ECONNREFUSED) + ")"));

    devices_test::PayloadLoader loader([](const std::string&) {});
    job.loader_port = loader.port();
    result = run();
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.log_moved, 0);
    EXPECT_TRUE(logged("the game's log didn't move: the copy already running stayed"));
}

TEST_F(Ps5Transfer, LoginFailuresAreToldByTheirReason) {
    job.ftp_port = devices_test::closed_port();
    Result result = run();
    EXPECT_EQ(result.status, refused);
    EXPECT_EQ(lines, std::vector<std::string>{"no FTP at 127.0.0.1:" + std::to_string(job.ftp_port) +
                                              " (refused: nothing listening)"});
    job.address = "192.168.1";
    result = run();
    EXPECT_EQ(result.status, no_login);
    EXPECT_EQ(lines.back(), "no FTP at 192.168.1:" + std::to_string(job.ftp_port) + " (error 22)");
    EXPECT_EQ(progress.text(), "");
}

// A game file that cannot go stops the copy there: nothing after it, no
// payload, and the manifest cut down to what was kept.
TEST_F(Ps5Transfer, AGameFileThatCannotBeUploadedStopsTheCopy) {
    ASSERT_EQ(run().status, sent);
    devices_test::write_text(kit / "PPSA00417" / "eboot.bin", "new build");
    fs::create_directories(on_console("/data/homebrew/PPSA00417/eboot.bin.part"));
    fs::remove(on_console("/data/tessaly/quarn.z64"));
    job.payload = kit / "launch.elf";
    const Result result = run();
    EXPECT_EQ(result.status, stopped_at_game_file);
    EXPECT_EQ(result.detail, "eboot.bin");
    EXPECT_TRUE(result.rom_setup_ok);
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(logged("stopped at /data/homebrew/PPSA00417/eboot.bin"));
    EXPECT_FALSE(fs::exists(on_console("/data/tessaly/quarn.z64")));
    EXPECT_EQ(console_manifest().count("/data/homebrew/PPSA00417/eboot.bin"), 0u);
    EXPECT_EQ(console_manifest().count("/data/homebrew/PPSA00417/sce_sys/param.json"), 1u);
}

} // namespace
