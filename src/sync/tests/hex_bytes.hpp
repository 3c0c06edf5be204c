// Pinned byte strings of the tests, written as hexadecimal text.
#pragma once

#include <sync/files.hpp>

#include <string>

namespace sync_test {

inline quarn::savesync::Bytes from_hex(const std::string& hex) {
    quarn::savesync::Bytes bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

} // namespace sync_test
