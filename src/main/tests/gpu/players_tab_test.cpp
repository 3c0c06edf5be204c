// The Players tab in the running program: turned on from the tab, the
// phone controllers' server shows its address as a QR code that a reader
// decodes from the window's picture, and a browser loads the page that the
// address serves.
#include "program_run.hpp"
#include "qr_window.hpp"
#include "window_drawn.hpp"

#include <quarn/product.hpp>
#include <velmor_test/command_output.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(PlayersTab, TurnedOnItsQrCodeCarriesTheAddressThatServesThePhonePage) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-players-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path live = folder / "live.txt";
    std::ofstream(live) << "";
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.welcome();
    std::string decoded;
    std::string logged;
    std::string page;
    program.run({}, {{"QUARN_WINDOW_SIZE", "1280x720"}, {"QUARN_INPUT_LIVE", live.string()}}, [&](pid_t child) {
        velmor_test::Watchdog watchdog(program.progress());
        const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
        // The live commands wait for the UI: before it is up the Settings
        // have nowhere to open. The server starts from the setting that the
        // tab's button flips.
        std::ofstream(live, std::ios::app) << "MENU players\nCONFIG general phone_controllers true\n";
        while (capture->found() && watchdog.moving()) {
            const std::string terminal = quarn_test::read_text(folder / "terminal.txt");
            const size_t at = terminal.find("[phones] phone controllers at ");
            if (at != std::string::npos)
                logged = terminal.substr(at + 30, terminal.find('\n', at) - at - 30);
            decoded = quarn_test::decode_window(*capture, folder / "window.png");
            if (!decoded.empty())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        if (!decoded.empty())
            page = velmor_test::command_output("chromium --headless --no-sandbox --disable-gpu --dump-dom '" + decoded +
                                               "' 2>/dev/null");
        std::ofstream(live, std::ios::app) << "QUIT\n";
        (void)child;
    });
    ASSERT_FALSE(logged.empty()) << "the server never started";
    ASSERT_FALSE(decoded.empty()) << "no QR code could be read from the window";
    EXPECT_EQ(decoded.rfind(logged + "?g=", 0), 0u) << decoded << " against " << logged;
    EXPECT_NE(page.find("<title>Quarn Controller</title>"), std::string::npos) << page.substr(0, 400);
    fs::remove_all(folder);
}

} // namespace
