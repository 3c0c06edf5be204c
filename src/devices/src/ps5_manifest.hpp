// The upload manifest the PS5 send keeps in the game's folder on the
// console: for each file sent there, the SHA-256 and size of the local file
// it came from, so that the next send can skip what did not change.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quarn::ps5 {

struct ManifestEntry {
    std::string hash;
    int64_t size = -1;
};

// By remote path, in byte order.
using Manifest = std::map<std::string, ManifestEntry>;

// The file read back from the console is capped at this size.
inline constexpr size_t manifest_limit = 4194304;

std::string manifest_text(const Manifest& manifest);
// False, with nothing read, unless the first line that is not empty is the
// header; entry lines that are not well formed are passed over.
bool read_manifest(const std::string& text, Manifest& manifest);

} // namespace quarn::ps5
