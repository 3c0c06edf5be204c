#include "ps5_ftp.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace quarn::ps5 {
namespace {

constexpr int transfer_timeout_ms = 30000;
constexpr int greeting_timeout_ms = 10000;
// A control line is a code and a short text; a peer that sends more without
// an end of line is no FTP server, and its line is not kept.
constexpr size_t longest_line = 4096;
// No reply of the console's server runs to more lines than a greeting's
// few; one that never closes is cut off.
constexpr size_t most_reply_lines = 64;
// A folder of the console lists some hundred names; a listing that goes on
// past this is refused rather than held in memory.
constexpr size_t largest_listing = 1024 * 1024;

bool transfer_started(int code) { return code == 125 || code == 150; }

} // namespace

devices::TcpSocket Ftp::connect(int port) {
    devices::TcpSocket socket;
    last_error_ = socket.connect(host_, port, timeout_ms_);
    if (last_error_ == 0) {
        socket.set_timeouts(transfer_timeout_ms, transfer_timeout_ms);
    }
    return socket;
}

bool Ftp::login(const std::string& host, int port, int timeout_ms) {
    host_ = host;
    timeout_ms_ = timeout_ms;
    control_ = connect(port);
    if (!control_.is_open()) {
        return false;
    }
    control_.set_timeouts(transfer_timeout_ms, greeting_timeout_ms);
    const int greeting = read_reply(nullptr);
    control_.set_timeouts(transfer_timeout_ms, transfer_timeout_ms);
    if (greeting != 220) {
        return false;
    }
    int code = command("USER anonymous");
    if (code == 331) {
        code = command("PASS drune@");
    }
    return code == 230 && command("TYPE I") == 200;
}

int Ftp::command(const std::string& line, std::string* reply) {
    if (!control_.is_open() || !control_.send_all(line + "\r\n")) {
        return 0;
    }
    return read_reply(reply);
}

// A receive that brings anything but one byte ends the line, which the
// caller sees as incomplete; so does a line past `longest_line`.
std::string Ftp::read_line(bool& complete) {
    std::string line;
    complete = false;
    char byte = 0;
    while (line.size() < longest_line && control_.receive(&byte, 1) == 1) {
        if (byte == '\n') {
            complete = true;
            return line;
        }
        if (byte != '\r') {
            line += byte;
        }
    }
    return line;
}

// A reply may span lines: "123-" opens it and "123 " closes it; a line of
// the bare code does not. A reply that breaks off (the peer went quiet or
// closed, a line or a reply without end) leaves the rest of it, or a late
// answer, to be taken for the next command's: the connection is closed
// instead, and every later command answers 0.
int Ftp::read_reply(std::string* reply) {
    std::string first;
    for (size_t count = 0;; count++) {
        const bool is_first = count == 0;
        bool complete = false;
        const std::string line = read_line(complete);
        if (!complete && (line.size() < 3 || line.size() >= longest_line)) {
            control_.close();
            return 0;
        }
        if (line.size() < 3) {
            return 0;
        }
        if (is_first) {
            first = line;
        }
        const bool closes = line.size() >= 4 && line.compare(0, 3, first, 0, 3) == 0 && line[3] == ' ';
        if (closes || (first.size() >= 4 && first[3] != '-')) {
            break;
        }
        if (!complete || count + 1 == most_reply_lines) {
            control_.close();
            return 0;
        }
    }
    if (reply != nullptr) {
        *reply = first;
    }
    return std::atoi(first.substr(0, 3).c_str());
}

// The reply's address is not used: data goes to the host of the control
// connection, so a server cannot send the client elsewhere.
devices::TcpSocket Ftp::open_data() {
    std::string reply;
    if (command("PASV", &reply) != 227 || reply.empty()) {
        return {};
    }
    const size_t open = reply.find('(');
    if (open == std::string::npos) {
        return {};
    }
    int numbers[6] = {};
    if (std::sscanf(reply.c_str() + open + 1, "%d,%d,%d,%d,%d,%d", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                    &numbers[4], &numbers[5]) != 6) {
        return {};
    }
    const int port = numbers[4] * 256 + numbers[5];
    if (port <= 0 || port > 65535) {
        return {};
    }
    return connect(port);
}

int64_t Ftp::size(const std::string& path) {
    std::string reply;
    const int code = command("SIZE " + path, &reply);
    if (code == 213) {
        return reply.size() > 4 ? std::atoll(reply.c_str() + 4) : 0;
    }
    return code == 550 ? -1 : -2;
}

bool Ftp::exists(const std::string& path) {
    const int64_t found = size(path);
    if (found != -2) {
        return found >= 0;
    }
    const size_t slash = path.rfind('/');
    std::vector<std::string> names;
    if (slash == std::string::npos || !list(path.substr(0, slash), names)) {
        return false;
    }
    const std::string name = path.substr(slash + 1);
    for (const std::string& listed : names) {
        if (listed == name) {
            return true;
        }
    }
    return false;
}

bool Ftp::list(const std::string& folder, std::vector<std::string>& names) {
    devices::TcpSocket data = open_data();
    if (!data.is_open()) {
        return false;
    }
    const int code = command("NLST " + folder);
    if (!transfer_started(code)) {
        return code == 550 || code == 450;
    }
    std::string text;
    char block[4096];
    for (long got; text.size() <= largest_listing && (got = data.receive(block, sizeof block)) > 0;) {
        text.append(block, static_cast<size_t>(got));
    }
    data.close();
    // The transfer's own reply comes whether the listing ended or was cut
    // off here; it is read either way, so the next reply is the next one's.
    read_reply(nullptr);
    if (text.size() > largest_listing) {
        return false;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
            line.pop_back();
        }
        const std::string name = line.substr(line.rfind('/') == std::string::npos ? 0 : line.rfind('/') + 1);
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return true;
}

bool Ftp::get(const std::string& path, size_t limit, std::string& bytes) {
    devices::TcpSocket data = open_data();
    if (!data.is_open() || !transfer_started(command("RETR " + path))) {
        return false;
    }
    bytes.clear();
    char block[8192];
    for (long got; (got = data.receive(block, sizeof block)) > 0;) {
        if (bytes.size() > limit) {
            break;
        }
        bytes.append(block, static_cast<size_t>(got));
    }
    data.close();
    return read_reply(nullptr) == 226 && bytes.size() <= limit;
}

void Ftp::make_dirs(const std::string& folder) {
    for (size_t at = 1; at <= folder.size(); at++) {
        if (at < folder.size() && folder[at] != '/') {
            continue;
        }
        const std::string prefix = folder.substr(0, at);
        if (made_dirs_.insert(prefix).second) {
            command("MKD " + prefix);
        }
    }
}

// The upload lands beside its target and replaces it only once the server
// confirmed the whole file, so an interrupted one never leaves a partial
// file in place of a good one.
bool Ftp::put(const std::string& path, const Reader& reader, const OnBytes& on_bytes) {
    devices::TcpSocket data = open_data();
    if (!data.is_open()) {
        return false;
    }
    const int code = command("STOR " + path + ".part");
    bool sent = transfer_started(code);
    std::string chunk;
    while (sent && reader(chunk)) {
        int error = 0;
        sent = data.send_all(chunk.data(), chunk.size(), error);
        if (sent && on_bytes) {
            on_bytes(chunk.size());
        }
    }
    data.close();
    // A server whose transfer began answers it however it ended (a 426 for
    // one cut off): that reply is read even after a failed send, or it
    // would be taken for the answer to the next command.
    const bool confirmed = transfer_started(code) && read_reply(nullptr) == 226;
    if (!sent || !confirmed) {
        return false;
    }
    command("DELE " + path);
    return command("RNFR " + path + ".part") == 350 && command("RNTO " + path) == 250;
}

bool Ftp::put_file(const std::string& path, const std::filesystem::path& file, const OnBytes& on_bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    return put(
        path,
        [&in](std::string& chunk) {
            chunk.resize(65536);
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.resize(static_cast<size_t>(in.gcount()));
            return !chunk.empty();
        },
        on_bytes);
}

bool Ftp::put_data(const std::string& path, const std::string& bytes) {
    bool given = false;
    return put(path,
               [&](std::string& chunk) {
                   if (given) {
                       return false;
                   }
                   given = true;
                   chunk = bytes;
                   return true;
               },
               {});
}

void Ftp::close() {
    if (control_.is_open()) {
        command("QUIT");
        control_.close();
    }
    made_dirs_.clear();
}

} // namespace quarn::ps5
