#include "wifi_peers.hpp"

#include "cloud_crypto.hpp"

#include <algorithm>

namespace quarn::savesync::wifi {

namespace {

// A connection has this long for its whole request, and its answer this
// long and a second per 256 KiB, so that a client that trickles bytes holds
// only its own connection, and that only for a while.
constexpr std::chrono::seconds request_time{5};
constexpr std::chrono::seconds answer_time{5};
constexpr size_t answer_bytes_per_second = 256 * 1024;
constexpr size_t request_limit = 8192;

} // namespace

Peers::Peers(AnswerFor answer_for) : answer_for_(std::move(answer_for)) {}

Peers::~Peers() {
    for (Peer& peer : peers_)
        end(peer);
}

void Peers::watch(std::vector<pollfd>& sockets) const {
    for (const Peer& peer : peers_)
        sockets.push_back(net::watch(peer.socket, peer.answering ? POLLOUT : POLLIN));
}

int Peers::wait_ms(int longest) const {
    int wait = longest;
    for (const Peer& peer : peers_)
        wait = std::min(wait, left_ms(peer.deadline));
    return wait;
}

void Peers::accept(int listening) {
    const int socket = net::accept_connection(listening);
    if (socket < 0)
        return;
    if (peers_.size() == most) {
        // The one that has waited longest for a request it never finished
        // goes; a connection being answered is never cut off for a new one.
        auto oldest = peers_.end();
        for (auto peer = peers_.begin(); peer != peers_.end(); ++peer) {
            if (!peer->answering && (oldest == peers_.end() || peer->opened < oldest->opened))
                oldest = peer;
        }
        if (oldest == peers_.end()) {
            close_socket(socket);
            return;
        }
        end(*oldest);
        peers_.erase(oldest);
    }
    Peer peer;
    peer.socket = socket;
    peer.opened = Clock::now();
    peer.deadline = peer.opened + request_time;
    peers_.push_back(std::move(peer));
}

int Peers::move_on(const pollfd* ready) {
    int fetches = 0;
    std::vector<Peer> going_on;
    going_on.reserve(peers_.size());
    for (size_t i = 0; i < peers_.size(); ++i) {
        Peer& peer = peers_[i];
        const short events = ready[i].revents;
        bool alive = true;
        if (events != 0)
            alive = peer.answering ? write(peer, fetches) : read(peer);
        // A request whose time is up is answered as far as it came; an
        // answer whose time is up ends.
        if (alive && left_ms(peer.deadline) == 0) {
            if (peer.answering)
                alive = false;
            else
                start_answer(peer);
        }
        if (alive) {
            going_on.push_back(std::move(peer));
        } else {
            end(peer);
        }
    }
    peers_ = std::move(going_on);
    return fetches;
}

// A request ends at its blank line, at the size limit or when the client
// stops sending; it is answered in each case.
bool Peers::read(Peer& peer) {
    char chunk[1024];
    const size_t room = std::min(sizeof chunk, request_limit - peer.request.size());
    const long long got = net::receive_some_now(peer.socket, chunk, room);
    if (got < 0 && net::last_call_would_wait())
        return true;
    if (got > 0)
        peer.request.append(chunk, static_cast<size_t>(got));
    if (got > 0 && peer.request.find("\r\n\r\n") == std::string::npos && peer.request.size() < request_limit)
        return true;
    start_answer(peer);
    return true;
}

void Peers::start_answer(Peer& peer) {
    peer.answer = answer_for_(peer.request);
    peer.answering = true;
    peer.deadline =
        Clock::now() + answer_time + std::chrono::seconds(peer.answer.bytes.size() / answer_bytes_per_second);
}

bool Peers::write(Peer& peer, int& fetches) {
    const Bytes& bytes = peer.answer.bytes;
    const long long done = net::send_some_now(peer.socket, bytes.data() + peer.sent, bytes.size() - peer.sent);
    if (done < 0 && net::last_call_would_wait())
        return true;
    if (done <= 0)
        return false;
    peer.sent += static_cast<size_t>(done);
    if (peer.sent < bytes.size())
        return true;
    // Counted only once the whole answer went out: one that broke off
    // delivered nothing.
    if (peer.answer.fetch)
        ++fetches;
    return false;
}

void Peers::end(Peer& peer) {
    cloud::wipe(peer.answer.bytes.data(), peer.answer.bytes.size());
    close_socket(peer.socket);
    peer.socket = -1;
}

} // namespace quarn::savesync::wifi
