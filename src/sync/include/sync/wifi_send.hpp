// The sending side of Sync over Wi-Fi: one sealed saves bundle served on a
// port of this device's LAN address for ten minutes, with discovery
// answers on the same UDP port, until the user stops it, twenty wrong codes
// were tried, or the time is up. One send at a time per process.
#pragma once

#include <sync/files.hpp>

#include <string>

namespace quarn::savesync::wifi {

enum SendState : int { off = 0, open = 1, sent = 2, wrong_codes = 3, time_up = 4 };

// False with a sentence for the user when nothing is served.
bool start_sending(const Bytes& bundle, const std::string& address, std::string& code, std::string& error);
// Ends the send and waits for its thread; safe at any time.
void stop_sending();
int send_state();
int times_fetched();
int seconds_left();
// Empty unless serving.
std::string sending_address();

} // namespace quarn::savesync::wifi
