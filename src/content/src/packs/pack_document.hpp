// Reading one pack file whole: its JSON and every rule of the pack format.
// The file is someone's hand-written text, so it is bounded before the JSON
// library sees it.
#pragma once

#include <content/content_pack.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace quarn::pack {

// Far above any pack: 31 league teams of 16 players each take some 100 KB.
inline constexpr std::size_t largest_pack_file = 1024 * 1024;
// A pack nests five levels deep.
inline constexpr std::size_t deepest_nesting = 32;

struct PackRead {
    std::optional<Pack> pack;
    std::string failure; // what went wrong, when there is no pack
};

PackRead read_pack_file(const std::filesystem::path& file);
// The same for a file's text.
PackRead read_pack_text(const std::string& text);

} // namespace quarn::pack
