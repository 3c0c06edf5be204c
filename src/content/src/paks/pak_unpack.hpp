// Unpacking a season pack into a scratch folder, with every entry name,
// size and hash checked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quarn {

inline constexpr size_t pak_file_limit = 64u * 1024u * 1024u;

// True when the pack in `bytes` unpacked whole into `folder` and matches its
// own manifest; otherwise `error` says why.
bool unpack(std::string_view bytes, const std::filesystem::path& folder, std::string& error);
// Whether an archive entry of that name may be written.
bool safe_name(std::string_view name);

} // namespace quarn
