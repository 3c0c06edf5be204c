// The receiving side of Sync over Wi-Fi: from a typed code it works out
// where the sender is (this device's first two address bytes, the code's
// last two, the code's port), fetches the sealed bundle and opens it; when
// nobody answers there it asks the network by broadcast, and it can be
// told the sender's address outright. Everything blocks on the caller's
// thread.
#pragma once

#include <sync/files.hpp>
#include <sync/wifi_code.hpp>

#include <quarn/platform.hpp>

#include <quarn/sockets.hpp>

#include <string>

namespace quarn::savesync::wifi {

struct Got {
    bool ok = false;
    Bytes bundle;
    std::string error;
    // Nobody answered at the code's address or to a broadcast.
    bool ask_address = false;
};

Got fetch(const std::string& typed, const std::string& own_address);
Got fetch_at(const std::string& typed, const std::string& address);
Got fetch_from(const std::string& address, const Code& code);
// The address of the device that answered, or empty.
std::string discover(const Code& code, const std::string& target, int limit_ms);

} // namespace quarn::savesync::wifi
