// Files that are checked by a hash a server also sends, or that say what the
// game plays with, must not come in the clear from another machine: anyone
// on the way could change them. Plain HTTP is for a server on this machine
// only (as the tests run one).
#pragma once

#include <string>

namespace quarn {

// True for an "http://" address whose host is not this machine's loopback
// ("localhost", 127.x.x.x or [::1]); false for any other address.
bool plain_http_off_this_machine(const std::string& address);

} // namespace quarn
