/*
 * Fetches the saves from the device that shows a code. fetch builds the likely address from its
 * own network and the code, and only if nobody answers there does it ask the network with discover
 * and try again; fetch_at takes an address typed by hand instead. Both end in fetch_from, which
 * derives the key, connects, and lets read_answer collect the reply and judge_body open it.
 * Failures travel back as a Got with an error sentence.
 */
#include <sync/cloud_codes.hpp>
#include <sync/wifi_receive.hpp>

#include "cloud_crypto.hpp"
#include "wifi_socket.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace quarn::savesync::wifi {

namespace {

constexpr const char* not_a_code = "That isn't the code: it has 12 letters and numbers.";
constexpr const char* no_network = "This device isn't on a network. Join the same Wi-Fi as the other device.";
constexpr const char* no_answer =
    "The other device didn't answer. Check it still shows the code, and that both are on the same Wi-Fi.";
constexpr const char* cut_off = "The other device's answer was cut off. Try again.";
constexpr const char* not_whole = "The saves didn't arrive whole. Try again.";
constexpr int connect_limit_ms = 4000;
// Everything after the connection, request and whole body, so a sender
// that trickles bytes can't hold the receiver for longer.
constexpr std::chrono::seconds answer_time{10};
constexpr size_t body_limit = 2097152;
constexpr size_t head_limit = 8192;
constexpr int discover_limit_ms = 1500;

Got failed(const std::string& error) {
    Got got;
    got.error = error;
    return got;
}

// Reads until `done` says so, the peer closes, `limit` bytes are in or the
// deadline passes; false only for the deadline.
template <typename Done>
bool receive(int socket, std::string& into, size_t limit, Clock::time_point deadline, Done done) {
    char chunk[16384];
    while (!done() && into.size() < limit) {
        const int wait = left_ms(deadline);
        if (wait == 0 || !wait_readable(socket, wait))
            return false;
        // Never asks for more than what is left up to the limit, so `into` can't grow past it.
        const long long got = net::receive_some_now(socket, chunk, std::min(sizeof chunk, limit - into.size()));
        if (got < 0 && net::last_call_would_wait())
            continue;
        // A closed or broken connection also returns true. Callers must therefore look at what
        // came in, as true alone doesn't mean that `done` was met.
        if (got <= 0)
            return true;
        into.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

// The announced body length: digits only and no more than `limit`; false
// when the header is there but isn't such a number.
bool content_length(const std::string& head, bool& announced, size_t& length) {
    announced = false;
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The line break in front keeps a header such as X-Content-Length from matching. Lowering the
    // case changes no positions, so `at` also holds for `head`.
    const size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return true;
    announced = true;
    // Skips the 17 characters of the match: the line break's two and the fifteen of
    // "content-length:".
    size_t position = at + 17;
    while (position < head.size() && head[position] == ' ')
        ++position;
    const size_t end = head.find("\r\n", position);
    const std::string digits = head.substr(position, end - position);
    // At most nine digits, so stoul can't overflow. Comparing the number with body_limit is left
    // to read_answer.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    length = std::stoul(digits);
    return true;
}

// The body has to open with the key from the code; if it doesn't, the sentence is the same as for
// a damaged transfer. The received buffer is wiped in both cases.
Got judge_body(std::string& body, const cloud::Keys& keys, const std::string& address, int port) {
    const cloud::Opened opened = cloud::open(keys, Bytes(body.begin(), body.end()));
    cloud::wipe(body.data(), body.size());
    if (!opened.ok)
        return failed(not_whole);
    Got got;
    got.ok = true;
    got.bundle = opened.bundle;
    std::fprintf(stderr, "[wifi sync] got %zu bytes from %s:%d\n", got.bundle.size(), address.c_str(), port);
    return got;
}

Got read_answer(int socket, const cloud::Keys& keys, const std::string& address, int port) {
    // One deadline covers sending the request, the head and the body, so a slow head leaves less
    // time for the body.
    const Clock::time_point deadline = Clock::now() + answer_time;
    const std::string request = "GET " + bundle_path(keys.id) + " HTTP/1.0\r\nHost: " + address + "\r\n\r\n";
    if (!send_all(socket, request.data(), request.size(), deadline))
        return failed(cut_off);
    std::string head;
    const bool in_time =
        receive(socket, head, head_limit, deadline, [&head] { return head.find("\r\n\r\n") != std::string::npos; });
    const size_t blank = head.find("\r\n\r\n");
    // Looked at before the deadline and the blank line, so a 404 whose head came only in part
    // still tells the user that the code is wrong.
    if (head.starts_with("HTTP/1.0 404"))
        return failed("That code doesn't match. Check it on the other device.");
    if (!in_time || !head.starts_with("HTTP/1.0 200") || blank == std::string::npos)
        return failed(cut_off);
    // The read that finds the blank line may already hold the start of the body. With the blank
    // line at 120, the body starts at 124 and the head keeps 122 characters, so its last header
    // still has the line end that content_length looks for.
    std::string body = head.substr(blank + 4);
    head.resize(blank + 2);
    bool announced = false;
    size_t length = 0;
    if (!content_length(head, announced, length))
        return failed(cut_off);
    // Nothing that can't be a bundle is gathered, and nothing is set aside
    // for more than that.
    if (announced && length > body_limit)
        return failed(not_whole);
    if (announced)
        body.reserve(length);
    // Without an announced length the body ends when the sender closes. Reading one byte more than
    // allowed tells a body of exactly 2097152 bytes from one that is too long.
    const size_t want = announced ? length : body_limit + 1;
    if (!receive(socket, body, want, deadline, [&] { return announced && body.size() >= length; }))
        return failed(cut_off);
    if (body.size() > body_limit)
        return failed(not_whole);
    // With 5000 bytes announced and a close after 4200, receive still returned true; this is where
    // the shortfall is noticed.
    if (announced && body.size() != length)
        return failed(cut_off);
    return judge_body(body, keys, address, port);
}

} // namespace

Got fetch_from(const std::string& address, const Code& code) {
    std::optional<cloud::Keys> derived = derive(code.text);
    if (!derived)
        return failed(no_memory_for_code);
    cloud::Keys& keys = *derived;
    const int socket = open_socket(SOCK_STREAM);
    if (socket < 0)
        return failed("Couldn't open a connection.");
    sockaddr_in where{};
    // The connection has its own limit of 4000 ms; the ten seconds for the answer start only in
    // read_answer.
    if (!socket_address(address, code.port, where) || net::connect_within(socket, where, connect_limit_ms) != 0) {
        close_socket(socket);
        cloud::wipe(keys.key.data(), keys.key.size());
        std::fprintf(stderr, "[wifi sync] no answer from %s:%d\n", address.c_str(), code.port);
        return failed(no_answer);
    }
    Got got = read_answer(socket, keys, address, code.port);
    close_socket(socket);
    // The key is wiped whether or not the answer was good, as on the failed connection above.
    cloud::wipe(keys.key.data(), keys.key.size());
    return got;
}

Got fetch(const std::string& typed, const std::string& own_address) {
    Code code;
    if (!parse_code(typed, code))
        return failed(not_a_code);
    uint8_t own[4];
    if (!read_address(own_address, own))
        return failed(no_network);
    const std::string direct = std::to_string(own[0]) + "." + std::to_string(own[1]) + "." +
                               std::to_string(code.octet3) + "." + std::to_string(code.octet4);
    Got got = fetch_from(direct, code);
    // This matches the wording of no_answer, so the two must change together. Other failures, such
    // as a wrong code, are returned without a search, because the search could only lead to the
    // same device or a stranger.
    if (got.ok || got.error.find("didn't answer") == std::string::npos)
        return got;
    const std::string found = discover(code, "255.255.255.255", discover_limit_ms);
    // Finding the address that just failed is no help, so ask_address tells the caller that an
    // address is needed.
    if (found.empty() || found == direct) {
        got.ask_address = true;
        return got;
    }
    return fetch_from(found, code);
}

Got fetch_at(const std::string& typed, const std::string& address) {
    Code code;
    if (!parse_code(typed, code))
        return failed(not_a_code);
    uint8_t bytes[4];
    if (!read_address(address, bytes))
        return failed("That isn't an address: it looks like 192.168.1.20, under the code on the other device.");
    return fetch_from(address, code);
}

// Sends the probe up to three times and returns the address that the matching reply came from, or
// an empty string. The identifier stands in both messages, so a sender showing another code isn't
// taken for the right one.
std::string discover(const Code& code, const std::string& target, int limit_ms) {
    const std::optional<cloud::Keys> keys = derive(code.text);
    if (!keys)
        return {};
    const std::string probe = probe_message(keys->id);
    const std::string expected = answer_message(keys->id);
    const int socket = open_socket(SOCK_DGRAM);
    sockaddr_in where{};
    if (socket < 0 || !socket_address(target, code.port, where)) {
        close_socket(socket);
        return {};
    }
    // Without this option the system refuses to send to a broadcast address such as
    // 255.255.255.255.
    net::set_option(socket, SOL_SOCKET, SO_BROADCAST, 1);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
    // The added 1 keeps a round from being 0 ms long for tiny limits. For 1500 ms a round lasts
    // 501 ms, and the overall deadline cuts the last one short.
    const int wait_bound = limit_ms / 3 + 1;
    std::string found;
    for (int round = 0; round < 3 && found.empty(); ++round) {
        net::send_datagram(socket, probe.data(), probe.size(), where);
        const Clock::time_point round_end = Clock::now() + std::chrono::milliseconds(wait_bound);
        while (found.empty() && left_ms(deadline) >= 1) {
            const int wait = std::min(left_ms(deadline), left_ms(round_end));
            // The end of a round only leaves the inner loop, so the probe goes out again in case
            // the first was lost.
            if (wait == 0 || !wait_readable(socket, wait))
                break;
            char datagram[256];
            sockaddr_in source{};
            const long long got = net::receive_datagram_now(socket, datagram, sizeof datagram, source);
            // Any other datagram is ignored, and the wait goes on within the same round.
            if (got > 0 && std::string(datagram, static_cast<size_t>(got)) == expected)
                found = dotted(source);
        }
    }
    close_socket(socket);
    if (!found.empty())
        std::fprintf(stderr, "[wifi sync] found the other device at %s\n", found.c_str());
    return found;
}

} // namespace quarn::savesync::wifi
