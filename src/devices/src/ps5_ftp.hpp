// The small FTP client the PS5 transfer talks to the console's FTP server
// with: anonymous login in binary mode, passive data connections, SIZE,
// NLST, RETR, MKD, and uploads that land under a temporary name and are
// then renamed into place. It never throws and never retries.
#pragma once

#include "tcp.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quarn::ps5 {

class Ftp {
public:
    using Reader = std::function<bool(std::string& chunk)>;
    using OnBytes = std::function<void(uint64_t count)>;

    Ftp() = default;
    ~Ftp() { close(); }
    Ftp(const Ftp&) = delete;
    Ftp& operator=(const Ftp&) = delete;

    // The console's server takes anyone with the fixed password it expects
    // and checks no identity.
    bool login(const std::string& host, int port, int timeout_ms);
    // The reply's code, 0 for none; its first line in `reply`.
    int command(const std::string& line, std::string* reply = nullptr);
    // The size, -1 when there is no such file, -2 without a usable answer.
    int64_t size(const std::string& path);
    bool exists(const std::string& path);
    bool list(const std::string& folder, std::vector<std::string>& names);
    bool get(const std::string& path, size_t limit, std::string& bytes);
    void make_dirs(const std::string& folder);
    bool put_file(const std::string& path, const std::filesystem::path& file, const OnBytes& on_bytes);
    bool put_data(const std::string& path, const std::string& bytes);
    void close();

    // The result of the last connection attempt: 0, a connection error, or
    // 22 for an address that is not dotted IPv4.
    int last_error() const { return last_error_; }

private:
    devices::TcpSocket connect(int port);
    int read_reply(std::string* reply);
    std::string read_line(bool& complete);
    devices::TcpSocket open_data();
    bool put(const std::string& path, const Reader& reader, const OnBytes& on_bytes);

    devices::TcpSocket control_;
    std::string host_;
    std::set<std::string> made_dirs_;
    int timeout_ms_ = 5000;
    int last_error_ = 0;
};

} // namespace quarn::ps5
