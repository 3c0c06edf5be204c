// One side of Sync over Wi-Fi as a program of its own, for the test that
// runs the two sides in two network namespaces:
//   wifi_sync_peer send <this device's address> <bundle file>
//     serves the bundle, writes "code <code>" on a line, and ends once it
//     was fetched (0) or after five minutes (1);
//   wifi_sync_peer receive <this device's address> <code> <bundle file>
//     fetches by code as the Sync over Wi-Fi screen does and writes what
//     arrived to the file (0), or writes "error <sentence>" (1).
#include <sync/wifi_receive.hpp>
#include <sync/wifi_send.hpp>
#include <velmor_test/watchdog.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace wifi = quarn::savesync::wifi;
using quarn::savesync::Bytes;

namespace {

int send(const std::string& address, const char* file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes bundle{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string code;
    std::string error;
    if (!wifi::start_sending(bundle, address, code, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    std::printf("code %s\n", code.c_str());
    std::fflush(stdout);
    // The tests' hang bound: a receiver that never comes cannot keep it.
    const auto until = std::chrono::steady_clock::now() + velmor_test::stall_limit;
    while (wifi::send_state() != wifi::sent && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool fetched = wifi::send_state() == wifi::sent;
    wifi::stop_sending();
    return fetched ? 0 : 1;
}

int receive(const std::string& address, const std::string& code, const char* file) {
    const wifi::Got got = wifi::fetch(code, address);
    if (!got.ok) {
        std::printf("error %s%s\n", got.error.c_str(), got.ask_address ? " (asks for the address)" : "");
        return 1;
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(got.bundle.data()), static_cast<std::streamsize>(got.bundle.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "send" && argc == 4)
        return send(argv[2], argv[3]);
    if (mode == "receive" && argc == 5)
        return receive(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: wifi_sync_peer send ADDRESS FILE | receive ADDRESS CODE FILE\n");
    return 2;
}
