// The game is started by handing the payload to the console's loader: its
// bytes on a fresh connection, with no header and no answer.
#include "ps5_transfer.hpp"

#include "kits.hpp"
#include "tcp.hpp"

#include <cerrno>

bool quarn::ps5::send_payload(const Job& job, int port, const std::filesystem::path& payload, int timeout_ms,
                              const Log& log) {
    const std::string bytes = devices::read_whole_file(payload);
    if (bytes.empty()) {
        return false;
    }
    devices::TcpSocket loader;
    int error = loader.connect(job.address, port, timeout_ms);
    if (error == 0) {
        loader.set_timeouts(10000, 10000);
        if (loader.send_all(bytes.data(), bytes.size(), error)) {
            return true;
        }
    }
    log("the loader at " + job.address + ":" + std::to_string(port) + " didn't take the payload (error " +
        std::to_string(error) + ")");
    return false;
}
