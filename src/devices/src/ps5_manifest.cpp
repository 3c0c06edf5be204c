#include "ps5_manifest.hpp"

#include <cstdlib>
#include <sstream>

namespace quarn::ps5 {
namespace {

constexpr const char* header = "velmor-manifest 1";
constexpr size_t hash_length = 64;

// The remote paths the transfer writes are absolute and never climb out of
// their folder; a line naming any other place is not the transfer's.
bool safe_remote_path(const std::string& key) {
    if (key.empty() || key.front() != '/') {
        return false;
    }
    std::istringstream parts(key);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

std::string manifest_text(const Manifest& manifest) {
    std::string text = std::string(header) + "\n";
    for (const auto& [key, entry] : manifest) {
        text += entry.hash + " " + std::to_string(entry.size) + " " + key + "\n";
    }
    return text;
}

bool read_manifest(const std::string& text, Manifest& manifest) {
    manifest.clear();
    if (text.size() > manifest_limit) {
        return false;
    }
    bool header_seen = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (!header_seen) {
            if (line != header) {
                return false;
            }
            header_seen = true;
            continue;
        }
        if (line.find(' ') != hash_length || line.size() == hash_length + 1) {
            continue;
        }
        const size_t second = line.find(' ', hash_length + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(second + 1);
        if (!safe_remote_path(key)) {
            continue;
        }
        const std::string size = line.substr(hash_length + 1, second - hash_length - 1);
        manifest[key] = {line.substr(0, hash_length), std::atoll(size.c_str())};
    }
    return header_seen;
}

} // namespace quarn::ps5
