// The connections a Wi-Fi send serves at once. Anyone on the local network
// can connect to the send's port; one who connects and then says nothing
// must not keep the device being paired waiting, so every connection moves
// on its own: each has the send's time for its request and then for its
// answer, and while the table is full the connection that has waited
// longest without a whole request gives way to a new one.
#pragma once

#include "wifi_socket.hpp"

#include <sync/files.hpp>

#include <functional>
#include <string>
#include <vector>

namespace quarn::savesync::wifi {

struct PeerAnswer {
    // The whole answer, head and body.
    Bytes bytes;
    // Counted as a fetch once every byte went out.
    bool fetch = false;
};

class Peers {
public:
    using AnswerFor = std::function<PeerAnswer(const std::string& request)>;

    // No more than this many connections are open at once.
    static constexpr size_t most = 16;

    explicit Peers(AnswerFor answer_for);
    ~Peers();
    Peers(const Peers&) = delete;
    Peers& operator=(const Peers&) = delete;

    // Appends what each connection waits for, in the table's order.
    void watch(std::vector<pollfd>& sockets) const;
    // How long a wait may last before a connection's time is up.
    int wait_ms(int longest) const;
    // Takes the connection that is waiting on the listening socket.
    void accept(int listening);
    // Moves each connection on by what its entry (from `watch`, starting
    // at `ready`) reported, and ends those that are done or out of time.
    // Answers how many fetches went out whole.
    int move_on(const pollfd* ready);

private:
    struct Peer {
        int socket = -1;
        Clock::time_point opened;
        Clock::time_point deadline;
        std::string request;
        PeerAnswer answer;
        size_t sent = 0;
        bool answering = false;
    };

    // True while the peer goes on.
    bool read(Peer& peer);
    bool write(Peer& peer, int& fetches);
    void start_answer(Peer& peer);
    void end(Peer& peer);

    AnswerFor answer_for_;
    std::vector<Peer> peers_;
};

} // namespace quarn::savesync::wifi
