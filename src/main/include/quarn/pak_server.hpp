// The season server's address, which the crash reports send beside.
#pragma once

#include <string>

namespace quarn {

// The base address with a trailing "/": QUARN_PAK_SERVER, else the file
// "server" in the folder "paks" beside the program, trimmed; empty unless
// it begins with "http://" or "https://".
std::string pak_server();

} // namespace quarn
