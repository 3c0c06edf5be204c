// Reading JSON that comes from outside: mods, packs, rosters, add-ons, sync
// bundles, server replies. Hostile text can be small and still ask for a
// huge document (a few bytes of "[" per level, each level one allocation and
// one recursion in every later copy or comparison), so the limits are
// checked while the document is built and the reader stops at the first
// value past them, before anything more is allocated. Running out of memory
// on the way is a refusal like any other.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace dideve {

struct JsonLimits {
    // The largest text accepted, in bytes.
    std::size_t max_size = 4 * 1024 * 1024;
    // The deepest nesting of arrays and objects accepted; a document that is
    // a bare value has depth 0.
    std::size_t max_depth = 64;
};

// false, with the reason in `error` (without the file's name: the JSON
// library's own message for malformed text and numbers beyond a double,
// else a phrase of this reader's), for text over the size, malformed text,
// numbers beyond a double, nesting deeper than the limit and a document that
// does not fit in memory; `out` changes only on success.
bool parse_json_within(std::string_view text, const JsonLimits& limits, nlohmann::json& out, std::string& error);
bool parse_json_within(std::span<const uint8_t> text, const JsonLimits& limits, nlohmann::json& out,
                       std::string& error);
// The same for a file: it must be a regular file (a FIFO or a device is
// refused without waiting for it) no larger than the limit, and `error`
// begins with the file's name.
bool read_json_file_within(const std::filesystem::path& path, const JsonLimits& limits, nlohmann::json& out,
                           std::string& error);

} // namespace dideve
