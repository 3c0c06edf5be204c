// The builder's PS5 target end to end on loopback: the kit, the address
// and the sentence the user reads.
#include "ps5_console.hpp"
#include "send_fixture.hpp"

#include <velmor_test/scoped_environment.hpp>

namespace fs = std::filesystem;
using velmor_test::ScopedEnvironment;

namespace {

class Ps5Send : public devices_test::SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        devices_test::write_text(kit("ps5/PPSA00417/eboot.bin"), "game");
        devices_test::write_text(kit("ps5/launch.elf"), "payload");
        devices_test::write_text(data_folder / "quarn2000.n64.us.1.1.z64", "rom");
    }

    // Sends and answers the final state; the message is then readable.
    int send(const std::string& address, bool beta = false) {
        quarn::send_to_ps5(address, beta);
        return finished_state();
    }
    fs::path on_console(const std::string& remote) const { return console / remote.substr(1); }

    const fs::path console = folder.path() / "console";
    devices_test::ConsoleFtp ftp{console};
    const std::string ftp_port = std::to_string(ftp.port());
    const ScopedEnvironment ftp_variable{"QUARN_PS5_FTP_PORT", ftp_port.c_str()};
    const std::string loader_port = std::to_string(devices_test::closed_port());
    const ScopedEnvironment loader_variable{"QUARN_PS5_LOADER_PORT", loader_port.c_str()};
};

// A payload nobody takes still leaves the game on the console.
TEST_F(Ps5Send, TheGameGoesToTheConsoleAtTheEnvironmentsPort) {
    EXPECT_EQ(send("  127.0.0.1 \n"), quarn::send_finished);
    EXPECT_EQ(quarn::device_send_message(), "Velmor is on the PS5. Start it from the home screen.");
    EXPECT_EQ(devices_test::read_text(on_console("/data/homebrew/PPSA00417/eboot.bin")), "game");
    EXPECT_EQ(devices_test::read_text(on_console("/data/tessaly/quarn.z64")), "rom");
    EXPECT_EQ(devices_test::read_text(data_folder / "devices_ps5_address.txt"), "  127.0.0.1 \n");
    EXPECT_EQ(quarn::device_send_progress(), "");
}

TEST_F(Ps5Send, AStartedGameAndAConsoleThatKeptItsSettings) {
    devices_test::write_text(on_console("/data/tessaly/Quarn2026Dideveiled/general.json"), "{}");
    devices_test::PayloadLoader loader([](const std::string&) {});
    const std::string port = std::to_string(loader.port());
    const ScopedEnvironment loader_at("QUARN_PS5_LOADER_PORT", port.c_str());
    EXPECT_EQ(send("127.0.0.1"), quarn::send_finished);
    EXPECT_EQ(quarn::device_send_message(),
              "Velmor is starting on your PS5. The PS5 kept its own Season and Rules settings.");
}

struct RefusalCase {
    std::string address;
    bool beta;
    std::string message;
};

// Each is refused before any connection is made.
TEST_F(Ps5Send, AddressesAndKitsThatCannotBeUsed) {
    const std::vector<RefusalCase> cases = {
        {"8.8.8.8", false,
         "Velmor only sends to a PS5 on your own network, and 8.8.8.8 isn't a local address. Check the address "
         "(Settings → Network on the PS5)."},
        {"192.168.1", false,
         "\"192.168.1\" isn't a PS5 address. Type it as four numbers, such as 192.168.1.20 (Settings → Network on "
         "the PS5)."},
        {"127.0.0.1", true, "This build has no PS5 kit (make device-kits)"},
    };
    for (const RefusalCase& test : cases) {
        EXPECT_EQ(send(test.address, test.beta), quarn::send_failed) << test.address;
        EXPECT_EQ(quarn::device_send_message(), test.message) << test.address;
    }
    EXPECT_FALSE(fs::exists(on_console("/data")));
}

TEST_F(Ps5Send, AConsoleWithoutItsFtpServer) {
    const std::string closed = std::to_string(devices_test::closed_port());
    const ScopedEnvironment no_server("QUARN_PS5_FTP_PORT", closed.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(send("127.0.0.1"), quarn::send_failed);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[ps5] no FTP at 127.0.0.1:" + closed +
                                                          " (refused: nothing listening)\n"),
              std::string::npos);
    EXPECT_EQ(quarn::device_send_message(),
              "The PS5 at 127.0.0.1 answered, but its FTP server didn't: is etaHEN running?");
}

TEST_F(Ps5Send, ACopyStoppedAtAGameFileNamesIt) {
    devices_test::write_text(kit("ps5/PPSA00417/sce_sys/icon0.png"), "icon");
    fs::create_directories(on_console("/data/homebrew/PPSA00417/sce_sys/icon0.png.part"));
    EXPECT_EQ(send("127.0.0.1"), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(),
              "The PS5 copy stopped at sce_sys/icon0.png. Try again: what's already there is kept.");
}

} // namespace
