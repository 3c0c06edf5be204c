// A PS5 on loopback: its FTP server (pyftpdlib serving a folder the test
// owns, anonymously, as the console's does) and a payload loader that keeps
// what it is sent.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <thread>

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

// Takes one connection and keeps every byte until it closes; `on_payload`
// then runs with them, on the loader's thread.
class PayloadLoader {
public:
    explicit PayloadLoader(std::function<void(const std::string&)> on_payload);
    ~PayloadLoader();
    PayloadLoader(const PayloadLoader&) = delete;
    PayloadLoader& operator=(const PayloadLoader&) = delete;

    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port with nothing listening on it.
int closed_port();
// A socket listening on a free loopback port, which `port` receives.
int loopback_listener(int& port);

} // namespace devices_test
