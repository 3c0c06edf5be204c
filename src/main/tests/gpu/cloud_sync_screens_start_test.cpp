// Cloud Sync walked in the program by keyboard and by a virtual controller,
// against a sync server on loopback: Turn On shows that Cloud Sync is on,
// Show Full Code draws the code as a QR code that reads back as the code in
// its groups, and Sync Now finds everything matching.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "sync_device.hpp"

#include <cloud_sync_test_server.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <quarn/product.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using quarn_test::read_text;

namespace {

// What zbarimg reads from the window's picture, written as a PPM file.
std::string qr_in(const velmor_test::WindowPixels& pixels, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << pixels.width << " " << pixels.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.rgb.data()), static_cast<std::streamsize>(pixels.rgb.size()));
    out.close();
    std::string read;
    if (FILE* zbar = ::popen(("zbarimg --raw -q '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
        char chunk[256];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, zbar)) > 0;)
            read.append(chunk, got);
        ::pclose(zbar);
    }
    while (!read.empty() && (read.back() == '\n' || read.back() == '\r'))
        read.pop_back();
    return read;
}

// The code in groups of four joined by "-".
std::string grouped(const std::string& code) {
    std::string text;
    for (size_t i = 0; i < code.size(); ++i)
        text += std::string(i > 0 && i % 4 == 0 ? "-" : "") + code[i];
    return text;
}

TEST(CloudSyncScreensStart, TurnOnShowsTheCodeAsAQrCodeAndSyncNowSyncs) {
    const quarn_test::TestFolder folder("cloud-sync-screens");
    const fs::path rom = folder.path() / "game.z64";
    quarn_test::write_bytes(rom, quarn_test::make_test_rom());
    quarn_test::SyncDevice a(folder.path() / "a", rom);
    velmor_test::CloudSyncTestServer server;

    std::string read_back;
    std::string code;
    const auto run = a.run(
        {},
        [&](pid_t child) {
            auto& input = a.input;
            ASSERT_TRUE(input.wait_for("[lantern] first frame"));
            const auto capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
            input.send("CONFIG general save_sync true");
            ASSERT_TRUE(input.wait_for("[sync] showing page 1"));
            // The hub's first button is Cloud Sync; then Turn On Cloud Sync.
            input.send("KEY Return");
            ASSERT_TRUE(input.wait_for("[sync] showing page 7"));
            input.send("KEY Return");
            ASSERT_TRUE(input.wait_for("[sync] showing page 15"));
            // Done, then Show Full Code, two buttons a row.
            input.send("KEY Right\nKEY Return");
            ASSERT_TRUE(input.wait_for("[sync] showing page 10"));
            input.send("KEY Down\nKEY Right");
            input.pad("A")();
            ASSERT_TRUE(input.wait_for("[sync] showing page 9"));
            std::ifstream(a.app() / "cloud_sync_code") >> code;
            ASSERT_EQ(code.size(), 24u);
            EXPECT_TRUE(velmor_test::wait_until([&] {
                read_back = qr_in(capture->pixels(), folder.path() / "window.ppm");
                return read_back == grouped(code);
            }));
            input.send("KEY Return");
            ASSERT_TRUE(input.wait_for("[sync] showing page 10"));
            // A press while a sync of Cloud Sync's own schedule still runs
            // (one after a save) is told "already syncing" and does nothing
            // more: Sync Now goes again until it finds everything matching.
            ASSERT_TRUE(input.wait_for("Cloud Sync: everything matches", input.pad("A")));
        },
        {{"QUARN_SYNC_SERVER", server.base()}, {"SSL_CERT_FILE", velmor_test::CloudSyncTestServer::trust_file()}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(read_back, grouped(code));
    if (HasFailure())
        ADD_FAILURE() << read_text(a.log());
}

} // namespace
