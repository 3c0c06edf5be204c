#include "ps5_console.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace devices_test {

// The server's own python, not the one first on PATH: the library comes
// from the system's packages.
ConsoleFtp::ConsoleFtp(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    std::string python = "/usr/bin/python3";
    std::string script = PS5_CONSOLE_SCRIPT;
    std::string folder = root.string();
    char* argv[] = {python.data(), script.data(), folder.data(), nullptr};
    const int spawned = ::posix_spawn(&server_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string line;
    char byte = 0;
    while (spawned == 0 && ::read(ends[0], &byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    ::close(ends[0]);
    port_ = std::atoi(line.c_str());
    if (spawned != 0 || port_ == 0) {
        ADD_FAILURE() << "the FTP server did not start";
    }
}

ConsoleFtp::~ConsoleFtp() {
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

PayloadLoader::PayloadLoader(std::function<void(const std::string&)> on_payload) {
    listener_ = loopback_listener(port_);
    thread_ = std::thread([this, on_payload = std::move(on_payload)] {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        std::string payload;
        char block[4096];
        for (ssize_t got; (got = ::recv(connection, block, sizeof block, 0)) > 0;) {
            payload.append(block, static_cast<size_t>(got));
        }
        ::close(connection);
        on_payload(payload);
    });
}

// A loader nobody connected to is woken by shutting its listener down.
PayloadLoader::~PayloadLoader() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

int loopback_listener(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof where;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), size) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        ADD_FAILURE() << "no loopback listener";
    }
    port = ntohs(where.sin_port);
    return fd;
}

int closed_port() {
    int port = 0;
    ::close(loopback_listener(port));
    return port;
}

} // namespace devices_test
