// The Davezi Devo in the program: its development command starts the
// server on loopback while the launcher runs; it serves the program's own
// pictures to anyone and the crews only with the run's token, which only
// the browser it opened was given.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "live_input.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One request on its own connection; the whole answer.
std::string ask(int port, const std::string& request) {
    // A failed connect, or a send that takes only part of the request, leaves the answer empty,
    // which the callers' starts_with checks then report.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    // MSG_NOSIGNAL turns a connection closed by the peer into a failed send; without it SIGPIPE
    // would end the whole test process.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char chunk[4096];
        // The loop ends when recv gives 0, the peer having closed, or -1 on an error. No length is
        // read from the headers, so a connection kept open would hold the test here.
        for (ssize_t n; (n = ::recv(socket, chunk, sizeof(chunk), 0)) > 0;)
            answer.append(chunk, static_cast<size_t>(n));
    }
    ::close(socket);
    return answer;
}

TEST(RosterRoomStart, TheDevelopmentCommandServesThePicturesAndKeepsTheCrewsForItsPage) {
    const quarn_test::TestFolder folder("roster-room-start");
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder.path());
    const fs::path log = program.app_folder() / "quarn.log";
    const fs::path live = folder.path() / "live.txt";
    quarn_test::LiveInput input(live, log);
    input.start();
    // Filled inside the callback and checked after the run. An ASSERT that fails in there leaves
    // only the callback, so these may still be empty below.
    std::string logo;
    std::string data;
    std::string closed;
    const auto run = program.run({},
                                 {{"QUARN_INPUT_LIVE", live.string()},
                                  {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                  {"QUARN_QUIET_NOTICES", "1"},
                                  {"QUARN_NO_BROWSER", "1"}},
                                 [&](pid_t) {
                                     ASSERT_TRUE(input.wait_for("[firstrun] launcher ready"));
                                     input.send("ROSTERROOM");
                                     ASSERT_TRUE(input.wait_for("[roster-room] http://127.0.0.1:"));
                                     const std::string text = quarn_test::read_text(log);
                                     const size_t at = text.find("[roster-room] http://127.0.0.1:") + 31;
                                     const int port = std::stoi(text.substr(at, 4));
                                     logo = ask(port, "GET /a/ui/logo27_lockup.png HTTP/1.1\r\n\r\n");
                                     // None of the three requests carries a token: the picture is
                                     // served all the same, while the data and the close are
                                     // refused.
                                     data = ask(port, "GET /data HTTP/1.1\r\n\r\n");
                                     closed = ask(port, "POST /close HTTP/1.1\r\n\r\n");
                                     input.send("QUIT");
                                 });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_TRUE(logo.starts_with("HTTP/1.1 200 OK\r\nContent-Type: image/png")) << logo.substr(0, 200);
    // The headers alone would pass the check before; the size shows that a body came with them.
    EXPECT_GT(logo.size(), 1000u);
    EXPECT_TRUE(data.starts_with("HTTP/1.1 400 Bad Request")) << data;
    EXPECT_TRUE(closed.starts_with("HTTP/1.1 400 Bad Request")) << closed;
    if (HasFailure())
        FAIL() << quarn_test::read_text(log);
}

} // namespace
