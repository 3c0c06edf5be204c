// A PS5 on loopback: its FTP server (pyftpdlib serving a folder the test
// owns, anonymously, as the console's does), beside the payload loader of
// the loopback servers.
#pragma once

#include "loopback.hpp"

#include <filesystem>
#include <sys/types.h>

namespace devices_test {

class ConsoleFtp {
public:
    explicit ConsoleFtp(const std::filesystem::path& root);
    ~ConsoleFtp();
    ConsoleFtp(const ConsoleFtp&) = delete;
    ConsoleFtp& operator=(const ConsoleFtp&) = delete;

    int port() const { return port_; }

private:
    pid_t server_ = -1;
    int port_ = 0;
};

} // namespace devices_test
