/*
 * Talks to the server over blocking sockets and polls before each read, so a silent server costs a
 * bounded wait and not a hung test. An HTTP request is one connection: connect, send, collect
 * until the server closes, then cut the body off the head. A WebSocketClient keeps its connection,
 * and bytes that arrive behind the handshake's head go into the same frame reader that later reads
 * fill. Frames have to be asked for before closed_by_server, which throws away what it receives.
 */
#include "phone_client.hpp"

#include <velmor_test/waits.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace phone_test {
namespace {

// True also when the peer has closed or reset the connection; the recv that follows then gives
// zero or less, which the callers take as the end. A negative wait would make poll block without
// limit.
bool wait_readable(int socket, std::chrono::milliseconds wait) {
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, static_cast<int>(wait.count())) > 0;
}

// One send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// connection into an error instead of a signal that ends the test program. A failure is not
// reported; the caller notices it by the missing answer.
void send_all(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t part = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (part <= 0)
            return;
        sent += static_cast<size_t>(part);
    }
}

} // namespace

PortLock::PortLock() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "velmor-phone-pad-ports.lock";
    // With O_CLOEXEC a program started by the test does not inherit the descriptor, which would
    // keep the lock held after this object is gone.
    file_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file_ >= 0)
        ::flock(file_, LOCK_EX);
}

PortLock::~PortLock() {
    // Closing releases the lock. The file itself stays, since removing it would let two programs
    // lock two different files of the same name.
    if (file_ >= 0)
        ::close(file_);
}

int connect_loopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0) {
        ::close(socket);
        return -1;
    }
    // The caller owns the socket and closes it.
    return socket;
}

std::string http_exchange(int port, const std::string& request) {
    const int socket = connect_loopback(port);
    if (socket < 0)
        return {};
    send_all(socket, request);
    std::string response;
    // The server closes the connection after its answer.
    while (wait_readable(socket, velmor_test::patient_timeout)) {
        char bytes[4096];
        const ssize_t received = ::recv(socket, bytes, sizeof(bytes), 0);
        if (received <= 0)
            break;
        response.append(bytes, static_cast<size_t>(received));
    }
    ::close(socket);
    return response;
}

std::string http_get(int port, const std::string& path) {
    return http_exchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
}

// Skips the four bytes of the blank line: in "HTTP/1.1 200 OK\r\n\r\nhi" it is found at 15 and the
// body starts at 19. Without a full head the result is empty.
std::string body_of(const std::string& response) {
    const size_t blank = response.find("\r\n\r\n");
    return blank == std::string::npos ? std::string() : response.substr(blank + 4);
}

// `first` holds the final bit and the opcode, 0x81 for a whole text. A 7-byte payload gets the
// length byte 0x87; 4097 bytes get 0xFE, 0x10, 0x01. The longer form has two length bytes, so
// payloads must stay below 65536. The fixed seed repeats the same masks on each run.
std::string masked_frame(uint8_t first, const std::string& payload) {
    static std::mt19937 random(44);
    std::string frame(1, static_cast<char>(first));
    if (payload.size() < 126) {
        frame += static_cast<char>(0x80 | payload.size());
    } else {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(payload.size() >> 8);
        frame += static_cast<char>(payload.size() & 0xFF);
    }
    const char mask[4] = {static_cast<char>(random()), static_cast<char>(random()), static_cast<char>(random()),
                          static_cast<char>(random())};
    frame.append(mask, 4);
    for (size_t i = 0; i < payload.size(); i++)
        frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

// When the connection fails, the answer stays empty and upgraded() is false.
WebSocketClient::WebSocketClient(int port, const std::string& path, const std::string& extra_headers) {
    socket_ = connect_loopback(port);
    if (socket_ < 0)
        return;
    // The handshake wants 16 bytes in base64, which this text has. The key is kept so that a test
    // can work out the accept value it should get.
    key_ = quarn::phone::base64("sixteen byte key");
    send_all(socket_, "GET " + path + " HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
                          "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: " + key_ + "\r\n" + extra_headers + "\r\n");
    // The head arrives alone or with the first frames behind it.
    std::string received;
    while (received.find("\r\n\r\n") == std::string::npos && wait_readable(socket_, velmor_test::patient_timeout)) {
        char bytes[1024];
        const ssize_t part = ::recv(socket_, bytes, sizeof(bytes), 0);
        if (part <= 0)
            break;
        received.append(bytes, static_cast<size_t>(part));
    }
    const size_t blank = received.find("\r\n\r\n");
    // The head keeps its closing blank line, so tests can compare a whole answer. A head cut short
    // is kept as it came, for the failure message.
    answer_ = received.substr(0, blank == std::string::npos ? received.size() : blank + 4);
    if (blank != std::string::npos) {
        // The first frames can share a read with the head; dropped here, they would never reach
        // next_frame.
        const std::string rest = received.substr(blank + 4);
        reader_.feed(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
    }
}

WebSocketClient::~WebSocketClient() {
    if (socket_ >= 0)
        ::close(socket_);
}

void WebSocketClient::send_text(const std::string& text) { send_all(socket_, masked_frame(0x81, text)); }

void WebSocketClient::send_raw(const std::string& bytes) { send_all(socket_, bytes); }

// The reader is asked before the socket, as one recv can bring several frames. The deadline is set
// once, so a frame that trickles in does not extend the wait.
std::optional<quarn::phone::Frame> WebSocketClient::next_frame(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    quarn::phone::Frame frame;
    while (reader_.next(frame) != quarn::phone::FrameStatus::frame) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !wait_readable(socket_, left))
            return std::nullopt;
        uint8_t bytes[4096];
        const ssize_t part = ::recv(socket_, bytes, sizeof(bytes), 0);
        if (part <= 0)
            return std::nullopt;
        reader_.feed(bytes, static_cast<size_t>(part));
    }
    return frame;
}

// A frame of another kind is used up and gives the placeholder, which makes a failed comparison
// readable.
std::string WebSocketClient::next_text() {
    const auto frame = next_frame();
    return frame && frame->opcode == quarn::phone::opcode_text ? frame->payload : "(no text frame)";
}

// Received data is read and dropped until the end shows; a reset counts as closed too.
bool WebSocketClient::closed_by_server(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!wait_readable(socket_, std::chrono::milliseconds(50)))
            continue;
        char bytes[4096];
        const ssize_t part = ::recv(socket_, bytes, sizeof(bytes), 0);
        if (part <= 0)
            return true;
    }
    return false;
}

} // namespace phone_test
