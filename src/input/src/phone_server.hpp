// The phone-pad server's state, shared by the accept thread, the
// connection threads and the UI thread that starts and stops it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace quarn::phone {

inline constexpr int first_port = 8770;
inline constexpr int last_port = 8779;
inline constexpr int max_connections = 16;
inline constexpr int page_version = 9;

extern std::atomic<bool> running;
extern std::atomic<int> http_port;
// Bumped at every start and stop, so that a connection of an earlier start
// ends even when the server is already running again.
extern std::atomic<uint32_t> epoch;

// This start's game id: 16 lower-case hex digits from the system's random
// source; phones join only with it. Copies, since a restart may replace it
// while connections of the last start still read it.
std::string session_id();
// The local network address the server listens on besides loopback, empty
// when the device has none.
std::string lan_address();

inline bool serving(uint32_t started_in) { return running && epoch == started_in; }

// The connection threads' book, which lets a new peer push out the oldest
// one that has not finished its request: slow peers cannot hold every
// thread.
bool admit_connection(int socket);
void connection_upgraded(int socket);
// Before the socket is closed.
void forget_connection(int socket);
// The connections whose threads still run, of this start or an earlier one.
int connection_count();

// One connection, on a thread of its own; closes the socket.
void handle(int socket, uint32_t started_in);

} // namespace quarn::phone
